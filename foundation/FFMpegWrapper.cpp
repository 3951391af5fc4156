#include "foundation/FFMpegWrapper.h"

#include "foundation/LogCategories.h"
#include "foundation/SoundLibrary.h"
#include "foundation/Utilities.h"

#include <QFile>
#include <QProcess>
#include <QSharedPointer>
#include <QtEndian>
#include <cstring>

FFMpegWrapper::~FFMpegWrapper() {
    stop();
    freeMusic();
}

// Owned here; dies at exit, after QApplication, stopping the sound and freeing the loaded music.
FFMpegWrapper* FFMpegWrapper::getShared() {
    static const QSharedPointer<FFMpegWrapper> shared(new FFMpegWrapper);
    return shared.data();
}

void FFMpegWrapper::play() {
    stop();
    if (m_audioPath.endsWith(QLatin1String(".wav")))
        playWave();
    else if (m_audioPath.endsWith(QLatin1String(".mp3")))
        playMp3();
}

void FFMpegWrapper::stop() {
    if (!m_pPlayerProcess)
        return;
    m_pPlayerProcess->close(); // kills the child and waits for it
    delete m_pPlayerProcess;
    m_pPlayerProcess = nullptr;
}

void FFMpegWrapper::playWave() {
    if (!isPlayableWave(m_audioPath) || !openAudioDevice())
        return;
    const SoundLibrary* sdl = SoundLibrary::get();
    // One music object at a time: freeing the last one also closes its file.
    freeMusic();
    m_pMusic = sdl->loadMusic(m_audioPath.toUtf8().constData());
    if (!m_pMusic)
        return;
    if (sdl->playMusic(m_pMusic, 1) != 0)
        qCDebug(lcAudio).noquote()
            << QStringLiteral("Mix_PlayMusic error:%1").arg(QString::fromUtf8(sdl->getError()));
}

void FFMpegWrapper::playMp3() {
    m_pPlayerProcess = new QProcess;
    m_pPlayerProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program =
        Utilities::getSharedUtilities()->getApplicationPath() + QStringLiteral("/mp3player");
    m_pPlayerProcess->start(program, {m_audioPath}, QIODevice::ReadWrite);
}

void FFMpegWrapper::freeMusic() {
    if (m_pMusic)
        SoundLibrary::get()->freeMusic(m_pMusic);
    m_pMusic = nullptr;
}

// The audio device is opened once for the life of the process; a failed attempt is
// tried again at the next WAV.
bool FFMpegWrapper::openAudioDevice() {
    static bool open = false;
    if (open)
        return true;
    const SoundLibrary* sdl = SoundLibrary::get();
    if (!sdl)
        return false;
    // SDL's own SIGINT/SIGTERM handlers would turn a signal into an event nobody reads.
    sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_EVENTS) == -1) {
        qCWarning(lcAudio).noquote()
            << QStringLiteral("SDL_Init error:%1").arg(QString::fromUtf8(sdl->getError()));
        return false;
    }
    if (sdl->openAudio(44100, AUDIO_S16LSB, 2, 2048) != 0) {
        qCWarning(lcAudio).noquote()
            << QStringLiteral("Mix_OpenAudio error:%1").arg(QString::fromUtf8(sdl->getError()));
        sdl->quitSubSystem(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        return false;
    }
    open = true;
    return true;
}

namespace {
// Plain PCM or float samples in one or two channels at a sound's sample rate. The mixer
// trusts these fields: no channels, for one, divides by zero inside it.
bool isPlayableFormat(const char* format) {
    const quint16 tag = qFromLittleEndian<quint16>(format);
    const quint16 channels = qFromLittleEndian<quint16>(format + 2);
    const quint32 rate = qFromLittleEndian<quint32>(format + 4);
    const quint16 blockAlign = qFromLittleEndian<quint16>(format + 12);
    const quint16 bits = qFromLittleEndian<quint16>(format + 14);
    const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieeeFloat = tag == 3 && (bits == 32 || bits == 64);
    return (pcm || ieeeFloat) && (channels == 1 || channels == 2) && rate >= 1000 && rate <= 192000 &&
           blockAlign == channels * bits / 8;
}
} // namespace

// A RIFF WAVE file with a playable format chunk before its data chunk. A data chunk that
// runs past the end of the file is the mixer's: it plays the part that is there.
bool FFMpegWrapper::isPlayableWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    char head[12];
    if (file.read(head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    qint64 offset = 12;
    for (int chunks = 0; chunks < 64 && offset + 8 <= size; ++chunks) {
        char chunk[8];
        if (!file.seek(offset) || file.read(chunk, 8) != 8)
            return false;
        const qint64 length = qFromLittleEndian<quint32>(chunk + 4);
        if (memcmp(chunk, "data", 4) == 0)
            return format;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            char fields[16];
            format = length >= 16 && file.read(fields, 16) == 16 && isPlayableFormat(fields);
        }
        offset += 8 + length + (length & 1);
    }
    return false;
}
