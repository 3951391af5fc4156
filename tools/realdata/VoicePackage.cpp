/*
 * Turns each spoken word into AMR bytes and hands all of them to the package writer at the end.
 * add() runs the whole chain for one word: samples() unpacks the WAV to mono, resample() brings it
 * to 8 kHz, wavFile() wraps it again, and the encoder reads that from one scratch file and writes
 * another. The scratch files have fixed names in m_work, so calls of add() on one object must not
 * overlap. m_words and m_sounds grow together, and write() pairs them by index.
 */
#include "tools/realdata/VoicePackage.h"

#include "foundation/AmrWaveSwitchModel.h"
#include "tools/writers/PronounciationPackageWriter.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {
constexpr int kTargetRate = 8000;
constexpr int kTaps = 16; // input samples on each side of an output sample

// Checks no bounds: the caller must know that four bytes exist at `at`.
quint32 le32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}
quint16 le16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

void putLe32(QByteArray& b, quint32 v) {
    uchar bytes[4];
    qToLittleEndian(v, bytes);
    b.append(reinterpret_cast<const char*>(bytes), 4);
}
void putLe16(QByteArray& b, quint16 v) {
    uchar bytes[2];
    qToLittleEndian(v, bytes);
    b.append(reinterpret_cast<const char*>(bytes), 2);
}
} // namespace

VoicePackage::VoicePackage() = default;

QVector<qint16> VoicePackage::samples(const QByteArray& wav, int& rate) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    int channels = 0, bits = 0;
    // Zeroed so that a data chunk that comes before any "fmt " chunk fails the range check below.
    rate = 0;
    // Positions are 64-bit because a chunk may claim almost 4 GB, which would overflow an int.
    for (qint64 at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(int(at), 4);
        const qint64 size = le32(wav, int(at) + 4);
        const qint64 body = at + 8;
        if (id == "fmt " && body + 16 <= wav.size()) {
            channels = le16(wav, int(body) + 2);
            rate = int(le32(wav, int(body) + 4));
            bits = le16(wav, int(body) + 14);
        } else if (id == "data") {
            if (channels < 1 || bits != 16 || rate < 1000 || rate > 192000)
                return {};
            // A writer on a pipe cannot know the size: the data then run to the end.
            const qint64 end = qMin<qint64>(wav.size(), body + size);
            QVector<qint16> out;
            // Takes whole frames only; a frame cut off at the end is dropped.
            for (qint64 i = body; i + 2 * channels <= end; i += 2 * channels) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += qint16(le16(wav, int(i) + 2 * c));
                // The mean of 16-bit values fits 16 bits again: 100 and -50 give 25.
                out.append(qint16(sum / channels));
            }
            return out;
        }
        // Chunks are padded to an even length, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return {};
}

// Windowed-sinc interpolation with its cut-off below the lower rate's Nyquist frequency;
// the kernel is tabled for kPhases positions between two input samples.
QVector<qint16> VoicePackage::resample(const QVector<qint16>& in, int rate, int target) {
    if (rate == target || in.isEmpty() || rate < 1 || target < 1)
        return in;
    const double ratio = double(rate) / target;
    // From 22050 Hz to 8000 Hz the ratio is 2.756 and the cut-off 0.163 of the input rate, about
    // 3600 Hz. When the rate rises, it stays at 0.45 of the input rate.
    const double cutoff = 0.45 * qMin(1.0, 1.0 / ratio); // of the input rate
    constexpr int kPhases = 256, kWidth = 2 * kTaps + 1;
    QVector<double> kernel(kPhases * kWidth);
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int j = 0; j < kWidth; ++j) {
            // The distance from the output position to tap j, from -16 to just under 17. The
            // window below reaches zero at 17, so it stays positive over the whole row.
            const double x = double(phase) / kPhases + (kTaps - j); // t - k
            // At x = 0 the quotient would be 0/0; 2 * cutoff is its limit.
            const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * M_PI * cutoff * x) / (M_PI * x);
            kernel[phase * kWidth + j] = sinc * (0.5 + 0.5 * std::cos(M_PI * x / (kTaps + 1)));
        }
    }
    const int count = int(in.size() / ratio);
    QVector<qint16> out(count);
    for (int n = 0; n < count; ++n) {
        // Worked out from n each time, so that rounding errors do not add up over a long sound.
        const double t = n * ratio;
        int centre = int(t);
        int phase = int(std::lround((t - centre) * kPhases));
        // A fraction of 0.999 rounds to phase 256, one row past the table; it is the same place as
        // phase 0 of the next sample.
        if (phase == kPhases) {
            phase = 0;
            ++centre;
        }
        const double* taps = kernel.constData() + phase * kWidth;
        double sum = 0;
        for (int j = 0; j < kWidth; ++j) {
            const int k = centre - kTaps + j;
            // Samples beyond either end count as silence.
            if (k >= 0 && k < in.size())
                sum += in.at(k) * taps[j];
        }
        // The filter can overshoot at loud peaks; without the bound the cast would not keep the
        // value.
        out[n] = qint16(qBound(-32768.0, std::round(sum), 32767.0));
    }
    return out;
}

QByteArray VoicePackage::wavFile(const QVector<qint16>& samples, int rate) {
    QByteArray b("RIFF");
    // 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header.
    putLe32(b, quint32(36 + 2 * samples.size()));
    b.append("WAVEfmt ");
    putLe32(b, 16);
    putLe16(b, 1);
    putLe16(b, 1);
    putLe32(b, quint32(rate));
    putLe32(b, quint32(2 * rate));
    putLe16(b, 2);
    putLe16(b, 16);
    b.append("data");
    putLe32(b, quint32(2 * samples.size()));
    for (qint16 s : samples)
        putLe16(b, quint16(s));
    return b;
}

bool VoicePackage::add(const QString& word, const QByteArray& wav, SkipCounts& skips) {
    int rate = 0;
    const QVector<qint16> pcm = samples(wav, rate);
    if (pcm.isEmpty() || word.size() > PronounciationPackageWriter::kMaxWordUnits) {
        skips.add(QStringLiteral("sounds that could not be read"));
        return false;
    }
    const QString wavPath = m_work.filePath(QStringLiteral("word.wav"));
    const QString amrPath = m_work.filePath(QStringLiteral("word.amr"));
    QFile file(wavPath);
    // Flushed here so that a failed write shows before the encoder opens the file by name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(wavFile(resample(pcm, rate, kTargetRate), kTargetRate)) < 0 || !file.flush()) {
        skips.add(QStringLiteral("sounds that could not be encoded"));
        return false;
    }
    file.close();
    const int frames = AmrWaveSwitchModel::getSharedModel()->EncodeWAVEFileToAMRFile(
        QFile::encodeName(wavPath).constData(), QFile::encodeName(amrPath).constData(), 1, 16);
    QFile amr(amrPath);
    // A failed encoding must stop here, as word.amr may still hold the sound of an earlier word.
    if (frames < 1 || !amr.open(QIODevice::ReadOnly)) {
        skips.add(QStringLiteral("sounds that could not be encoded"));
        return false;
    }
    m_words.append(word);
    m_sounds.append(amr.readAll());
    return true;
}

bool VoicePackage::write(const QString& path) const {
    PronounciationPackageWriter writer;
    for (int i = 0; i < m_words.size(); ++i)
        writer.add(m_words.at(i), m_sounds.at(i));
    return writer.write(path);
}
