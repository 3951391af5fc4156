#pragma once

#include <QPushButton>
#include <QString>
#include <QTimer>

class QMovie;

// The pronunciation button of the pages outside the result views. As a play control it
// shows whether its sound plays, reports a hover so that its owner can play on hover,
// and relays the player's download failures to its owner.
class SpeakerButton : public QPushButton {
    Q_OBJECT
public:
    explicit SpeakerButton(QWidget* parent = nullptr);
    ~SpeakerButton() override;

    // The idle style is taken now and applied when the button first returns to idle.
    void setIconInfo(int size, QString normal, QString hover, QString playingGif);
    bool pronounceByUrlOrOffline(const QString& url, const QString& localPath, const QString& fileExtension,
                                 unsigned long winId);
    bool pronounceWord(const QString& word, const QString& url, const QString& localPath,
                       unsigned long winId);
    bool playingAudio() const { return m_bPlaying; }

signals:
    void hovered();
    void downloadUrlFailed();

public slots:
    void on_timeout();
    void setPlayStyleSheet(bool bPlay);
    void setButtonIcon(int frame);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QMovie* m_movie;
    bool m_bPlaying = false;
    QTimer m_hoverTimer;
    QString m_idleStyle;
};
