// Usage: lexorin-amrencode WAV AMR   (WAV: 16-bit mono PCM at 8000 Hz)
#include "foundation/AmrWaveSwitchModel.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lexorin-amrencode WAV AMR\n");
        return 2;
    }
    const int frames = AmrWaveSwitchModel::getSharedModel()->EncodeWAVEFileToAMRFile(argv[1], argv[2], 1, 16);
    if (frames < 1) {
        std::fprintf(stderr, "lexorin-amrencode: no frame encoded from %s\n", argv[1]);
        return 1;
    }
    return 0;
}
