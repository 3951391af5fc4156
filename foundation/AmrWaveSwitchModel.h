#pragma once

#include <cstdio>

// AMR-NB sound (the storage format: "#!AMR\n", then frames of one header byte and the
// speech bits) to RIFF WAVE with 16-bit mono PCM at 8000 Hz, and back, frame by frame
// through opencore-amrnb. Paths are the file system's bytes (QFile::encodeName).
class AmrWaveSwitchModel {
public:
    // A decoded file stops here: 10 minutes of sound, 9.6 MB of samples. Far longer than
    // any pronunciation, and it keeps the WAV's 32-bit size fields exact.
    static constexpr int kMaxFrames = 30000;
    static constexpr int kWaveHeaderSize = 48;
    static constexpr int kSamplesPerFrame = 160;
    static constexpr int kMaxAmrFrameSize = 32;

    static AmrWaveSwitchModel* getSharedModel();
    virtual ~AmrWaveSwitchModel() = default;

    // The number of frames written to the WAV file, 0 on failure. No WAV file is made
    // unless the AMR file begins with the magic; a write that fails also gives 0.
    int DecodeAMRFileToWAVEFile(const char* amrPath, const char* wavPath);
    // The number of 12.2 kbit/s frames written; 0 when a file cannot be opened or the
    // AMR file was not written whole. The caller says what the samples are: 1 or 2
    // channels of 8 or 16 bits.
    int EncodeWAVEFileToAMRFile(const char* wavPath, const char* amrPath, int channels, int bitsPerSample);
};

// The bit rate of each speech mode 0 to 7, in bit/s.
extern const int amrEncodeMode[8];

int myround(double x);
// A frame's size in bytes, header byte included, by the mode in bits 3 to 6 of its header.
int caclAMRFrameSize(unsigned char header);
// Writes the 48-byte header for `frames` frames at the current position; false on a failed write.
bool WriteWAVEFileHeader(FILE* file, int frames);
// Reads the first frame into `frame` and reports its size and header byte; 1 when the
// whole frame was read.
int ReadAMRFrameFirst(FILE* file, unsigned char* frame, unsigned short bufferSize, int* frameSize,
                      unsigned char* header);
// Skips to the next byte equal to `header` and reads a frame of `frameSize` bytes from
// there; 1 when the whole frame was read.
int ReadAMRFrame(FILE* file, unsigned char* frame, unsigned short bufferSize, int frameSize,
                 unsigned char header);
// Moves past the RIFF header and every chunk up to the samples of the "data" chunk;
// 1 when it was found, 0 at the end of the file.
int SkipToPCMAudioData(FILE* file);
// One frame of 160 mono 16-bit samples from `channels` channels of `bitsPerSample` bits;
// the number of samples read, or 0 when a whole frame was not there.
int ReadPCMFrame(short* samples, FILE* file, int channels, int bitsPerSample);
