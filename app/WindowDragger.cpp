/*
 * Keeps the grabbed point under the cursor: a press at global (500, 300) on a window at (400, 250)
 * stores (100, 50), which each move subtracts again.
 */
#include "app/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>

bool WindowDragger::press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_offset = event->globalPos() - m_window->frameGeometry().topLeft();
    event->accept();
    return true;
}

bool WindowDragger::move(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return false;
    m_window->move(event->globalPos() - m_offset);
    event->accept();
    return true;
}
