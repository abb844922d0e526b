#!/usr/bin/python3
"""A peer on the session bus that sends many calls and never reads a reply, as a hostile or
hung program would: usage bus_flood.py DEST PATH WHAT COUNT, WHAT being contextmenu or pixmap.
It writes "sent N" to stdout and keeps its connection open (unread) until it is killed."""
import os
import socket
import struct
import sys
import time


def pad(data, align):
    return data + b"\0" * (-len(data) % align)


def string(data, text, code="s"):
    raw = text.encode()
    if code == "g":
        return data + bytes([len(raw)]) + raw + b"\0"
    data = pad(data, 4)
    return data + struct.pack("<I", len(raw)) + raw + b"\0"


def message(serial, dest, path, interface, member, signature="", body=b""):
    fields = b""
    for code, kind, value in ((1, "o", path), (2, "s", interface), (3, "s", member), (6, "s", dest),
                              (8, "g", signature)):
        if not value:
            continue
        fields = pad(fields, 8) + bytes([code]) + string(b"", kind, "g")
        fields = string(fields, value, kind)
    header = b"l" + bytes([1, 0, 1]) + struct.pack("<III", len(body), serial, len(fields))
    return pad(header + fields, 8) + body


def connect():
    address = os.environ["DBUS_SESSION_BUS_ADDRESS"].split(";")[0]
    kind, _, params = address.partition(":")
    values = dict(p.split("=", 1) for p in params.split(","))
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if "path" in values:
        sock.connect(values["path"])
    else:
        sock.connect("\0" + values["abstract"])
    sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
    reply = sock.recv(4096)
    assert reply.startswith(b"OK"), reply
    sock.sendall(b"BEGIN\r\n")
    sock.sendall(message(1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello"))
    return sock


def main():
    dest, path, what, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    sock = connect()
    if what == "contextmenu":
        call = lambda serial: message(serial, dest, path, "org.kde.StatusNotifierItem", "ContextMenu", "ii",
                                      struct.pack("<ii", 400, 10))
    else:
        body = string(string(b"", "org.kde.StatusNotifierItem"), "IconPixmap")
        call = lambda serial: message(serial, dest, path, "org.freedesktop.DBus.Properties", "Get", "ss", body)
    batch = b""
    for serial in range(2, count + 2):
        batch += call(serial)
        if len(batch) > 65536:
            sock.sendall(batch)
            batch = b""
    sock.sendall(batch)
    print(f"sent {count}", flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
