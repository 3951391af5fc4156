#pragma once

#include <QByteArray>
#include <QString>

// Writes small sound files from their published formats: RIFF WAVE with 16-bit PCM, and
// MPEG-1 Layer III streams of silent frames. For test fixtures and the stand-in's voice
// files; shares nothing with the code that plays them.
class SoundWriter {
public:
    // 16-bit PCM; a sine of `toneHz` (0: silence) at a fifth of full scale.
    static QByteArray wave(int milliseconds, int sampleRate = 44100, int channels = 2, int toneHz = 440);
    // Silent MPEG-1 Layer III frames at 44100 Hz, mono, 32 kbit/s, long enough to last
    // `milliseconds` (at least one frame).
    static QByteArray mp3(int milliseconds);
    // Writes `data` to `path`, replacing it; false when any byte was not written.
    static bool writeFile(const QString& path, const QByteArray& data);

    static constexpr int kMp3FrameBytes = 104;    // 144 * 32000 / 44100, rounded down, no padding
    static constexpr int kMp3FrameSamples = 1152; // samples per Layer III frame
};
