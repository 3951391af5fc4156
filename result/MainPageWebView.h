#pragma once

#include <QString>
#include <QWebView>

// The web view of the result pages. As a play control it marks its speaker element while
// a pronunciation plays.
class MainPageWebView : public QWebView {
    Q_OBJECT
public:
    explicit MainPageWebView(QWidget* parent = nullptr);
    ~MainPageWebView() override;

    // The id of the page element that stands for the pronunciation being played.
    void setPlayAudioName(const QString& name) { m_playAudioName = name; }
    QString playAudioName() const { return m_playAudioName; }
    bool isPlayingAudio() const { return m_bAudioPlaying; }

public slots:
    void setPlayStyleSheet(bool bPlay);

private:
    QString m_playAudioName;
    bool m_bAudioPlaying = false;
};
