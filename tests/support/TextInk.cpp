/*
 * Counts the pixels whose gray value is below 128, so 127 counts and 128 does not.
 */
#include "tests/support/TextInk.h"

#include <QImage>

int TextInk::darkPixels(const QImage& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}
