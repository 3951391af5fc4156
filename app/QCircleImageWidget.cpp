/*
 * Turns picture data into a pixmap cut by a mask and paints it over the widget's whole area.
 * Decoding, scaling to the current size and masking happen once per picture; painting then reuses
 * m_picture, stretching it if the widget has since been resized.
 */
#include "app/QCircleImageWidget.h"

#include "foundation/FileAccess.h"
#include "foundation/ImageDecode.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace {
const QString kMaskPath = QStringLiteral(":/picture/lexorin/head_mask_image.png");
} // namespace

QCircleImageWidget::QCircleImageWidget(QWidget* parent) : QWidget(parent) {}

void QCircleImageWidget::setImagePath(const QString& path) {
    QByteArray data;
    // A file that cannot be read leaves the present picture; one that is read but not decoded
    // clears it.
    if (!FileAccess::readBounded(path, kMaxFileBytes, data))
        return;
    processImageData(data);
    update();
}

void QCircleImageWidget::processImageData(const QByteArray& data) {
    const QImage image = ImageDecode::decode(data);
    if (image.isNull() || width() <= 0 || height() <= 0) {
        m_picture.reset();
        return;
    }
    const QImage scaled = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_picture = QSharedPointer<QPixmap>::create(QPixmap::fromImage(*circleImage(&scaled)));
}

QSharedPointer<QImage> QCircleImageWidget::circleImage(const QImage* source) const {
    QImage mask;
    mask.load(kMaskPath, "PNG");
    mask = mask.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto result = QSharedPointer<QImage>::create(source->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(result.data());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(result->rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, mask);
    // SourceIn scales the picture by the alpha already drawn, so it shows fully where the mask is
    // opaque and not at all where it is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(0, 0, *source);
    return result;
}

void QCircleImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture && !m_picture->isNull()) {
        painter.drawPixmap(rect(), *m_picture);
        return;
    }
    // A QWidget subclass with its own paintEvent must draw PE_Widget itself, or its style sheet
    // background does not appear.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
