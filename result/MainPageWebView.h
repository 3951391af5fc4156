#pragma once

#include <QString>
#include <QWebView>
#include <functional>

class QKeyEvent;

// The web view of every result page and of the floating window. Letters and digits typed
// into a shown result start a new search in the search box, the copy key and a one-entry
// menu copy the selection, drops are refused, and as a play control it marks the speaker
// element whose sound is playing. It has its page from its construction on.
//
// The web engine starts with the first page made, which takes longer than everything else
// at start-up: views that may never be shown are made when first needed, by their owners.
class MainPageWebView : public QWebView {
    Q_OBJECT
public:
    // How the main window takes a letter or digit typed into a result view: true when, on
    // its dictionary page, the key starts a new search there (the edit emptied, the key
    // passed on as the window's lexorinKeyPress). Handed over by the window; without one,
    // every key stays with the view.
    static void setSearchKeyTaker(std::function<bool(QKeyEvent*)> taker);

    explicit MainPageWebView(QWidget* parent = nullptr);
    // Lays out and paints the next page that loads once, off screen, so that the web
    // engine's first use is paid before a user waits for a page.
    void paintOffscreenOnceLoaded();
    ~MainPageWebView() override;

    // Makes the element of that id the current speaker; an id the page lacks changes nothing.
    void setPlayAudioName(const QString& id);
    // True when id names the current speaker and its sound is playing.
    bool needStopPronounce(const QString& id) const;
    QString playAudioName() const { return m_playAudioName; }
    bool isPlayingAudio() const { return m_bAudioPlaying; }

signals:
    void lexorinKeyPress(QKeyEvent* event);
    // The page's main frame lost its script objects: owners add their bridge again.
    void javaScriptWindowObjectCleared();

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
    void paintEvent(QPaintEvent* event) override;

private:
    static std::function<bool(QKeyEvent*)> s_searchKeyTaker;
    static constexpr int kOffscreenWidth = 640;
    static constexpr int kOffscreenHeight = 480;
    static void useSansSerifByDefault();

    void paintWhenLaidOut();
    void paintPendingPage();
    QWebElement speakerElement(const QString& id) const;
    bool forwardToSearchBox(QKeyEvent* event);

    QString m_playAudioName;
    bool m_bAudioPlaying = false;
    // From the start of a load until its page has been painted, or has turned out to have
    // nobody to see it (the view hidden, its window not on screen).
    bool m_paintPending = false;
};
