#!/usr/bin/env python3
"""Places the top-level X11 window of a process on the screen.

  place-window.py PID X Y [SECONDS]
  place-window.py --beside OTHER PID [SECONDS]

Waits up to SECONDS (default 10) for the process to map its window (the one with _NET_WM_PID = PID),
then moves it to (X, Y), or, with --beside, right of the window of process OTHER, or below it when the
screen is too narrow for both side by side, or, where neither fits, into the screen's lower right corner,
wholly on the screen. It finds the windows with and without a window manager (which puts each window
into a frame of its own). The demo uses it to put a spectator's window beside
the player's. Needs libX11; without an X display (or on Wayland) it does nothing and says so.
"""
import ctypes
import ctypes.util
import sys
import time

MIN_SIZE = 50  # the program's hidden helper windows are smaller


def main():
    args = sys.argv[1:]
    beside = bool(args) and args[0] == "--beside"
    if beside:
        args = args[1:]
    if len(args) < (2 if beside else 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if beside:
        other, pid = int(args[0]), int(args[1])
        rest = args[2:]
    else:
        other, pid, x, y = None, int(args[0]), int(args[1]), int(args[2])
        rest = args[3:]
    wait = float(rest[0]) if rest else 10.0
    path = ctypes.util.find_library("X11")
    if not path:
        print("place-window: no libX11", file=sys.stderr)
        return 1
    x11 = ctypes.CDLL(path)
    ulong, uint, c_int = ctypes.c_ulong, ctypes.c_uint, ctypes.c_int
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, c_int]
    x11.XInternAtom.restype = ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong), ctypes.POINTER(ulong),
                               ctypes.POINTER(ctypes.POINTER(ulong)), ctypes.POINTER(uint)]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ulong, ulong, ctypes.c_long, ctypes.c_long, c_int,
                                       ulong, ctypes.POINTER(ulong), ctypes.POINTER(c_int), ctypes.POINTER(ulong),
                                       ctypes.POINTER(ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ulong, ctypes.POINTER(ulong), ctypes.POINTER(c_int),
                                 ctypes.POINTER(c_int), ctypes.POINTER(uint), ctypes.POINTER(uint),
                                 ctypes.POINTER(uint), ctypes.POINTER(uint)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ulong, ulong, c_int, c_int, ctypes.POINTER(c_int),
                                          ctypes.POINTER(c_int), ctypes.POINTER(ulong)]
    x11.XMoveWindow.argtypes = [ctypes.c_void_p, ulong, c_int, c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        print("place-window: no X display", file=sys.stderr)
        return 1
    root = x11.XDefaultRootWindow(display)
    screen = x11.XDefaultScreen(display)
    screen_w, screen_h = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)
    wm_pid = x11.XInternAtom(display, b"_NET_WM_PID", 0)

    def pid_of(window):
        kind, fmt = ulong(), c_int()
        count, after, data = ulong(), ulong(), ctypes.c_void_p()
        if x11.XGetWindowProperty(display, window, wm_pid, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(fmt),
                                  ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        value = None
        if data.value and count.value == 1:
            value = ctypes.cast(data, ctypes.POINTER(ulong))[0]
        if data.value:
            x11.XFree(data)
        return value

    def children(window):
        root_ret, parent = ulong(), ulong()
        kids, n = ctypes.POINTER(ulong)(), uint()
        if not x11.XQueryTree(display, window, ctypes.byref(root_ret), ctypes.byref(parent), ctypes.byref(kids),
                              ctypes.byref(n)):
            return []
        found = [kids[i] for i in range(n.value)]
        if kids:
            x11.XFree(kids)
        return found

    def geometry(window):
        """The window's place on the screen and its size: (x, y, width, height)."""
        root_ret, gx, gy = ulong(), c_int(), c_int()
        w, h, border, depth = uint(), uint(), uint(), uint()
        if not x11.XGetGeometry(display, window, ctypes.byref(root_ret), ctypes.byref(gx), ctypes.byref(gy),
                                ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
            return None
        sx, sy, child = c_int(), c_int(), ulong()
        x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(sx), ctypes.byref(sy),
                                  ctypes.byref(child))
        return sx.value, sy.value, w.value, h.value

    def outer_size(window):
        """The size of the window with the window manager's frame around it, if any."""
        for top in children(root):
            if top == window or window in children(top):
                g = geometry(top)
                if g:
                    return g[2], g[3]
        g = geometry(window)
        return g[2], g[3]

    def window_of(target):
        """The process's main window: a child of the root, or of a window manager's frame."""
        for top in children(root):
            for window in [top] + children(top):
                if pid_of(window) != target:
                    continue
                g = geometry(window)
                if g and g[2] >= MIN_SIZE and g[3] >= MIN_SIZE:
                    return window
        return None

    def wait_for(target):
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            window = window_of(target)
            if window:
                return window
            time.sleep(0.2)
        print("place-window: no window of process %d" % target, file=sys.stderr)
        return None

    window = wait_for(pid)
    anchor = wait_for(other) if beside else None
    if not window or (beside and not anchor):
        x11.XCloseDisplay(display)
        return 1
    # A moment for both programs to finish placing their windows themselves.
    time.sleep(1.0)
    if beside:
        ax, ay, aw, ah = geometry(anchor)
        w, h = outer_size(window)
        if ax + aw + w <= screen_w:
            x, y = ax + aw, ay
        elif ay + ah + h <= screen_h:
            x, y = ax, ay + ah
        else:
            x, y = max(0, screen_w - w), max(0, screen_h - h)
    for _ in range(2):
        x11.XMoveWindow(display, window, x, y)
        x11.XSync(display, 0)
        time.sleep(1.0)
        g = geometry(window)
        if g and (g[0], g[1]) == (x, y):
            break
    x11.XCloseDisplay(display)
    print("place-window: process %d at %d, %d (screen %d x %d)" % (pid, x, y, screen_w, screen_h))
    return 0


if __name__ == "__main__":
    sys.exit(main())
