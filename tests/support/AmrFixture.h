#pragma once

#include <QByteArray>

// AMR-NB files made by opencore-amrnb's encoder, for tests of the AMR reader.
class AmrFixture {
public:
    // "#!AMR\n" and `milliseconds` of a sine of `toneHz` at a third of full scale, in
    // frames of speech mode `mode` (0 to 7), 20 ms each.
    static QByteArray tone(int milliseconds, int mode = 7, int toneHz = 440);
    // The frames of a file, without its magic.
    static QByteArray framesOf(const QByteArray& amr);
    static const QByteArray kMagic;
};
