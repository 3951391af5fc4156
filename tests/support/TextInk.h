#pragma once

class QImage;

// Whether a picture shows drawn text: text leaves dark pixels on the pages' light grounds.
class TextInk {
public:
    static int darkPixels(const QImage& picture);
};
