/*
 * Turns a pronunciation request into sound and keeps the play controls in step with it. Both
 * public pronounce methods go through pronounceInternal, which plays a local or cached file at
 * once or starts a download that ends in on_downloadSuccess or on_downloadFailed. The pending
 * flag, download id and URL tie that end to the latest request, so a late one is not played. Call
 * setCurrentPlayControl before asking for a sound, since starting playback signals the control
 * that was current before.
 */
#include "foundation/AudioPlayer.h"

#include "foundation/Downloader.h"
#include "foundation/LogCategories.h"
#include "foundation/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSharedPointer>

// Owned here; dies at exit, after QApplication (the sound was stopped as QApplication ended).
AudioPlayer* AudioPlayer::getSharedPlayer() {
    static const QSharedPointer<AudioPlayer> shared(new AudioPlayer);
    return shared.data();
}

AudioPlayer::AudioPlayer() {
    initialize();
    // Connected once: each end is checked against the latest request.
    Downloader* downloader = Downloader::getSharedDownloader();
    connect(downloader, &Downloader::downloadSuccess, this, &AudioPlayer::on_downloadSuccess);
    connect(downloader, &Downloader::downloadFailed, this, &AudioPlayer::on_downloadFailed);
    // No mp3player may outlive the application object.
    qAddPostRoutine(&AudioPlayer::stopAtExit);
}

AudioPlayer::~AudioPlayer() {
    closeAudioPlayer();
}

void AudioPlayer::initialize() {
    m_currentUrl.clear();
    m_previousControl = nullptr;
    m_currentControl = nullptr;
    creatVoiceFolder();
}

void AudioPlayer::creatVoiceFolder() {
    const QString folder =
        QStringLiteral("%1/%2").arg(Utilities::getSharedUtilities()->getCacheDir(), QStringLiteral("voice"));
    // mkdir makes one level only, so the cache folder itself must already exist.
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
}

void AudioPlayer::closeAudioPlayer() {
    m_wrapper.stop();
}

void AudioPlayer::stopAtExit() {
    getSharedPlayer()->closeAudioPlayer();
}

bool AudioPlayer::pronounceWord(const QString& word, const QString& url, const QString& localPath) {
    return pronounceInternal(url, word, localPath, QString());
}

bool AudioPlayer::pronounceByUrlOrOffline(const QString& url, const QString& localPath,
                                          const QString& fileExtension) {
    return pronounceInternal(url, QString(), localPath, fileExtension);
}

bool AudioPlayer::stopPronounce() {
    m_previousControl = nullptr;
    m_currentControl = nullptr;
    // The pointers are already cleared, but the connection made by setCurrentPlayControl remains,
    // so the control still receives this.
    emit beginPlayAudio(false);
    return true;
}

bool AudioPlayer::stopPronounceByContrl(QWidget* control) {
    // Without the null test, a null argument would equal the empty pointer when no control is
    // current, and stop the sound.
    if (control && control == m_currentControl) {
        m_previousControl = nullptr;
        m_currentControl = nullptr;
        m_wrapper.stop();
    }
    return true;
}

void AudioPlayer::setCurrentPlayControl(QWidget* control) {
    // Both signals are cut from every receiver, wherever it was connected, or earlier controls
    // would go on reacting. After A and then B are set, B hears beginPlayAudio and A hears
    // stopLastPlayAudio.
    disconnect(this, &AudioPlayer::beginPlayAudio, nullptr, nullptr);
    disconnect(this, &AudioPlayer::stopLastPlayAudio, nullptr, nullptr);
    m_previousControl = m_currentControl;
    m_currentControl = control;
    connectPlayControl(SIGNAL(beginPlayAudio(bool)), m_currentControl);
    connectPlayControl(SIGNAL(stopLastPlayAudio(bool)), m_previousControl);
}

void AudioPlayer::connectPlayControl(const char* signal, QWidget* control) {
    if (!control)
        return;
    // QWidget does not declare the slot, so it is looked up by its signature at run time.
    if (control->metaObject()->indexOfSlot("setPlayStyleSheet(bool)") < 0) {
        qCWarning(lcAudio) << "play control without setPlayStyleSheet(bool):"
                           << control->metaObject()->className();
        return;
    }
    connect(this, signal, control, SLOT(setPlayStyleSheet(bool)));
}

void AudioPlayer::on_downloadSuccess(DownloadSession* session) {
    if (!isCurrentDownload(session))
        return;
    m_downloadPending = false;
    playVoiceFileByStoragePath(session->downloadPath());
}

void AudioPlayer::on_downloadFailed(DownloadSession* session) {
    // Runs before the check, so a superseded session gets this call too.
    session->sendDownloadError();
    if (!isCurrentDownload(session))
        return;
    m_downloadPending = false;
    const QString fallback = session->param().localPath;
    if (!Utilities::getSharedUtilities()->isEmptyFileOrNotExist(fallback))
        playVoiceFileByStoragePath(fallback);
    else
        emit downloadUrlFailed();
}

void AudioPlayer::pmoPlayerFinished() {
    emit beginPlayAudio(false);
}

// True means that playback was tried or a download begun, not that sound was heard; false means
// that path and URL are both empty.
bool AudioPlayer::pronounceInternal(const QString& url, const QString& word, const QString& localPath,
                                    const QString& fileExtension) {
    if (!localPath.isEmpty()) {
        // An earlier download may still be running; clearing the flag keeps its end from playing
        // over this file.
        m_downloadPending = false;
        playVoiceFileByStoragePath(localPath);
        return true;
    }
    if (url.isEmpty())
        return false;
    Utilities* utilities = Utilities::getSharedUtilities();
    const QString cacheFile = utilities->getVoiceFilepathByURL(url);
    m_currentUrl = url;
    m_downloadPending = false;
    if (!utilities->isEmptyFileOrNotExist(cacheFile)) {
        playVoiceFileByStoragePath(cacheFile);
        return true;
    }
    DownloadParam param;
    param.downloadPath = cacheFile;
    param.localPath = localPath;
    param.initialUrl = url;
    param.requestUrl = url;
    param.fileExtension = fileExtension;
    param.word = word;
    m_currentDownloadId = Downloader::getSharedDownloader()->download(param);
    m_downloadPending = true;
    return true;
}

void AudioPlayer::playVoiceFileByStoragePath(const QString& path) {
    emit stopLastPlayAudio(false);
    // A failure to start stays here and shows only in the debug log, so no exception passes
    // through Qt's event loop when a download slot called this.
    try {
        m_wrapper.setAudio(path);
        m_wrapper.play();
    } catch (...) {
        qCDebug(lcAudio) << "playback failed to start:" << path;
    }
}

// The flag is needed because the id and URL keep their old values after a download ends or a local
// file takes over.
bool AudioPlayer::isCurrentDownload(const DownloadSession* session) const {
    return m_downloadPending && session->isSameSession(m_currentDownloadId, m_currentUrl);
}
