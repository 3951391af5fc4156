#include "result/MainPageWebView.h"

#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/PageIndex.h"
#include "foundation/Resource.h"
#include "result/ResultWebPage.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSharedPointer>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWindow>

namespace {
const QString kPlayingStyle =
    QStringLiteral("background-image:url(qrc://:/picture/lexorin/pronounce_play.gif);");
} // namespace

std::function<bool(QKeyEvent*)> MainPageWebView::s_searchKeyTaker;

void MainPageWebView::setSearchKeyTaker(std::function<bool(QKeyEvent*)> taker) {
    s_searchKeyTaker = std::move(taker);
}

MainPageWebView::MainPageWebView(QWidget* parent) : QWebView(parent) {
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setStyleSheet(QStringLiteral("background-color:#FFFFFF"));
    installEventFilter(this);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    useSansSerifByDefault();
    auto* page = new ResultWebPage(this);
    // The owners' bridges join every document the view loads, so no page from outside may
    // load into it: a followed link only reaches linkClicked, for the owner to open.
    page->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    setPage(page);
    connect(page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &MainPageWebView::javaScriptWindowObjectCleared);
    connect(page, &QWebPage::loadStarted, this, &MainPageWebView::paintWhenLaidOut);
}

// The pages are drawn in sans-serif faces; one they name that the system lacks, such as
// Arial, falls back on the default font, which is a serif one unless told otherwise.
void MainPageWebView::useSansSerifByDefault() {
    static const bool done = [] {
        QWebSettings* settings = QWebSettings::globalSettings();
        settings->setFontFamily(QWebSettings::StandardFont,
                                settings->fontFamily(QWebSettings::SansSerifFont));
        return true;
    }();
    Q_UNUSED(done)
}

// A page set from text is parsed and laid out within setHtml; its pictures load in further
// turns of the event loop, ahead of the paint, which Qt requests at a lower priority than
// theirs. The page is painted at the next turn instead, and the pictures fill in when they
// come.
void MainPageWebView::paintWhenLaidOut() {
    m_paintPending = true;
    QMetaObject::invokeMethod(this, &MainPageWebView::paintPendingPage, Qt::QueuedConnection);
}

void MainPageWebView::paintPendingPage() {
    if (!m_paintPending)
        return;
    const QWindow* shownIn = window()->windowHandle();
    if (isVisible() && shownIn && shownIn->isExposed()) {
        // The window's pending updates, this page among them, drawn and flushed at once.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        if (m_paintPending)
            repaint();
    }
    // Hidden, covered or of no size: there is no paint to wait for.
    m_paintPending = false;
}

// The page goes with the view's children, after the view's owner has gone: what the view
// would pass on from it (the end of its load) must reach nobody.
MainPageWebView::~MainPageWebView() {
    blockSignals(true);
    AudioPlayer::getSharedPlayer()->stopPronounceByContrl(this);
}

void MainPageWebView::paintEvent(QPaintEvent* event) {
    QWebView::paintEvent(event);
    m_paintPending = false;
}

// Queued, so that a view closed meanwhile, or one being destroyed, paints nothing.
void MainPageWebView::paintOffscreenOnceLoaded() {
    auto once = QSharedPointer<QMetaObject::Connection>::create();
    *once = connect(this, &QWebView::loadFinished, this, [this, once](bool ok) {
        disconnect(*once);
        if (!ok)
            return;
        QTimer::singleShot(0, this, [this] {
            QImage image(QSize(kOffscreenWidth, kOffscreenHeight), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            page()->setViewportSize(image.size());
            page()->mainFrame()->render(&painter);
        });
    });
}

QWebElement MainPageWebView::speakerElement(const QString& id) const {
    return page()->mainFrame()->findFirstElement(QLatin1Char('#') + id);
}

void MainPageWebView::setPlayAudioName(const QString& id) {
    if (speakerElement(id).isNull())
        return;
    QWebElement current = speakerElement(m_playAudioName);
    if (!current.isNull())
        current.setAttribute(QStringLiteral("style"), QString());
    m_playAudioName = id;
}

bool MainPageWebView::needStopPronounce(const QString& id) const {
    return id == m_playAudioName && m_bAudioPlaying;
}

void MainPageWebView::setPlayStyleSheet(bool bPlay) {
    m_bAudioPlaying = bPlay;
    QWebElement speaker = speakerElement(m_playAudioName);
    if (!speaker.isNull())
        speaker.setAttribute(QStringLiteral("style"), bPlay ? kPlayingStyle : QString());
}

void MainPageWebView::copyContent() {
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(selectedText(), QClipboard::Clipboard);
}

bool MainPageWebView::eventFilter(QObject* watched, QEvent* event) {
    return QWebView::eventFilter(watched, event);
}

void MainPageWebView::mouseDoubleClickEvent(QMouseEvent* event) {
    QWebView::mouseDoubleClickEvent(event);
}

void MainPageWebView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyContent();
        return;
    }
    if (!(event->modifiers() & Qt::ControlModifier) && isSearchKey(event->key()) && forwardToSearchBox(event))
        return;
    QWebView::keyPressEvent(event);
}

void MainPageWebView::contextMenuEvent(QContextMenuEvent* event) {
    if (selectedText().isEmpty())
        return;
    // Not the view's child: a lookup result arriving while the menu runs may replace the
    // view, and a child would go with it while still running.
    QMenu menu;
    QAction* copy = menu.addAction(Resource::getSharedResource()->getString(QStringLiteral("copy")));
    connect(copy, &QAction::triggered, this, &MainPageWebView::copyContent);
    menu.setObjectName(QStringLiteral("copyMenu"));
    menu.exec(mapToGlobal(event->pos()));
}

void MainPageWebView::dropEvent(QDropEvent*) {}

// Only while a result page is there to show the search: the main window takes the key or
// leaves it with the view.
bool MainPageWebView::forwardToSearchBox(QKeyEvent* event) {
    if (!GlobalVariables::getSharedGlobals()->m_pQueryResultPage || !s_searchKeyTaker ||
        !s_searchKeyTaker(event))
        return false;
    emit lexorinKeyPress(event);
    return true;
}
