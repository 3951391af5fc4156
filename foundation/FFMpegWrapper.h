#pragma once

#include <QString>

class QProcess;
struct _Mix_Music;

// The sound output: WAV files through SDL2_mixer, MP3 files through the mp3player
// program beside the executable. One sound at a time per wrapper.
class FFMpegWrapper {
public:
    FFMpegWrapper() = default;
    ~FFMpegWrapper();
    FFMpegWrapper(const FFMpegWrapper&) = delete;
    FFMpegWrapper& operator=(const FFMpegWrapper&) = delete;

    static FFMpegWrapper* getShared();

    void setAudio(const QString& path) { m_audioPath = path; }
    QString audio() const { return m_audioPath; }
    // Plays the audio path by its suffix (".wav" or ".mp3", case-sensitive); any other
    // path plays nothing. Ends a running mp3player first.
    void play();
    // Ends a running mp3player. A WAV that is playing goes on.
    void stop();
    // The running or last mp3player, until the next play or stop.
    QProcess* playerProcess() const { return m_pPlayerProcess; }

private:
    void playWave();
    void playMp3();
    void freeMusic();
    static bool openAudioDevice();
    static bool isPlayableWave(const QString& path);

    QString m_audioPath;
    QProcess* m_pPlayerProcess = nullptr;
    _Mix_Music* m_pMusic = nullptr;
};
