#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

// Decodes pictures that came from outside: the size that decoding will allocate is checked
// before any pixel memory is taken, so a small file cannot ask for a huge image.
class ImageDecode {
public:
    static constexpr qint64 kMaxPixels = 4096 * 4096;

    // The picture, or a null image when it is broken, in a format we do not take, or needs
    // more than `maxPixels`.
    static QImage decode(const QByteArray& data, qint64 maxPixels = kMaxPixels);

private:
    // The canvas a GIF's reader allocates at most: its logical screen widened to the place
    // and size of every frame. Invalid when the data is no GIF.
    static QSize gifCanvas(const QByteArray& data);
};
