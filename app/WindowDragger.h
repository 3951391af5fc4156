#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a frameless window with the mouse: a left press starts a drag, moves with the
// left button held follow it, a release ends it. The window forwards its mouse events.
class WindowDragger {
public:
    explicit WindowDragger(QWidget* window) : m_window(window) {}

    // Each returns whether it took the event (and accepted it).
    bool press(QMouseEvent* event);
    bool move(QMouseEvent* event);
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

private:
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_offset; // the mouse's global position minus the window's top-left
};
