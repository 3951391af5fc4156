#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// SDL2 and SDL2_mixer, loaded when the first WAV is played rather than when the program
// starts: the mixer brings in some forty libraries (its decoders, synthesiser and sound
// servers) that take memory in every run, and most runs play no WAV.
class SoundLibrary {
public:
    // The library with its functions; null when it cannot be loaded, which is logged once.
    static const SoundLibrary* get();

    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_Init) init = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;

private:
    SoundLibrary() = default;
    bool load();
};
