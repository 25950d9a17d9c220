#!/usr/bin/env python3
"""Moves the top-level X11 windows of a process to a place on the screen.

  place-window.py PID X Y [SECONDS]

Waits up to SECONDS (default 10) for the process to map a window whose _NET_WM_PID is PID, then moves
it to (X, Y). The demo uses it to put a spectator's window beside the player's. Needs libX11; without
an X display (or on Wayland) it does nothing and says so.
"""
import ctypes
import ctypes.util
import sys
import time


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid, x, y = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    wait = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    path = ctypes.util.find_library("X11")
    if not path:
        print("place-window: no libX11", file=sys.stderr)
        return 1
    x11 = ctypes.CDLL(path)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                       ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_void_p)]
    x11.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        print("place-window: no X display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    wm_pid = x11.XInternAtom(display, b"_NET_WM_PID", 0)

    def pid_of(window):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x11.XGetWindowProperty(display, window, wm_pid, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(fmt),
                                  ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        value = None
        if data.value and count.value == 1:
            value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
        if data.value:
            x11.XFree(data)
        return value

    def windows_of(target):
        found = []
        root_ret, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent),
                              ctypes.byref(children), ctypes.byref(n)):
            return found
        for i in range(n.value):
            if pid_of(children[i]) == target:
                found.append(children[i])
        if children:
            x11.XFree(children)
        return found

    deadline = time.monotonic() + wait
    moved = False
    while time.monotonic() < deadline and not moved:
        for window in windows_of(pid):
            x11.XMoveWindow(display, window, x, y)
            moved = True
        x11.XFlush(display)
        if not moved:
            time.sleep(0.2)
    if moved:
        # Once more a moment later, in case the program placed its window again while it started.
        time.sleep(1.5)
        for window in windows_of(pid):
            x11.XMoveWindow(display, window, x, y)
        x11.XFlush(display)
    x11.XCloseDisplay(display)
    if not moved:
        print("place-window: no window of process %d" % pid, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
