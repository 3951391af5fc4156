#include "foundation/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

namespace {
// What the service's pictures and the avatar come as; any other reader stays unused.
const QByteArrayList kFormats = {"png", "jpeg", "bmp", "gif"};

qint64 area(const QSize& size) {
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// Reads the block structure of a GIF, every read checked against the end.
class GifCursor {
public:
    explicit GifCursor(const QByteArray& data) : m_data(data) {}
    bool has(qint64 bytes) const { return m_at + bytes <= m_data.size(); }
    int byte(qint64 offset) const { return quint8(m_data.at(int(m_at + offset))); }
    qint64 le16(qint64 offset) const { return byte(offset) | byte(offset + 1) << 8; }
    void skip(qint64 bytes) { m_at += bytes; }
    // Steps over data sub-blocks and the empty one that ends them; false when they run
    // past the end.
    bool skipSubBlocks() {
        while (has(1)) {
            const int size = byte(0);
            m_at += 1 + size;
            if (size == 0)
                return true;
        }
        return false;
    }

private:
    const QByteArray& m_data;
    qint64 m_at = 0;
};

// The bytes of the colour table that the packed field of a screen or frame announces.
qint64 colourTableBytes(int packed) {
    return (packed & 0x80) ? 3 * (qint64(2) << (packed & 7)) : 0;
}
} // namespace

QImage ImageDecode::decode(const QByteArray& data, qint64 maxPixels) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!kFormats.contains(format))
        return QImage();
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // A GIF's reader reports its first frame, yet allocates the whole screen.
    const QSize announced = format == "gif" ? gifCanvas(data) : reader.size();
    if (area(announced) == 0 || area(announced) > maxPixels)
        return QImage();
    QImage image = reader.read();
    if (area(image.size()) == 0 || area(image.size()) > area(announced))
        return QImage();
    return image;
}

QSize ImageDecode::gifCanvas(const QByteArray& data) {
    GifCursor gif(data);
    if (!data.startsWith("GIF8") || !gif.has(13))
        return QSize();
    qint64 width = gif.le16(6);
    qint64 height = gif.le16(8);
    gif.skip(13 + colourTableBytes(gif.byte(10)));
    for (bool more = true; more && gif.has(2);) {
        if (gif.byte(0) == 0x21) {
            gif.skip(2);
            more = gif.skipSubBlocks();
        } else if (gif.byte(0) == 0x2C && gif.has(10)) {
            width = qMax(width, gif.le16(1) + gif.le16(5));
            height = qMax(height, gif.le16(3) + gif.le16(7));
            // The frame's colour table, then its code size byte and its data.
            gif.skip(10 + colourTableBytes(gif.byte(9)) + 1);
            more = gif.skipSubBlocks();
        } else {
            more = false; // the trailer, a cut frame or a block no reader knows
        }
    }
    return QSize(int(width), int(height));
}
