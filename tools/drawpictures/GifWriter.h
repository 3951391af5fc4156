// A looping GIF89a animation of frames of one size. GIF has one bit of transparency: pixels
// under half alpha become the transparent colour, the rest are laid on white.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// Empty when there are no frames, their sizes differ or they hold more than 255 colours.
QByteArray encodeGif(const QVector<QImage>& frames, int delayCentiseconds);
