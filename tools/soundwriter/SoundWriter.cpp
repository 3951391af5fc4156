#include "tools/soundwriter/SoundWriter.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {
void appendLe16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

QByteArray SoundWriter::wave(int milliseconds, int sampleRate, int channels, int toneHz) {
    const quint32 frames =
        static_cast<quint32>(qMax(0, milliseconds)) * static_cast<quint32>(sampleRate) / 1000;
    const quint32 blockAlign = static_cast<quint32>(channels) * 2;
    const quint32 dataBytes = frames * blockAlign;
    QByteArray out;
    out.reserve(static_cast<int>(44 + dataBytes));
    out.append("RIFF");
    appendLe32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    appendLe32(out, 16);
    appendLe16(out, 1); // PCM
    appendLe16(out, static_cast<quint16>(channels));
    appendLe32(out, static_cast<quint32>(sampleRate));
    appendLe32(out, static_cast<quint32>(sampleRate) * blockAlign);
    appendLe16(out, static_cast<quint16>(blockAlign));
    appendLe16(out, 16);
    out.append("data");
    appendLe32(out, dataBytes);
    const double step = 2.0 * M_PI * toneHz / sampleRate;
    for (quint32 i = 0; i < frames; ++i) {
        const auto sample = static_cast<qint16>(toneHz > 0 ? std::lround(6553.0 * std::sin(step * i)) : 0);
        for (int c = 0; c < channels; ++c)
            appendLe16(out, static_cast<quint16>(sample));
    }
    return out;
}

QByteArray SoundWriter::mp3(int milliseconds) {
    // Frame header, bit by bit: sync (11 ones), MPEG-1 (11), Layer III (01), no CRC (1);
    // bit-rate index 0001 (32 kbit/s), 44100 Hz (00), no padding, private 0; mono (11),
    // mode extension 00, not copyrighted, copy, no emphasis.
    static const char header[4] = {'\xFF', '\xFB', '\x10', '\xC0'};
    // The rest of the frame stays zero: side information with main_data_begin 0 and no
    // Huffman bits in either granule, which decodes to silence.
    const qint64 samples = qint64(qMax(0, milliseconds)) * 44100 / 1000;
    const int frames = static_cast<int>(qMax<qint64>(1, (samples + kMp3FrameSamples - 1) / kMp3FrameSamples));
    QByteArray frame(kMp3FrameBytes, '\0');
    frame.replace(0, 4, header, 4);
    QByteArray out;
    out.reserve(frames * kMp3FrameBytes);
    for (int i = 0; i < frames; ++i)
        out.append(frame);
    return out;
}

bool SoundWriter::writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    return file.write(data) == data.size();
}
