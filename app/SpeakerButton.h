#pragma once

#include <QPushButton>
#include <QString>

// The pronunciation button. As a play control it shows whether its sound plays, and it
// relays the player's download failures to its owner.
class SpeakerButton : public QPushButton {
    Q_OBJECT
public:
    explicit SpeakerButton(QWidget* parent = nullptr);
    ~SpeakerButton() override;

    bool playingAudio() const { return m_bPlaying; }

signals:
    void downloadUrlFailed();

public slots:
    void setPlayStyleSheet(bool bPlay);

private:
    bool m_bPlaying = false;
    QString m_idleStyle;
};
