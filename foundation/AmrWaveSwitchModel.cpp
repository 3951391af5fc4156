#include "foundation/AmrWaveSwitchModel.h"

#include <QSharedPointer>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

const int amrEncodeMode[8] = {4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200};

namespace {
const char kAmrMagic[] = "#!AMR\n";
constexpr int kAmrMagicSize = 6;
constexpr int kBytesPerFrame = AmrWaveSwitchModel::kSamplesPerFrame * 2;

// Sizes of the non-speech frame types in the storage format: comfort noise (8) has 39
// bits, the other codecs' comfort noise (9 to 11) and the reserved types (12 to 14) carry
// no bits here, and NO_DATA (15) is the header alone.
constexpr int kOtherFrameSizes[8] = {6, 1, 1, 1, 1, 1, 1, 1};

void putLe16(unsigned char* at, quint16 value) {
    qToLittleEndian(value, at);
}
void putLe32(unsigned char* at, quint32 value) {
    qToLittleEndian(value, at);
}

bool writeSamples(FILE* file, const short* samples) {
    unsigned char bytes[kBytesPerFrame];
    for (int i = 0; i < AmrWaveSwitchModel::kSamplesPerFrame; ++i)
        putLe16(bytes + 2 * i, static_cast<quint16>(samples[i]));
    return fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

class FileCloser {
public:
    explicit FileCloser(FILE* file) : m_file(file) {}
    ~FileCloser() {
        if (m_file)
            fclose(m_file);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    FILE* m_file;
};

// Decodes frame after frame into `wav`; the number of frames, or -1 when a write failed.
int decodeFrames(FILE* amr, FILE* wav) {
    void* decoder = Decoder_Interface_init();
    if (!decoder)
        return -1;
    unsigned char frame[AmrWaveSwitchModel::kMaxAmrFrameSize];
    short samples[AmrWaveSwitchModel::kSamplesPerFrame];
    int frameSize = 0;
    unsigned char header = 0;
    int frames = 0;
    bool whole = ReadAMRFrameFirst(amr, frame, sizeof frame, &frameSize, &header) == 1;
    while (whole) {
        memset(samples, 0, sizeof samples);
        Decoder_Interface_Decode(decoder, frame, samples, 0);
        if (!writeSamples(wav, samples)) {
            frames = -1;
            break;
        }
        if (++frames >= AmrWaveSwitchModel::kMaxFrames)
            break;
        whole = ReadAMRFrame(amr, frame, sizeof frame, frameSize, header) == 1;
    }
    Decoder_Interface_exit(decoder);
    return frames;
}

// Encodes frame after frame into `amr`; the number of frames, or -1 when a write failed.
int encodeFrames(FILE* wav, FILE* amr, int channels, int bitsPerSample) {
    void* encoder = Encoder_Interface_init(0);
    if (!encoder)
        return 0;
    short samples[AmrWaveSwitchModel::kSamplesPerFrame];
    unsigned char frame[AmrWaveSwitchModel::kMaxAmrFrameSize + 32];
    int frames = 0;
    while (ReadPCMFrame(samples, wav, channels, bitsPerSample) > 0) {
        const int size = Encoder_Interface_Encode(encoder, MR122, samples, frame, 0);
        if (size > 0 && fwrite(frame, 1, static_cast<size_t>(size), amr) != static_cast<size_t>(size)) {
            frames = -1;
            break;
        }
        ++frames;
    }
    Encoder_Interface_exit(encoder);
    return frames;
}

bool readExactly(FILE* file, void* buffer, size_t size) {
    return fread(buffer, 1, size, file) == size;
}
} // namespace

// Owned here; dies at exit, after QApplication.
AmrWaveSwitchModel* AmrWaveSwitchModel::getSharedModel() {
    static const QSharedPointer<AmrWaveSwitchModel> shared(new AmrWaveSwitchModel);
    return shared.data();
}

int AmrWaveSwitchModel::DecodeAMRFileToWAVEFile(const char* amrPath, const char* wavPath) {
    FILE* amr = fopen(amrPath, "rb");
    if (!amr)
        return 0;
    FileCloser amrCloser(amr);
    char magic[kAmrMagicSize];
    if (!readExactly(amr, magic, sizeof magic) || memcmp(magic, kAmrMagic, kAmrMagicSize) != 0)
        return 0;
    FILE* wav = fopen(wavPath, "wb");
    if (!wav)
        return 0;
    bool written = WriteWAVEFileHeader(wav, 0);
    const int frames = written ? decodeFrames(amr, wav) : -1;
    // The header is written again in place, now with the frame count.
    written = frames >= 0 && fseek(wav, 0, SEEK_SET) == 0 && WriteWAVEFileHeader(wav, frames);
    written = fclose(wav) == 0 && written;
    return written ? frames : 0;
}

int AmrWaveSwitchModel::EncodeWAVEFileToAMRFile(const char* wavPath, const char* amrPath, int channels,
                                                int bitsPerSample) {
    FILE* wav = fopen(wavPath, "rb");
    if (!wav)
        return 0;
    FileCloser wavCloser(wav);
    FILE* amr = fopen(amrPath, "wb");
    if (!amr)
        return 0;
    const bool magic = fwrite(kAmrMagic, 1, kAmrMagicSize, amr) == kAmrMagicSize;
    const int frames = magic && SkipToPCMAudioData(wav) ? encodeFrames(wav, amr, channels, bitsPerSample) : 0;
    // Buffered frames reach the file at the close: a full disk may show only there.
    const bool written = fclose(amr) == 0 && magic && frames >= 0;
    return written ? frames : 0;
}

int myround(double x) {
    return static_cast<int>(std::lround(x));
}

int caclAMRFrameSize(unsigned char header) {
    const int mode = (header & 0x78) >> 3;
    if (mode >= 8)
        return kOtherFrameSizes[mode - 8];
    return myround(myround(amrEncodeMode[mode] / 50.0 / 8.0) + 0.5);
}

bool WriteWAVEFileHeader(FILE* file, int frames) {
    const quint32 dataSize = static_cast<quint32>(frames) * kBytesPerFrame;
    unsigned char header[AmrWaveSwitchModel::kWaveHeaderSize] = {};
    memcpy(header, "RIFF", 4); // NOLINT(bugprone-not-null-terminated-result): a four-byte tag, no C string
    putLe32(header + 4, 40 + dataSize);
    memcpy(header + 8, "WAVEfmt ", 8); // NOLINT(bugprone-not-null-terminated-result): tags, no C string
    putLe32(header + 16, 20);
    putLe16(header + 20, 1);        // PCM
    putLe16(header + 22, 1);        // mono
    putLe32(header + 24, 8000);     // samples per second
    putLe32(header + 28, 16000);    // bytes per second
    putLe16(header + 32, 2);        // bytes per sample
    putLe16(header + 34, 16);       // bits per sample
    memcpy(header + 40, "data", 4); // NOLINT(bugprone-not-null-terminated-result): a tag, no C string
    putLe32(header + 44, dataSize);
    return fwrite(header, 1, sizeof header, file) == sizeof header;
}

int ReadAMRFrameFirst(FILE* file, unsigned char* frame, unsigned short bufferSize, int* frameSize,
                      unsigned char* header) {
    memset(frame, 0, bufferSize);
    const int first = fgetc(file);
    if (first == EOF)
        return 0;
    *header = static_cast<unsigned char>(first);
    *frameSize = caclAMRFrameSize(*header);
    if (*frameSize > bufferSize)
        return 0;
    frame[0] = *header;
    return readExactly(file, frame + 1, static_cast<size_t>(*frameSize - 1)) ? 1 : 0;
}

int ReadAMRFrame(FILE* file, unsigned char* frame, unsigned short bufferSize, int frameSize,
                 unsigned char header) {
    memset(frame, 0, bufferSize);
    if (frameSize < 1 || frameSize > bufferSize)
        return 0;
    for (;;) {
        const int byte = fgetc(file);
        if (byte == EOF)
            return 0;
        if (byte == header)
            break;
    }
    frame[0] = header;
    return readExactly(file, frame + 1, static_cast<size_t>(frameSize - 1)) ? 1 : 0;
}

int SkipToPCMAudioData(FILE* file) {
    unsigned char riff[12];
    if (!readExactly(file, riff, sizeof riff))
        return 0;
    // Every chunk up to the samples is skipped by its size, padded to an even length,
    // whatever it is; a size that reaches past the end ends the search at the next read.
    for (;;) {
        unsigned char chunk[8];
        if (!readExactly(file, chunk, sizeof chunk))
            return 0;
        if (memcmp(chunk, "data", 4) == 0)
            return 1;
        const quint64 size = qFromLittleEndian<quint32>(chunk + 4);
        const quint64 skip = size + (size & 1);
        if (fseeko(file, static_cast<off_t>(skip), SEEK_CUR) != 0)
            return 0;
    }
}

int ReadPCMFrame(short* samples, FILE* file, int channels, int bitsPerSample) {
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16))
        return 0;
    const int bytesPerSample = bitsPerSample / 8;
    const int wanted = AmrWaveSwitchModel::kSamplesPerFrame * channels;
    unsigned char bytes[AmrWaveSwitchModel::kSamplesPerFrame * 2 * 2];
    const size_t read = fread(bytes, static_cast<size_t>(bytesPerSample), static_cast<size_t>(wanted), file);
    if (read < static_cast<size_t>(wanted))
        return 0;
    for (int i = 0; i < AmrWaveSwitchModel::kSamplesPerFrame; ++i) {
        const unsigned char* at = bytes + i * channels * bytesPerSample;
        if (bitsPerSample == 8) {
            // 8-bit samples are unsigned around 128; the left channel of a pair is taken.
            samples[i] = static_cast<short>((at[0] - 128) * 256);
        } else if (channels == 1) {
            samples[i] = qFromLittleEndian<qint16>(at);
        } else {
            const int left = qFromLittleEndian<qint16>(at);
            const int right = qFromLittleEndian<qint16>(at + 2);
            samples[i] = static_cast<short>((left + right) / 2);
        }
    }
    return static_cast<int>(read);
}
