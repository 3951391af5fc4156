/*
 * Turns a dictionary answer into the floating window's page and reports when it can be shown.
 * queryWord starts a fetch; the answer comes in through setWordAndMeaning, which picks the
 * dictionaries it needs and has processContentResult fill the template. When the page has loaded,
 * its height is measured after a short delay, and only then does sendResultLoadFinished go out.
 * The word, sound addresses and plain meaning text gathered on the way are kept for later clicks,
 * copying and the history. Clicks in the page arrive through the bridge object, which has to be
 * added to each new page.
 */
#include "floating/QueryResultWindow.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "dictionary/SearchUrlModel.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/HtmlEscape.h"
#include "foundation/LogCategories.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "result/BaseInfoArticle.h"
#include "result/EmptySuggestionPage.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>

namespace {
const QString kTemplate = QStringLiteral(":/queryresult/template/queryresult_floatingwindow.template");
const QString kScrollBarStyle =
    QStringLiteral("QScrollBar:vertical{width:8px;background: #dfdfdf;margin:0px, 0px, 0px, 0px;}"
                   "QScrollBar::handle:vertical{background: #b2b3b6;width:8px;}");
// Wait between the end of a load and reading the page's height.
constexpr int kMeasureDelayMs = 50;
// Counted in characters over both phonetic spellings together, not for each one.
constexpr int kPhoneticBreakLength = 20;
// As on the base-information page: an answer with endless lists would never finish
// rendering, and the window shows a few lines anyway.
constexpr int kMaxShownParts = 20;
constexpr int kMaxShownMeanings = 60;

QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

// Empty when the dictionary is null or of another type, since the dynamic cast then gives null.
QString offlineWavPath(const QSharedPointer<Dictionary>& dict) {
    const auto pronounciation = qSharedPointerDynamicCast<DictionaryModelPronounciation>(dict);
    return pronounciation ? pronounciation->pronounciationPath_Wav() : QString();
}
} // namespace

QueryResultWindow::QueryResultWindow(QWidget* parent) : QWidget(parent), m_ui(new Ui_QueryResultWindow) {
    m_ui->setupUi(this);
    MainPageWebView* view = m_ui->resultContentWebView;
    connect(view, &MainPageWebView::javaScriptWindowObjectCleared, this, &QueryResultWindow::onAddObjectToJs);
    makeBridge();
    connect(this, &QueryResultWindow::openSearchWordUrl, SearchUrlModel::getInstance(),
            &SearchUrlModel::fetchWordSearchUrl);
    view->installEventFilter(m_ui->scrollArea);
    m_ui->scrollArea->addWebViewObject(view);
    // The blank page is set before loadFinished is connected, so a load that ends inside setHtml
    // is neither measured nor reported.
    view->setHtml(QString(), QUrl());
    view->page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    view->page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    // Qt runs the filter installed last first, so this object sees the view's events before the
    // scroll area does.
    view->installEventFilter(this);
    connect(view, &QWebView::loadFinished, this, &QueryResultWindow::resizeContentWebView);
    m_ui->scrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_ui->scrollArea->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
}

QueryResultWindow::~QueryResultWindow() {
    // The bridge is made without a parent, so nothing in the widget tree frees it. The QPointer
    // reads null if it is already gone, and deleting null does nothing.
    delete m_bridge;
}

MainPageWebView* QueryResultWindow::webView() const {
    return m_ui->resultContentWebView;
}

JavascriptBridgeBaseInfo* QueryResultWindow::bridge() const {
    return m_bridge;
}

// Clicks reach this view after the page's script has returned: a clicked word replaces
// the page that runs the click.
void QueryResultWindow::makeBridge() {
    m_bridge = new JavascriptBridgeBaseInfo();
    connect(m_bridge, &JavascriptBridgeBaseInfo::moreInfo_clicked, this,
            &QueryResultWindow::sendClientButtonClicked, Qt::QueuedConnection);
    // Unlike the queued connections, this one runs while the page's script is still in the call;
    // playing a sound does not replace the page.
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_clicked, this,
            &QueryResultWindow::on_pronounceButton_clicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_hovered, this,
            &QueryResultWindow::on_pronounceButton_hovered);
    connect(m_bridge, &JavascriptBridgeBaseInfo::copy_clicked, this, &QueryResultWindow::onCopyResult);
    connect(m_bridge, &JavascriptBridgeBaseInfo::wordClicked, this, &QueryResultWindow::onWordClick,
            Qt::QueuedConnection);
    connect(m_bridge, &JavascriptBridgeBaseInfo::searchWordInRerir_clicked, this,
            &QueryResultWindow::onOpenOnlineQuery);
}

// WebKit clears the script's window object for every new page, which drops added objects, so the
// bridge is put in again each time. It is made anew if it has been deleted in the meantime.
void QueryResultWindow::onAddObjectToJs() {
    if (!m_bridge)
        makeBridge();
    m_bridge->buildBridge(QT_BRIDGE_NAME, m_ui->resultContentWebView);
}

void QueryResultWindow::queryWord(const QString& word, DesktoFloatingWindowFlag flag) {
    // The page for this word is already loaded, so no load will follow and the signal is sent from
    // inside this call. Callers must have their own state ready before calling.
    if (word == m_word) {
        emit sendResultLoadFinished(SearchWordSameAgain);
        return;
    }
    // The word stays empty until setWordAndMeaning stores the answer. Asking for the same word
    // again before that therefore starts a second fetch instead of reporting a page that is not
    // there.
    m_word.clear();
    m_meaningText.clear();
    m_windowFlag = flag;
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, false, 0, flag);
}

void QueryResultWindow::setWordAndMeaning(const QString& word,
                                          const QVector<QSharedPointer<Dictionary>>& dicts,
                                          SearchWordType type, GrabSelectMiniPageType page) {
    // Sound paths are cleared first, so a word without offline sound does not keep the files of
    // the word before it. The remote addresses are replaced later, in showPronunciation.
    m_pageKind = 0;
    m_miniPageType = page;
    m_word = word;
    m_enWavPath.clear();
    m_amWavPath.clear();
    QSharedPointer<DictionaryModelBaseInfo> base;
    QString enWav, amWav;
    const QString baseTitle = text("dictionary_name_base_info");
    const QString enTitle = text("offline_english_pron");
    const QString amTitle = text("offline_american_pron");
    for (const QSharedPointer<Dictionary>& dict : dicts) {
        if (!dict)
            continue;
        const QString name = dict->dictionaryName();
        // Both the title and the type must match. If a title occurs twice, the later entry wins.
        if (name == baseTitle && qSharedPointerDynamicCast<DictionaryModelBaseInfo>(dict))
            base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(dict);
        else if (name == enTitle)
            enWav = offlineWavPath(dict);
        else if (name == amTitle)
            amWav = offlineWavPath(dict);
    }
    // Without basic information there is nothing to render, so the empty page is loaded under kind
    // 1. The word is already stored by now, and asking for it again counts as a repeat.
    if (dicts.isEmpty() || word.isEmpty() || !base) {
        m_pageKind = 1;
        loadEmptySuggestionPage(QStringList());
        return;
    }
    if (!enWav.isEmpty())
        m_enWavPath = enWav;
    if (!amWav.isEmpty())
        m_amWavPath = amWav;
    processContentResult(base, type);
}

void QueryResultWindow::processContentResult(const QSharedPointer<DictionaryModelBaseInfo>& base,
                                             SearchWordType type) {
    TemplateEngine engine;
    // When the template cannot be read, no page is set, so no load ends and sendResultLoadFinished
    // is not sent for this answer.
    if (!engine.initWithTemplateFile(kTemplate) || engine.result().isEmpty())
        return;
    m_meaningText.clear();
    // Type 3 leads to the suggestion page and type 2 to a translated sentence without a head;
    // other types get head, pronunciation and meanings. The first two leave m_meaningText empty,
    // so the history gets no meaning for them.
    if (base->translateType() == 3) {
        m_pageKind = type;
        loadEmptySuggestionPage(EmptySuggestionPage::getSuggestWord(base));
        return;
    }
    if (base->translateType() == 2) {
        engine.appendBlock(QStringLiteral("attribute"));
        engine.appendFilled(QStringLiteral("sentence"), HtmlEscape::text(base->translateResult()));
        engine.cleanBlockInserationMark(QStringLiteral("sentence"));
    } else {
        showHeadText(m_word, engine);
        // Only the first symbol is shown; without one the page has just its head.
        const auto symbol = base->symbols().isEmpty() ? nullptr : base->symbols().first();
        if (symbol) {
            showPronunciation(symbol, engine);
            showMeanings(symbol, Utilities::getSharedUtilities()->containsChinese(m_word), engine);
        }
    }
    // Both branches above insert at this mark, so it is cleaned once, after the last insertion.
    engine.cleanBlockInserationMark(QStringLiteral("attribute"));
    m_pageKind = type;
    m_ui->resultContentWebView->setHtml(engine.result(), QUrl());
}

void QueryResultWindow::showHeadText(const QString& word, TemplateEngine& engine) {
    const QFontMetrics metrics(QFont(QStringLiteral("微软雅黑"), 20));
    engine.appendBlock(QStringLiteral("headGroup"));
    // The word is shortened before it is escaped. The other way round, an ampersand would be
    // measured as the five characters of its entity, and the cut could fall inside it.
    engine.appendFilled(QStringLiteral("headText"),
                        HtmlEscape::text(metrics.elidedText(word, Qt::ElideRight, kHeadWidth)));
    engine.cleanBlockInserationMark(QStringLiteral("headText"));
    if (m_miniPageType != GrabSelectMiniPageWordOnly) {
        engine.appendBlock(QStringLiteral("copyDiv"));
        engine.cleanBlockInserationMark(QStringLiteral("copyDiv"));
        engine.appendBlock(QStringLiteral("detailDiv"));
        engine.cleanBlockInserationMark(QStringLiteral("detailDiv"));
    }
    engine.cleanBlockInserationMark(QStringLiteral("headGroup"));
}

void QueryResultWindow::showPronunciation(const QSharedPointer<DictionarySubModelSymbol>& symbol,
                                          TemplateEngine& engine) {
    // Kept beyond rendering because playByType reads the addresses when a button is clicked. The
    // offline paths used below must already be set by setWordAndMeaning.
    m_enPron = symbol->pronounciationEn();
    m_amPron = symbol->pronounciationAm();
    m_enPronUrl = symbol->validPronounciationEnUrl();
    m_amPronUrl = symbol->validPronounciationAmUrl();
    m_ttsPronUrl = symbol->pronounciationTtsUrl();
    m_chPronUrl = symbol->pronounciationChUrl();
    engine.replace(QStringLiteral("pronounce"),
                   BaseInfoArticle::pronunciation(symbol.data(), m_enWavPath, m_amWavPath));
    // Spellings of 12 and 9 characters make 21 and go on two lines; 10 and 10 make exactly 20 and
    // stay on one.
    if (m_enPron.size() + m_amPron.size() > kPhoneticBreakLength)
        engine.replace(QStringLiteral("EnPronBrAmPron"), QStringLiteral("<br/>"));
}

// The meanings of a Chinese word are English words that look themselves up when clicked.
void QueryResultWindow::showMeanings(const QSharedPointer<DictionarySubModelSymbol>& symbol, bool chinese,
                                     TemplateEngine& engine) {
    Utilities* utilities = Utilities::getSharedUtilities();
    // mid() gives the whole list when it is shorter than the limit.
    for (const auto& part : symbol->parts().mid(0, kMaxShownParts)) {
        if (!part)
            continue;
        // Filled also when empty, so a later label cannot land in this part's slot.
        engine.appendFilled(QStringLiteral("attribute"), HtmlEscape::text(part->wordAttribute()));
        if (!part->wordAttribute().isEmpty())
            m_meaningText += part->wordAttribute() + QLatin1Char(' ');
        const QVector<QString> meanings = part->meanings().mid(0, kMaxShownMeanings);
        for (int i = 0; i < meanings.size(); ++i) {
            QString meaning = meanings.at(i);
            if (!chinese) {
                // Here the last meaning gets its semicolon too: a part "n." with the meanings "a"
                // and "b" adds "n. a;b;" and a line break to m_meaningText.
                engine.appendFilled(QStringLiteral("meaning"), HtmlEscape::text(meaning + QLatin1Char(';')));
                m_meaningText += meaning + QLatin1Char(';');
                continue;
            }
            m_meaningText += meaning;
            engine.appendBlock(QStringLiteral("englishmeaning"));
            const QString prefix = utilities->stripPrefix(meaning);
            engine.replace(QStringLiteral("englishmeaning_prefix"), HtmlEscape::text(prefix));
            // Filled before the semicolon is added below, so a click looks up the bare meaning.
            // The value sits in a script string inside an attribute and needs a different escape
            // from the visible text.
            engine.replace(QStringLiteral("englishmeaningQuery"), HtmlEscape::jsStringInAttribute(meaning));
            // Of three meanings, those at 0 and 1 get a semicolon and the one at 2 does not.
            if (i != meanings.size() - 1)
                meaning += QLatin1Char(';');
            engine.replace(QStringLiteral("englishmeaning"), HtmlEscape::text(meaning));
        }
        m_meaningText += QLatin1Char('\n');
        // Cleaned for each part before the next begins, so the next part's meanings go to its own
        // block.
        engine.cleanBlockInserationMark(chinese ? QStringLiteral("englishmeaning")
                                                : QStringLiteral("meaning"));
    }
}

// The suggestion switch stays off: the page lists no suggestions.
void QueryResultWindow::loadEmptySuggestionPage(const QStringList& list) {
    QString html;
    if (EmptySuggestionPage::render(m_suggestionSwitch ? list : QStringList(), html))
        m_ui->resultContentWebView->setHtml(html, QUrl());
}

// The load's result is ignored, so a failed load is measured and reported as well. With this
// object as context, the timer does not fire into a destroyed window.
void QueryResultWindow::resizeContentWebView(bool) {
    QTimer::singleShot(kMeasureDelayMs, this, &QueryResultWindow::onContentWebViewLoadFinish);
}

void QueryResultWindow::onContentWebViewLoadFinish() {
    // The result is kept within what Qt accepts as a widget height, and a missing bridge counts as
    // 0. A page of 420 pixels gives the view and its container 420 and this widget 300, so the
    // area scrolls; a page of 180 gives all three 180.
    const int height = qBound(0, m_bridge ? m_bridge->getWebHeight() : 0, QWIDGETSIZE_MAX);
    m_ui->resultContentWebView->setFixedHeight(height);
    m_ui->scrollAreaWidgetContents->setFixedHeight(height);
    setFixedHeight(qMin(height, kMaxViewHeight));
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    // Sent last, because the receiver sizes its frame from this widget's new height.
    emit sendResultLoadFinished(SearchWordType(m_pageKind));
}

void QueryResultWindow::on_pronounceButton_clicked(QString pronType, QString strCtrlName) {
    MainPageWebView* view = m_ui->resultContentWebView;
    AudioPlayer::getSharedPlayer()->setCurrentPlayControl(view);
    // A click on a control that is still playing stops the sound and starts it again, while
    // hovering over it leaves the sound alone.
    if (view->needStopPronounce(strCtrlName))
        AudioPlayer::getSharedPlayer()->stopPronounce();
    view->setPlayAudioName(strCtrlName);
    playByType(pronType);
}

void QueryResultWindow::playByType(const QString& pronType) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    // Only types 1 and 2 have an offline file to fall back on, and only their failure is logged.
    // Type 3 needs an address, and an unknown type plays nothing.
    bool played = true;
    if (pronType == QLatin1String("1"))
        played = player->pronounceWord(m_word, m_enPronUrl, m_enWavPath);
    else if (pronType == QLatin1String("2"))
        played = player->pronounceWord(m_word, m_amPronUrl, m_amWavPath);
    else if (pronType == QLatin1String("3") && !m_chPronUrl.isEmpty())
        player->pronounceWord(m_word, m_chPronUrl, QString());
    else if (pronType == QLatin1String("4"))
        player->pronounceWord(m_word, m_ttsPronUrl, QString());
    if (!played)
        qCDebug(lcPage) << "no online and no offline pronunciation ,in grabtextwindow";
}

void QueryResultWindow::on_pronounceButton_hovered(QString pronType, QString strCtrlName) {
    if (!m_ui->resultContentWebView->needStopPronounce(strCtrlName))
        on_pronounceButton_clicked(pronType, strCtrlName);
}

void QueryResultWindow::copyContent() {
    if (m_bridge)
        m_bridge->copyTranslateContent();
}

void QueryResultWindow::onCopyResult(QString content) {
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(QStringLiteral("%1\r\n\r\n%2").arg(m_word, content));
    emit sendCopyInfoCollection();
}

void QueryResultWindow::onWordClick(const QString& word) {
    // The lookup goes first and keeps the flag of the previous one; by the time wordClicked is
    // sent, m_word is already empty unless the same word was clicked.
    queryWord(word, m_windowFlag);
    emit wordClicked(word);
}

void QueryResultWindow::onOpenOnlineQuery(QString) {
    emit openSearchWordUrl(m_word);
}

// Hides QWidget's function, which is not virtual: a call through a QWidget pointer leaves out the
// web view's focus.
bool QueryResultWindow::hasFocus() const {
    return QWidget::hasFocus() || m_ui->resultContentWebView->hasFocus();
}

int QueryResultWindow::getContentViewHeight() const {
    return m_ui->resultContentWebView->height();
}

void QueryResultWindow::addQueryHistory(QString word) {
    // m_meaningText belongs to m_word, so another word must not be stored with it. The line breaks
    // are removed from a copy, as remove() changes the string it is called on.
    if (word != m_word)
        return;
    // As for the main window: written after the page is painted.
    QueryHistoryDatabase::getSharedDatabase()->moveToNewestSoon(
        word, QString(m_meaningText).remove(QLatin1Char('\n')));
}

bool QueryResultWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->resultContentWebView && event->type() == QEvent::FocusOut)
        emit resultWebViewFocusOut();
    // Focus changes are only observed here; the event still reaches the view.
    return QObject::eventFilter(watched, event);
}
