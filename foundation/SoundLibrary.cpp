/*
 * Loads the mixer library at run time and fills the function pointers that callers use in place of
 * linked symbols. get() keeps the result of its one load() call, so a failed load is not tried
 * again.
 */
#include "foundation/SoundLibrary.h"

#include "foundation/LogCategories.h"

#include <dlfcn.h>

namespace {
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    // Function is deduced from the member passed in, so the cast follows the prototype in SDL's
    // headers.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function)
        qCWarning(lcAudio).noquote() << QStringLiteral("Sound library lacks %1").arg(QLatin1String(name));
    return function != nullptr;
}
} // namespace

const SoundLibrary* SoundLibrary::get() {
    static SoundLibrary library;
    static const bool loaded = library.load();
    return loaded ? &library : nullptr;
}

// The mixer's library brings SDL's with it; it stays loaded until the process ends.
bool SoundLibrary::load() {
    void* mixer = ::dlopen(LEXORIN_SDL2_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!mixer) {
        qCWarning(lcAudio).noquote()
            << QStringLiteral("Cannot load the sound library: %1").arg(QString::fromLocal8Bit(::dlerror()));
        return false;
    }
    // dlsym() on the mixer's handle also searches its dependencies, which is how the SDL_ names
    // are found. The chain stops at the first missing name, and get() then returns null.
    return resolve(mixer, "SDL_SetHint", setHint) && resolve(mixer, "SDL_Init", init) &&
           resolve(mixer, "SDL_QuitSubSystem", quitSubSystem) && resolve(mixer, "SDL_GetError", getError) &&
           resolve(mixer, "Mix_OpenAudio", openAudio) && resolve(mixer, "Mix_LoadMUS", loadMusic) &&
           resolve(mixer, "Mix_PlayMusic", playMusic) && resolve(mixer, "Mix_FreeMusic", freeMusic);
}
