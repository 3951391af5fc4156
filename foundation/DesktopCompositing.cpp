/*
 * Matches a window's translucency to what the desktop can show now, and paints the framed ground
 * for the opaque case.
 */
#include "foundation/DesktopCompositing.h"

#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

// Qt's own connection follows the compositing manager's selection as it changes hands.
bool DesktopCompositing::translucentWindows() {
    if (!QX11Info::isPlatformX11())
        return true;
    return QX11Info::isCompositingManagerRunning();
}

bool DesktopCompositing::prepareWindow(QWidget* window) {
    const bool translucent = translucentWindows();
    if (window->testAttribute(Qt::WA_TranslucentBackground) == translucent)
        return translucent;
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Only a hidden window loses its native one; a visible window keeps it, since destroying it
    // would take it off the screen.
    if (QWindow* native = window->windowHandle(); native && !window->isVisible())
        native->destroy();
    return translucent;
}

void DesktopCompositing::paintPopUp(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, Qt::white);
    painter.setPen(QColor(136, 138, 133));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel past the width and height, so a 100 by 50 rect is drawn as
    // 99 by 49.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
