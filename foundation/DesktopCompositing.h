#pragma once

class QPainter;
class QRect;
class QWidget;

// Whether the desktop can show see-through parts of a top-level window. On X11 only a
// compositing manager can; without one the see-through pixels show black. Other platforms
// compose windows themselves.
class DesktopCompositing {
public:
    static bool translucentWindows();
    // Asked again before a window shows, since a compositor may have started or stopped
    // while it was hidden: the window is made see-through or opaque to match, and its
    // native window made anew when that changed, as its visual is chosen when it is made.
    // Returns whether the window is see-through.
    static bool prepareWindow(QWidget* window);
    // An opaque window's ground: white to its edge, framed by the one-pixel grey line of a
    // desktop pop-up.
    static void paintPopUp(QPainter& painter, const QRect& rect);
};
