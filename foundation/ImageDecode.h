#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// Decodes pictures that came from outside: the size a picture announces is checked before
// any pixel memory is taken, so a small file cannot ask for a huge image.
class ImageDecode {
public:
    static constexpr qint64 kMaxPixels = 4096 * 4096;

    // The picture, or a null image when it is broken or announces more than `maxPixels`.
    static QImage decode(const QByteArray& data, qint64 maxPixels = kMaxPixels);
};
