/*
 * Draws the window's background: a white area framed by eight shadow pictures when translucency is
 * available, or a plain pop-up frame otherwise. The choice is made again before each showing, and
 * the layout's margins follow it.
 */
#include "floating/ShadowWidget.h"

#include "foundation/DesktopCompositing.h"

#include <QLayout>
#include <QPainter>
#include <QPixmap>

namespace {
QPixmap shadowPiece(const char* name) {
    return QPixmap(QStringLiteral(":/picture/shadow_picture/shadow_%1.png").arg(QLatin1String(name)));
}

QPixmap scaled(const QPixmap& piece, int width, int height) {
    // Kept at 1 pixel or more, as scaling to an empty size gives a null pixmap in a window no
    // larger than its corners.
    return piece.scaled(qMax(width, 1), qMax(height, 1), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
} // namespace

ShadowWidget::ShadowWidget(QWidget* parent)
    : QWidget(parent), m_translucent(DesktopCompositing::prepareWindow(this)) {}

void ShadowWidget::setVisible(bool visible) {
    if (visible && !isVisible())
        matchDesktop();
    QWidget::setVisible(visible);
}

void ShadowWidget::matchDesktop() {
    // A visible window keeps its mode, so painting and margins stay in step until it is hidden.
    if (isVisible())
        return;
    m_translucent = DesktopCompositing::prepareWindow(this);
    // Read after m_translucent is set, because the band depends on the mode.
    const int band = bandWidth();
    if (QLayout* own = layout())
        own->setContentsMargins(band, band, band, band);
}

void ShadowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_translucent) {
        DesktopCompositing::paintPopUp(painter, rect());
        return;
    }
    drawShadow(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(kShadowWidth, kShadowWidth, width() - 2 * kShadowWidth, height() - 2 * kShadowWidth);
}

void ShadowWidget::drawShadow(QPainter& painter) {
    // Corners keep the size s × s; the edges between them stretch to w - 2s or h - 2s.
    const int s = kShadowWidth;
    const int w = width();
    const int h = height();
    painter.drawPixmap(0, 0, s, s, shadowPiece("left_top"));
    painter.drawPixmap(s, 0, scaled(shadowPiece("top"), w - 2 * s, s));
    painter.drawPixmap(w - s, 0, s, s, shadowPiece("right_top"));
    painter.drawPixmap(w - s, s, scaled(shadowPiece("right"), s, h - 2 * s));
    painter.drawPixmap(w - s, h - s, s, s, shadowPiece("right_bottom"));
    painter.drawPixmap(s, h - s, scaled(shadowPiece("bottom"), w - 2 * s, s));
    painter.drawPixmap(0, h - s, s, s, shadowPiece("left_bottom"));
    painter.drawPixmap(0, s, scaled(shadowPiece("left"), s, h - 2 * s));
}
