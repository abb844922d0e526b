#!/usr/bin/python3
"""Reads an item's menu as a libdbusmenu host does: usage dbusmenu_client.py BUS_NAME PATH
[LABEL]. Prints one line per child of the root: its type ("separator" or "standard"), its
visibility and its label. With LABEL, then clicks the item with that label."""
import sys

import gi

gi.require_version("Dbusmenu", "0.4")
from gi.repository import Dbusmenu, GLib  # noqa: E402


def main():
    name, path = sys.argv[1], sys.argv[2]
    wanted = sys.argv[3] if len(sys.argv) > 3 else None
    client = Dbusmenu.Client.new(name, path)
    loop = GLib.MainLoop()
    state = {"root": None}

    def on_root(_client, root):
        if root is not None and root.get_children():
            state["root"] = root
            loop.quit()

    client.connect("root-changed", on_root)
    client.connect("layout-updated", lambda c: on_root(c, c.get_root()))
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    root = state["root"]
    if root is None:
        print("no menu")
        return 1
    clicked = False
    for child in root.get_children():
        kind = child.property_get("type") or "standard"
        visible = child.property_get_bool("visible")
        label = child.property_get("label") or ""
        print(f"{kind} {'visible' if visible else 'hidden'} {label}")
        if wanted is not None and label == wanted and not clicked:
            child.handle_event("clicked", GLib.Variant("i", 0), 0)
            clicked = True
    if wanted is not None:
        # Let the event go out before ending.
        GLib.timeout_add(500, loop.quit)
        loop.run()
        return 0 if clicked else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
