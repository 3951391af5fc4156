/*
 * Makes AMR-NB data in memory by encoding a sine frame by frame behind the magic, and cuts the
 * magic off again on request.
 */
#include "tests/support/AmrFixture.h"

#include <cmath>
#include <opencore-amrnb/interf_enc.h>

const QByteArray AmrFixture::kMagic = QByteArrayLiteral("#!AMR\n");

QByteArray AmrFixture::tone(int milliseconds, int mode, int toneHz) {
    constexpr int kRate = 8000;
    constexpr int kFrameSamples = 160;
    QByteArray amr = kMagic;
    void* encoder = Encoder_Interface_init(0);
    // Without an encoder the result is the magic alone.
    if (!encoder)
        return amr;
    // Whole frames only: 50 ms gives 2.
    const int frames = milliseconds / 20;
    // Counts on across frames, so the sine has no jump at their borders.
    long sample = 0;
    for (int f = 0; f < frames; ++f) {
        short speech[kFrameSamples];
        for (short& value : speech) {
            value = static_cast<short>(
                std::lround(10000.0 * std::sin(2.0 * M_PI * toneHz * static_cast<double>(sample) / kRate)));
            ++sample;
        }
        unsigned char out[64];
        const int size = Encoder_Interface_Encode(encoder, static_cast<Mode>(mode), speech, out, 0);
        if (size > 0)
            amr.append(reinterpret_cast<const char*>(out), size);
    }
    Encoder_Interface_exit(encoder);
    return amr;
}

QByteArray AmrFixture::framesOf(const QByteArray& amr) {
    return amr.mid(kMagic.size());
}
