#pragma once

// Whether the desktop can show see-through parts of a top-level window. On X11 only a
// compositing manager can, the program that owns the screen's _NET_WM_CM_S<n> selection;
// without one the see-through pixels show black. Other platforms compose windows
// themselves.
class DesktopCompositing {
public:
    static bool translucentWindows();
};
