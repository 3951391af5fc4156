/*
 * Diverts wheel events from the registered views to the area's own wheelEvent. Registering only
 * records a view; eventFilter sees its events once the area is installed as its filter.
 */
#include "floating/WheelEventScrollArea.h"

#include <QWebView>
#include <QWheelEvent>

WheelEventScrollArea::WheelEventScrollArea(QWidget* parent) : QScrollArea(parent) {}

void WheelEventScrollArea::addWebViewObject(QWebView* view) {
    if (m_count < kMaxViews)
        m_views[m_count++] = view;
}

bool WheelEventScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        for (int i = 0; i < m_count; ++i) {
            if (watched == m_views[i]) {
                wheelEvent(static_cast<QWheelEvent*>(event));
                // True ends delivery, so the page does not scroll too.
                return true;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
