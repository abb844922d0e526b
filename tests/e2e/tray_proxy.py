#!/usr/bin/python3
"""A stand-in for an XEmbed tray that hands its icons on to a StatusNotifierItem host, such as
Plasma's xembedsniproxy: it owns the tray selection of screen 0 the way that proxy does (an
input-only 1 x 1 window with _NET_SYSTEM_TRAY_VISUAL), announces itself with MANAGER, and
writes each dock request it gets to a log. It embeds nothing. Run it under the proxy's own
name (a link called xembedsniproxy), as that is how the program knows it."""
import ctypes
import ctypes.util
import sys

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
Display = ctypes.c_void_p
Window = Atom = ctypes.c_ulong


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", Display), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


x.XOpenDisplay.restype = Display
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [Display]
x.XCreateWindow.restype = Window
x.XCreateWindow.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_int, ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong,
                            ctypes.c_void_p]
x.XChangeProperty.argtypes = [Display, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                              ctypes.c_int]
x.XSetSelectionOwner.argtypes = [Display, Atom, Window, ctypes.c_ulong]
x.XGetSelectionOwner.restype = Window
x.XGetSelectionOwner.argtypes = [Display, Atom]
x.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XNextEvent.argtypes = [Display, ctypes.POINTER(Event)]
x.XFlush.argtypes = [Display]
x.XDefaultVisual.restype = ctypes.c_void_p
x.XDefaultVisual.argtypes = [Display, ctypes.c_int]
x.XVisualIDFromVisual.restype = ctypes.c_ulong
x.XVisualIDFromVisual.argtypes = [ctypes.c_void_p]

INPUT_ONLY, CLIENT_MESSAGE, STRUCTURE_NOTIFY_MASK, PROP_MODE_REPLACE = 2, 33, 1 << 17, 0
XA_VISUALID, XA_ATOM = 32, 4


def main():
    log = open(sys.argv[1], "a")
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("no display")
    root = x.XDefaultRootWindow(d)
    selection = x.XInternAtom(d, b"_NET_SYSTEM_TRAY_S0", 0)
    opcode = x.XInternAtom(d, b"_NET_SYSTEM_TRAY_OPCODE", 0)
    owner = x.XCreateWindow(d, root, 0, 0, 1, 1, 0, 0, INPUT_ONLY, None, 0, None)
    visual = ctypes.c_ulong(x.XVisualIDFromVisual(x.XDefaultVisual(d, 0)))
    x.XChangeProperty(d, owner, x.XInternAtom(d, b"_NET_SYSTEM_TRAY_VISUAL", 0), XA_VISUALID, 32,
                      PROP_MODE_REPLACE, ctypes.byref(visual), 1)
    x.XSetSelectionOwner(d, selection, owner, 0)
    if x.XGetSelectionOwner(d, selection) != owner:
        sys.exit("the tray selection is taken")
    manager = Event()
    manager.xclient.type = CLIENT_MESSAGE
    manager.xclient.window = root
    manager.xclient.message_type = x.XInternAtom(d, b"MANAGER", 0)
    manager.xclient.format = 32
    manager.xclient.data[:] = [0, selection, owner, 0, 0]
    x.XSendEvent(d, root, 0, STRUCTURE_NOTIFY_MASK, ctypes.byref(manager))
    x.XFlush(d)
    log.write("ready\n")
    log.flush()
    event = Event()
    while True:
        x.XNextEvent(d, ctypes.byref(event))
        if event.type == CLIENT_MESSAGE and event.xclient.message_type == opcode and event.xclient.data[1] == 0:
            log.write(f"dock request {event.xclient.data[2]:#x}\n")
            log.flush()


if __name__ == "__main__":
    main()
