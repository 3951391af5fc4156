// mp3player FILE: plays one MP3 file on the default audio device and exits 0 when it has
// ended. Bad arguments or a file that cannot be played: one line on stderr, exit 1 or 2.
// Nothing goes to stdout. Ending the process ends the sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The decoder prints notes of its own on stderr while it looks for frames; our one line
// says what went wrong.
class QuietStderr {
public:
    QuietStderr() : m_saved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

Mix_Music* loadMp3(SDL_RWops* file) {
    QuietStderr quiet;
    return Mix_LoadMUSType_RW(file, MUS_MP3, 1);
}

int failWith(const char* what, const char* detail) {
    std::fprintf(stderr, "mp3player: %s: %s\n", what, detail);
    return 1;
}

int play(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file)
        return failWith("cannot open", path);
    // Played as MP3 whatever its name says; anything else is refused by the decoder.
    Mix_Music* music = loadMp3(file);
    if (!music)
        return failWith("not an MP3 file", path);
    int result = 0;
    if (Mix_PlayMusic(music, 1) != 0)
        result = failWith("cannot play", Mix_GetError());
    while (result == 0 && Mix_PlayingMusic())
        SDL_Delay(10);
    Mix_FreeMusic(music);
    return result;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: mp3player FILE\n");
        return 2;
    }
    // Let SIGINT and SIGTERM end the program as usual.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        return failWith("no audio", SDL_GetError());
    int result = 0;
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0)
        result = failWith("cannot open the audio device", Mix_GetError());
    else {
        result = play(argv[1]);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_Quit();
    return result;
}
