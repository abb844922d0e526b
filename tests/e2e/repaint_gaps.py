#!/usr/bin/python3
"""Watches a window's pixels: usage repaint_gaps.py WINDOW SECONDS. Reads the window's
contents from the X server about 50 times a second and prints the longest time in
milliseconds between two changes (a clock that shows seconds changes at least once a second),
and the number of changes seen."""
import ctypes
import hashlib
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_char * 256)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XDestroyImage = None  # a macro in Xlib; the image's own destroy function is not needed here
x11.XFree.argtypes = [ctypes.c_void_p]
ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ignore)


def main():
    window, seconds = int(sys.argv[1], 0), float(sys.argv[2])
    display = x11.XOpenDisplay(None)
    attrs = XWindowAttributes()
    x11.XGetWindowAttributes(display, window, ctypes.byref(attrs))
    last_digest, last_change, longest, changes = None, None, 0.0, 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        image = x11.XGetImage(display, window, 0, 0, attrs.width, attrs.height, 0xFFFFFFFF, 2)
        now = time.monotonic()
        if image:
            size = image.contents.bytes_per_line * image.contents.height
            digest = hashlib.md5(ctypes.string_at(image.contents.data, size)).digest()
            x11.XFree(image.contents.data)
            x11.XFree(image)
            if digest != last_digest:
                if last_change is not None:
                    longest = max(longest, now - last_change)
                    changes += 1
                last_digest, last_change = digest, now
        time.sleep(0.02)
    if last_change is not None:
        longest = max(longest, time.monotonic() - last_change)
    print(f"{int(longest * 1000)} {changes}")


if __name__ == "__main__":
    main()
