/*
 * Shows the main result page for a looked-up word and carries out what the user does in it.
 * setWordAndMeaning() passes the models to m_article, which makes the HTML, then shows that page
 * and records the word in the history. Page scripts call the bridge, whose signals arrive at the
 * slots here for sounds, word lookups and web searches. The article is the shared state: the
 * speaker slots take the word and sound addresses from it, so they play what was last rendered.
 * Many of the public methods simply pass a single section on to the article.
 */
#include "result/QueryResultBaseInfo.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/SearchUrlModel.h"
#include "foundation/AudioPlayer.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/WebLink.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultBaseInfo.h"

namespace {
const QString kViewSheet =
    QStringLiteral("QScrollBar:vertical{width:10px;background:#dfdfdf;margin-right:2px;}"
                   "QScrollBar::handle:vertical{width:10px;background:#b2b3b6;}"
                   "QScrollBar::handle : vertical : hover{width:10px;background:#b2b3b6;}");
} // namespace

QueryResultBaseInfo::QueryResultBaseInfo(QWidget* parent)
    : QueryResultTab(parent), ui(new Ui::QueryResultBaseInfoClass) {
    // Creates ui->webView, so it has to run before anything below uses the view.
    ui->setupUi(this);
    ui->webView->setStyleSheet(kViewSheet);
    setUpView(ui->webView);
    buildJsBridge();
    // onSearchWordOnlineClicked() only emits this signal; it is this connection that turns it into
    // a request for the search address.
    connect(this, &QueryResultBaseInfo::openSearchWordUrl, SearchUrlModel::getInstance(),
            &SearchUrlModel::fetchWordSearchUrl);
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    // Start and stop go to the same slot. The player is shared by the whole program, so this view
    // also hears of sounds that were started elsewhere.
    connect(player, &AudioPlayer::beginPlayAudio, ui->webView, &MainPageWebView::setPlayStyleSheet);
    connect(player, &AudioPlayer::stopLastPlayAudio, ui->webView, &MainPageWebView::setPlayStyleSheet);
    // QWebView emits linkClicked only when links are delegated, and then it does not follow them
    // itself, so the slot has to open them.
    connect(ui->webView, &QWebView::linkClicked, this, &QueryResultBaseInfo::linkClickedSlot);
}

// Defined here because the header only declares the Ui class, and QScopedPointer needs the full
// type to delete it.
QueryResultBaseInfo::~QueryResultBaseInfo() = default;

// Gives null when there is no current bridge or when it is of another class, so callers have to
// check.
JavascriptBridgeBaseInfo* QueryResultBaseInfo::bridge() const {
    return qobject_cast<JavascriptBridgeBaseInfo*>(currentBridge());
}

// Returns a new bridge with its signals already connected. It has no parent, so its ownership is
// left to the caller.
QObject* QueryResultBaseInfo::makeBridge() {
    auto* made = new JavascriptBridgeBaseInfo();
    connect(made, &JavascriptBridgeBaseInfo::backToHome, this, &QueryResultTab::backToHomeClicked);
    connect(made, &JavascriptBridgeBaseInfo::searchWordInRerir_clicked, this,
            &QueryResultBaseInfo::onSearchWordOnlineClicked);
    connect(made, &JavascriptBridgeBaseInfo::pronounceButton_clicked, this,
            &QueryResultBaseInfo::pronounceButtonClicked);
    connect(made, &JavascriptBridgeBaseInfo::sentenceButton_clicked, this,
            &QueryResultBaseInfo::sentenceButtonClicked);
    connect(made, &JavascriptBridgeBaseInfo::pronounceButton_hovered, this,
            &QueryResultBaseInfo::pronounceButtonHovered);
    connect(made, &JavascriptBridgeBaseInfo::sentenceButton_hovered, this,
            &QueryResultBaseInfo::sentenceButtonHovered);
    connect(made, &JavascriptBridgeBaseInfo::wordClicked, this, &QueryResultBaseInfo::wordClicked);
    return made;
}

void QueryResultBaseInfo::setWordAndMeaning(const QString& word,
                                            const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    // A lookup that gives no page leaves no trace in the history.
    if (showArticle(word, dictionaries))
        recordInHistory();
}

// Renders and shows without touching the history, which lets prepareEngine() share it with
// setWordAndMeaning(). The result tells whether a page was shown.
bool QueryResultBaseInfo::showArticle(const QString& word,
                                      const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    // Stored even when no page comes of it, so that fontSizeChangedRefresh() works from the latest
    // result.
    m_dictionaries = dictionaries;
    const QString html = m_article.page(word, dictionaries);
    // With nothing to show, the view keeps the page it has.
    if (html.isEmpty())
        return false;
    showPage(html);
    return true;
}

void QueryResultBaseInfo::prepareEngine(const QString& word,
                                        const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    // Asked for before the page is set, so that the request is already in place when loading ends.
    ui->webView->paintOffscreenOnceLoaded();
    showArticle(word, dictionaries);
}

// HTML is made anew rather than restyled, so the whole path of setWordAndMeaning() runs again,
// including the history step, which moves the word to the newest place once more.
void QueryResultBaseInfo::fontSizeChangedRefresh() {
    // Local copies are passed because showArticle() takes references and assigns m_dictionaries
    // and renders m_article while it still uses them.
    const QString word = m_article.word();
    const QVector<QSharedPointer<Dictionary>> dictionaries = m_dictionaries;
    setWordAndMeaning(word, dictionaries);
}

// Written in the next turn of the event loop, after the page set now has been painted.
void QueryResultBaseInfo::recordInHistory() {
    QueryHistoryItem entry;
    // The article decides whether this word belongs in the history. If it gives no entry, nothing
    // is written and the history list is not told to refresh.
    if (!m_article.historyEntry(entry))
        return;
    QueryHistoryDatabase::getSharedDatabase()->moveToNewestSoon(entry.word, entry.meaning);
    emit signalRefreshMiniHistoryList();
}

// Like the other section methods below, this returns the text the article makes for one section
// and leaves the view alone; only showArticle() puts a page on display.
QString QueryResultBaseInfo::setBaseInfoPage(const QString& word,
                                             QSharedPointer<DictionaryModelBaseInfo> model) {
    return m_article.baseInfo(word, model);
}

// Has no result, unlike the section methods: what it does stays inside m_article.
void QueryResultBaseInfo::setErrPage(const QVector<QSharedPointer<DictionarySubModelErrWord>>& errWords) {
    m_article.errorList(errWords);
}

// Static, as is the function it calls, so it can be used without a page or a current word.
QString QueryResultBaseInfo::getFixOneLineWidthString(const QString& text, const QString& separator,
                                                      int width) {
    return BaseInfoArticle::headWordLines(text, separator, width);
}

// The row depends on the symbol and the two recording paths; the word passed in plays no part.
QString QueryResultBaseInfo::getProunuceResult(DictionarySubModelSymbol* symbol, const QString&,
                                               const QString& enWavPath, const QString& amWavPath) {
    return BaseInfoArticle::pronunciation(symbol, enWavPath, amWavPath);
}

QString QueryResultBaseInfo::setSentencePage(const QString& word,
                                             QSharedPointer<DictionaryModelSentences> model) {
    return m_article.sentences(word, model);
}

QString QueryResultBaseInfo::setCetPastPapers(const QString& word,
                                              QSharedPointer<DictionaryModelCetPastPapers> model,
                                              bool isCetFour) {
    return m_article.cetPastPapers(word, model, isCetFour);
}

QString QueryResultBaseInfo::setPhrasesPage(const QString& word,
                                            QSharedPointer<DictionaryModelPhrases> model) {
    return m_article.phrases(word, model);
}

QString QueryResultBaseInfo::setSlangPage(const QString& word, QSharedPointer<DictionaryModelSlang> model) {
    return m_article.slang(word, model);
}

QString QueryResultBaseInfo::setStemsAffixesPage(const QString& word,
                                                 QSharedPointer<DictionaryModelStemsAffixes> model) {
    return m_article.stemsAffixes(word, model);
}

QString QueryResultBaseInfo::setAntonym(const QString& word, QSharedPointer<DictionaryModelAntonyms> model) {
    return m_article.antonyms(word, model);
}

QString QueryResultBaseInfo::setSynonym(const QString& word, QSharedPointer<DictionaryModelSynonyms> model) {
    return m_article.synonyms(word, model);
}

QString QueryResultBaseInfo::setSameAnalysisesPage(const QString& word,
                                                   QSharedPointer<DictionaryModelSameAnalysises> model) {
    return m_article.sameAnalysises(word, model);
}

QString QueryResultBaseInfo::setDerivationPage(const QString& word,
                                               QSharedPointer<DictionaryModelDerivation> model) {
    return m_article.derivation(word, model);
}

QString QueryResultBaseInfo::setAbbreviationPage(const QString& word,
                                                 QSharedPointer<DictionaryModelAbbreviation> model) {
    return m_article.abbreviations(word, model);
}

QString QueryResultBaseInfo::setIndustryPage(const QString& word,
                                             QSharedPointer<DictionaryModelIndustry> model) {
    return m_article.industries(word, model);
}

QString QueryResultBaseInfo::setNetworkPage(const QString& word,
                                            QSharedPointer<DictionaryModelNetwork> model) {
    return m_article.webMeanings(word, model);
}

void QueryResultBaseInfo::applyKeyWordHighLight(QString& text) const {
    m_article.highlightKeyWords(text);
}

int QueryResultBaseInfo::getEnglishWordsEnd(const QString& text) const {
    return BaseInfoArticle::englishWordsEnd(text);
}

QString QueryResultBaseInfo::wordAddedToWordbook() const {
    return m_article.headWord();
}

void QueryResultBaseInfo::setTabContent(QString title, int index, QSharedPointer<TemplateEngine> frame,
                                        QString html) {
    // The article takes the template by reference, so a null one must be stopped here; the call
    // then does nothing.
    if (frame)
        m_article.tabContent(title, index, *frame, html);
}

// These are the same speakers that playByNumber() reads, so call this only when the sounds of the
// page on show are no longer wanted.
void QueryResultBaseInfo::resetPronData() {
    m_article.clearSpeakers();
}

// Makes the view the player's control. A click on the speaker that plays stops it and
// gives false; any other speaker becomes the view's current one.
bool QueryResultBaseInfo::takeSpeaker(const QString& strCtrlName) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    player->setCurrentPlayControl(ui->webView);
    if (ui->webView->needStopPronounce(strCtrlName)) {
        player->stopPronounce();
        return false;
    }
    // Set before the caller starts the sound, so the view already has the new speaker's name when
    // the player's beginPlayAudio signal reaches it.
    ui->webView->setPlayAudioName(strCtrlName);
    return true;
}

void QueryResultBaseInfo::pronounceButtonClicked(QString num, QString strCtrlName) {
    if (takeSpeaker(strCtrlName))
        playByNumber(num);
}

// The number is the text the page passes for a speaker: "1" British, "2" American, "3" and "4" the
// addresses in chUrl and ttsUrl. The first two also hand over a local recording, while the others
// have none and pass an empty path. Any other text plays nothing.
void QueryResultBaseInfo::playByNumber(const QString& num) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    const BaseInfoArticle::Speakers& speakers = m_article.speakers();
    const QString& word = m_article.word();
    if (num == QLatin1String("1"))
        player->pronounceWord(word, speakers.enUrl, speakers.enWav);
    else if (num == QLatin1String("2"))
        player->pronounceWord(word, speakers.amUrl, speakers.amWav);
    else if (num == QLatin1String("3"))
        player->pronounceWord(word, speakers.chUrl, QString());
    else if (num == QLatin1String("4"))
        player->pronounceWord(word, speakers.ttsUrl, QString());
}

// The sound URL comes from the page: only a web address is played.
void QueryResultBaseInfo::sentenceButtonClicked(QString strAudio, QString strCtrlName) {
    // The address is tested first, and && stops there if it fails. A refused address therefore
    // leaves the playing sound and the current speaker as they were.
    if (WebLink::isWebUrl(QUrl(strAudio)) && takeSpeaker(strCtrlName))
        AudioPlayer::getSharedPlayer()->pronounceByUrlOrOffline(strAudio, QString(), QString());
}

// A click toggles, a hover must not: if this speaker is already playing, the click path would stop
// it, so the hover ends here.
void QueryResultBaseInfo::pronounceButtonHovered(QString num, QString strCtrlName) {
    if (!ui->webView->needStopPronounce(strCtrlName))
        pronounceButtonClicked(num, strCtrlName);
}

void QueryResultBaseInfo::sentenceButtonHovered(QString strAudio, QString strCtrlName) {
    if (!ui->webView->needStopPronounce(strCtrlName))
        sentenceButtonClicked(strAudio, strCtrlName);
}

void QueryResultBaseInfo::wordClicked(QString word) {
    // The flag covers only the call itself. Whatever fetchMeaningByWord() sets off before it
    // returns sees true, while an answer that arrives later from the event loop sees false and may
    // replace the page.
    m_lookingUpFromPage = true;
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
    m_lookingUpFromPage = false;
    // The clicked word enters the search box's history, without being typed again.
    emit wordChosen(word);
}

void QueryResultBaseInfo::linkClickedSlot(const QUrl& url) {
    WebLink::open(url);
}

void QueryResultBaseInfo::onSearchWordOnlineClicked(QString word) {
    emit openSearchWordUrl(word);
}
