/*
 * Encodes equally sized images as one GIF held in memory. The frames are first reduced to indexes
 * into a single palette they all share, so a colour that is new in a late frame can still make the
 * whole encoding fail. Header, colour table and loop block follow, then for each frame its control
 * block, its position and its LZW data cut into sub-blocks. Palette index 0 is set aside for
 * transparency throughout.
 */
#include "GifWriter.h"

#include <QHash>

namespace {
const int kTransparent = 0;
const int kLargestCode = 4095;

struct IndexedFrames {
    QVector<QRgb> palette{qRgb(255, 255, 255)}; // index 0 stands for transparent pixels
    QVector<QByteArray> frames;
};

QRgb onWhite(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    // Adding 127 rounds the division to the nearest value: black at alpha 128 gives (0 + 32385 +
    // 127) / 255 = 127.
    auto blend = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    return qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
}

bool indexFrames(const QVector<QImage>& frames, IndexedFrames& out) {
    QHash<QRgb, int> indexOf;
    for (const QImage& frame : frames) {
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
        QByteArray pixels;
        pixels.reserve(image.width() * image.height());
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) < 128) {
                    pixels.append(char(kTransparent));
                    continue;
                }
                const QRgb colour = onWhite(line[x]);
                auto found = indexOf.constFind(colour);
                if (found == indexOf.constEnd()) {
                    // Index 0 is taken from the start and is not in the hash, so opaque white gets
                    // an index of its own and 255 opaque colours fit.
                    if (out.palette.size() == 256)
                        return false;
                    found = indexOf.insert(colour, out.palette.size());
                    out.palette.append(colour);
                }
                pixels.append(char(*found));
            }
        }
        out.frames.append(pixels);
    }
    return true;
}

class BitWriter {
public:
    // Codes are packed from the low bit up. Fewer than 8 bits are left over between calls, so a
    // 12-bit code needs at most 19 of the 32. Codes 4, 1 and 5 of 3 bits each make 0x14c: byte
    // 0x4c goes out and one bit stays.
    void put(int code, int width) {
        m_bits |= quint32(code) << m_count;
        for (m_count += width; m_count >= 8; m_count -= 8, m_bits >>= 8)
            m_bytes.append(char(m_bits & 0xff));
    }
    QByteArray finish() {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// Variable-width LZW as GIF wants it: codes widen as the table grows and a clear code
// starts it over when it is full.
QByteArray lzw(const QByteArray& pixels, int minCodeSize) {
    // The pixels must not be empty, as the first one becomes the starting prefix. Pixels 1 1 1
    // with a minimum size of 2 give the codes 4 (clear), 1, 6 (the pair 1 1) and 5 (end).
    const int clear = 1 << minCodeSize, end = clear + 1;
    QHash<quint32, int> table; // (prefix code << 8 | next pixel) -> code
    int next = end + 1, width = minCodeSize + 1;
    BitWriter out;
    out.put(clear, width);
    int prefix = quint8(pixels[0]);
    for (int i = 1; i < pixels.size(); ++i) {
        const quint8 pixel = quint8(pixels[i]);
        const quint32 key = quint32(prefix) << 8 | pixel;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = *found;
            continue;
        }
        out.put(prefix, width);
        if (next > kLargestCode) {
            out.put(clear, width);
            table.clear();
            next = end + 1;
            width = minCodeSize + 1;
        } else {
            table.insert(key, next);
            // The decoder adds each entry one code later than this table does, so the width grows
            // when code 2^width is assigned, not before. From 3 bits, codes 6 and 7 change nothing
            // and code 8 moves to 4 bits.
            if (next++ >= 1 << width)
                ++width;
        }
        prefix = pixel;
    }
    out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

void appendWord(QByteArray& out, int value) {
    out.append(char(value & 0xff));
    out.append(char(value >> 8 & 0xff));
}

void appendSubBlocks(QByteArray& out, const QByteArray& data) {
    // A block's length is a single byte, hence the limit of 255: 600 bytes become blocks of 255,
    // 255 and 90, and a zero length ends the list.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
}
} // namespace

QByteArray encodeGif(const QVector<QImage>& frames, int delayCentiseconds) {
    // A null first frame is refused here, and the size check then refuses null frames further on,
    // so the LZW coder gets at least one pixel per frame.
    if (frames.isEmpty() || frames.first().isNull())
        return {};
    const QSize size = frames.first().size();
    for (const QImage& frame : frames)
        if (frame.size() != size)
            return {};
    IndexedFrames indexed;
    if (!indexFrames(frames, indexed))
        return {};
    // The table size must be a power of two: 5 colours need 3 bits, and the 3 entries left over
    // are filled with black.
    int bits = 1;
    while (1 << bits < indexed.palette.size())
        ++bits;

    QByteArray out("GIF89a");
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append(char(0x80 | (bits - 1))); // a global colour table of 2^bits entries
    out.append(char(kTransparent));      // background colour
    out.append('\0');                    // no aspect ratio
    for (int i = 0; i < 1 << bits; ++i) {
        const QRgb colour = i < indexed.palette.size() ? indexed.palette[i] : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // The length is given because the text contains zero bytes, at which a plain append would
    // stop.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever

    // GIF does not allow a minimum code size below 2, even for a palette of two colours.
    const int minCodeSize = qMax(2, bits);
    for (const QByteArray& pixels : indexed.frames) {
        out.append("\x21\xf9\x04\x09", 4); // restore to background, has a transparent colour
        appendWord(out, delayCentiseconds);
        out.append(char(kTransparent));
        out.append('\0');
        out.append('\x2c');
        appendWord(out, 0);
        appendWord(out, 0);
        appendWord(out, size.width());
        appendWord(out, size.height());
        out.append('\0'); // no local colour table, not interlaced
        out.append(char(minCodeSize));
        appendSubBlocks(out, lzw(pixels, minCodeSize));
    }
    out.append('\x3b');
    return out;
}
