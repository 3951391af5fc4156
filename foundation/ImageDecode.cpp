#include "foundation/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

QImage ImageDecode::decode(const QByteArray& data, qint64 maxPixels) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    return reader.read();
}
