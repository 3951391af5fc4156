#pragma once

#include "foundation/FFMpegWrapper.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class DownloadSession;

// The pronunciation player: plays a local file, else the cached download of a URL, else
// downloads the URL first. It also drives the look of the one control (a speaker button
// or a result view, each with a slot setPlayStyleSheet(bool)) that stands for the
// current pronunciation.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    static AudioPlayer* getSharedPlayer();
    ~AudioPlayer() override;

    bool pronounceWord(const QString& word, const QString& url, const QString& localPath);
    bool pronounceByUrlOrOffline(const QString& url, const QString& localPath, const QString& fileExtension);
    // Forgets both controls and returns the current one to its idle look; the sound goes on.
    bool stopPronounce();
    // Called by a control when it goes away: when it is the current one, the controls are
    // forgotten and a running mp3player ends.
    bool stopPronounceByContrl(QWidget* control);
    void setCurrentPlayControl(QWidget* control);
    const FFMpegWrapper& wrapper() const { return m_wrapper; }

signals:
    void downloadUrlFailed();
    void beginPlayAudio(bool bPlay);
    void stopLastPlayAudio(bool bPlay);

public slots:
    void on_downloadSuccess(DownloadSession* session);
    void on_downloadFailed(DownloadSession* session);
    void pmoPlayerFinished();

private:
    AudioPlayer();
    void initialize();
    void creatVoiceFolder();
    void closeAudioPlayer();
    bool pronounceInternal(const QString& url, const QString& word, const QString& localPath,
                           const QString& fileExtension);
    void playVoiceFileByStoragePath(const QString& path);
    bool isCurrentDownload(const DownloadSession* session) const;
    void connectPlayControl(const char* signal, QWidget* control);
    static void stopAtExit();

    QString m_currentUrl;
    int m_currentDownloadId = -1;
    // Only the latest pronunciation may end in a download being played.
    bool m_downloadPending = false;
    FFMpegWrapper m_wrapper;
    QPointer<QWidget> m_previousControl;
    QPointer<QWidget> m_currentControl;
};
