/*
 * A button that starts or stops a pronunciation and shows an animation meanwhile. Both pronounce
 * methods register the button with the shared AudioPlayer; setPlayStyleSheet() records the playing
 * state and runs or stops the movie, whose frames become the icon. setIconInfo() has to come
 * first, as it supplies the movie file and the idle style.
 */
#include "foundation/SpeakerButton.h"

#include "foundation/AudioPlayer.h"

#include <QMovie>

namespace {
const QString kIdleStyleTemplate = QStringLiteral(
    "QPushButton#%1{border-left:%2px; border-image: url(%3);}QPushButton#%1:hover{border-image: "
    "url(%4);}QToolTip {background-color:white;}");
} // namespace

SpeakerButton::SpeakerButton(QWidget* parent) : QPushButton(parent), m_movie(new QMovie()) {
    connect(&m_hoverTimer, &QTimer::timeout, this, &SpeakerButton::on_timeout);
    connect(AudioPlayer::getSharedPlayer(), &AudioPlayer::downloadUrlFailed, this,
            &SpeakerButton::downloadUrlFailed);
    connect(m_movie, &QMovie::frameChanged, this, &SpeakerButton::setButtonIcon);
}

SpeakerButton::~SpeakerButton() {
    // The pronounce methods hand this pointer to the player, so the player is told before the
    // button goes.
    AudioPlayer::getSharedPlayer()->stopPronounceByContrl(this);
    // The movie was made without a parent, so nothing else deletes it.
    delete m_movie;
}

void SpeakerButton::setIconInfo(int size, QString normal, QString hover, QString playingGif) {
    m_movie->setFileName(playingGif);
    setIconSize(QSize(size, size));
    if (styleSheet().isEmpty())
        m_idleStyle = kIdleStyleTemplate.arg(objectName(), QString::number(size), normal, hover);
    else
        m_idleStyle = styleSheet();
}

bool SpeakerButton::pronounceByUrlOrOffline(const QString& url, const QString& localPath,
                                            const QString& fileExtension, unsigned long) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    player->setCurrentPlayControl(this);
    // While playing, the call acts as a stop and its arguments go unused.
    if (m_bPlaying)
        return player->stopPronounce();
    return player->pronounceByUrlOrOffline(url, localPath, fileExtension);
}

bool SpeakerButton::pronounceWord(const QString& word, const QString& url, const QString& localPath,
                                  unsigned long) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    player->setCurrentPlayControl(this);
    if (m_bPlaying)
        return player->stopPronounce();
    return player->pronounceWord(word, url, localPath);
}

void SpeakerButton::enterEvent(QEvent* event) {
    m_hoverTimer.start();
    QPushButton::enterEvent(event);
}

void SpeakerButton::leaveEvent(QEvent* event) {
    m_hoverTimer.stop();
    QPushButton::leaveEvent(event);
}

void SpeakerButton::on_timeout() {
    emit hovered();
    // A QTimer repeats by default; stopping it leaves one hovered() for each entry of the pointer.
    m_hoverTimer.stop();
}

void SpeakerButton::setPlayStyleSheet(bool bPlay) {
    m_bPlaying = bPlay;
    if (bPlay) {
        m_movie->start();
        return;
    }
    // Stopped before the icon is cleared, since another frame would set it again.
    m_movie->stop();
    setIcon(QIcon());
    setStyleSheet(m_idleStyle);
}

void SpeakerButton::setButtonIcon(int) {
    setIcon(QIcon(m_movie->currentPixmap()));
}
