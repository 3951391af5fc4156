/*
 * Paints a white panel that stops 3 pixels above the bottom, with a shadow picture stretched into
 * that strip. At a width of 620 the shadow is 614 wide and starts at x 3.
 */
#include "home/HomepageBottomShadowWidget.h"

#include <QPainter>
#include <QPixmap>

HomepageBottomShadowWidget::HomepageBottomShadowWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void HomepageBottomShadowWidget::paintEvent(QPaintEvent*) {
    constexpr int kShadow = 3;
    QPainter painter(this);
    const QPixmap shadow = QPixmap(QStringLiteral(":/picture/shadow_picture/shadow_bottom.png"))
                               .scaled(width() - 2 * kShadow, kShadow, Qt::IgnoreAspectRatio);
    painter.drawPixmap(kShadow, height() - kShadow, shadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width(), height() - kShadow);
}
