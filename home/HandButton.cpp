/*
 * Switches the cursor on enter and leave, then lets QPushButton handle the event for its hover
 * state.
 */
#include "home/HandButton.h"

HandButton::HandButton(QWidget* parent) : QPushButton(parent) {}

void HandButton::enterEvent(QEvent* event) {
    setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(event);
}

void HandButton::leaveEvent(QEvent* event) {
    setCursor(Qt::ArrowCursor);
    QPushButton::leaveEvent(event);
}
