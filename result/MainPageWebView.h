#pragma once

#include <QString>
#include <QWebView>

class QKeyEvent;

// The web view of every result page and of the floating window. Letters and digits typed
// into a shown result start a new search in the search box, the copy key and a one-entry
// menu copy the selection, drops are refused, and as a play control it marks the speaker
// element whose sound is playing.
class MainPageWebView : public QWebView {
    Q_OBJECT
public:
    explicit MainPageWebView(QWidget* parent = nullptr);
    ~MainPageWebView() override;

    // Makes the element of that id the current speaker; an id the page lacks changes nothing.
    void setPlayAudioName(const QString& id);
    // True when id names the current speaker and its sound is playing.
    bool needStopPronounce(const QString& id) const;
    QString playAudioName() const { return m_playAudioName; }
    bool isPlayingAudio() const { return m_bAudioPlaying; }

signals:
    void lexorinKeyPress(QKeyEvent* event);

public slots:
    // Driven by the player: the current speaker shows its playing look, or its idle one.
    void setPlayStyleSheet(bool bPlay);

private slots:
    void copyContent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int kViewsPerRelease = 10;

    static void releaseEngineMemory();
    QWebElement speakerElement(const QString& id) const;
    void connectToMainWindow();
    bool forwardToSearchBox(QKeyEvent* event);

    QString m_playAudioName;
    bool m_bAudioPlaying = false;
};
