/*
 * The signal-to-signal connection passes on every failure of the shared player, whichever control
 * asked for the download; the destructor hands the player this button's pointer while it is still
 * valid.
 */
#include "app/SpeakerButton.h"

#include "foundation/AudioPlayer.h"

SpeakerButton::SpeakerButton(QWidget* parent) : QPushButton(parent) {
    connect(AudioPlayer::getSharedPlayer(), &AudioPlayer::downloadUrlFailed, this,
            &SpeakerButton::downloadUrlFailed);
}

SpeakerButton::~SpeakerButton() {
    AudioPlayer::getSharedPlayer()->stopPronounceByContrl(this);
}

void SpeakerButton::setPlayStyleSheet(bool bPlay) {
    m_bPlaying = bPlay;
    if (bPlay)
        return;
    setIcon(QIcon());
    setStyleSheet(m_idleStyle);
}
