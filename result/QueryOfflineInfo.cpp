/*
 * Shows a quick dictionary view of one word by turning looked-up models into a JSON text that a
 * fixed web page fetches for itself. setWordAndMeaning() is the entry: it clears the last word's
 * data, picks the offline models, builds the JSON and then refreshes the page. The page pulls the
 * text through the bridge object, whose signals also bring speaker clicks and word clicks back
 * here. The pronunciation members are shared state: the JSON builder fills them, and the speaker
 * slots read them later, so they must always belong to the word on show.
 */
#include "result/QueryOfflineInfo.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "dictionary/DictionarySubModelPart.h"
#include "dictionary/DictionarySubModelSymbol.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/Resource.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/MainPageWebView.h"

#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>

const QString NOT_EN_WORD_REG = QStringLiteral("[^a-zA-Z \\-']");

namespace {
const QUrl kPageUrl(QStringLiteral("qrc:/queryresult/template/queryresult_offline_baseinfo.html"));

QString text(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

// Going through UTF-8 keeps non-ASCII text intact, and a null QString becomes an empty JSON string
// rather than a JSON null.
Json::Value jsonText(const QString& value) {
    return Json::Value(value.toUtf8().toStdString());
}

// One character outside the allowed set is enough to refuse the word: "well-known" passes, while
// "café" fails at its last letter. An empty word has no such character, so it needs its own test.
bool canAddWordBook(const QString& word) {
    static const QRegularExpression notEnglish(NOT_EN_WORD_REG);
    return !word.isEmpty() && !notEnglish.match(word).hasMatch();
}

QString compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return QString::fromStdString(Json::writeString(builder, value));
}
} // namespace

QueryOfflineInfo::QueryOfflineInfo(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    makeBridge();
}

MainPageWebView* QueryOfflineInfo::webView() {
    if (m_webView)
        return m_webView;
    // Both signals are connected before the view is handed out, so they are in place when
    // loadPageOnce() starts the first load.
    m_webView = new MainPageWebView(this);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    layout()->addWidget(m_webView);
    connect(m_webView, &MainPageWebView::javaScriptWindowObjectCleared, this, &QueryOfflineInfo::onBindToJs);
    connect(m_webView, &QWebView::loadFinished, this, &QueryOfflineInfo::onPageLoaded);
    return m_webView;
}

QueryOfflineInfo::~QueryOfflineInfo() {
    // The bridge is made without a parent, so nothing else in this class frees it. If a page
    // script has already deleted it, the QPointer holds null and the delete does nothing.
    delete m_bridge.data();
}

// Called by the constructor, and again by onBindToJs() when the bridge is gone. All the
// connections are made here, so a replacement bridge answers the page just as the first one did.
void QueryOfflineInfo::makeBridge() {
    m_bridge = new JavascriptBridgeBaseInfo();
    connect(m_bridge, &JavascriptBridgeBaseInfo::wordBookButton_clicked, this,
            &QueryOfflineInfo::onAddWordBook);
    connect(m_bridge, &JavascriptBridgeBaseInfo::defaultWordBookButton_clicked, this,
            &QueryOfflineInfo::onAddDefaultWordBook);
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_clicked, this,
            &QueryOfflineInfo::on_pronounceButton_clicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_hovered, this,
            &QueryOfflineInfo::on_pronounceButton_hovered);
    connect(m_bridge, &JavascriptBridgeBaseInfo::wordClicked, this, &QueryOfflineInfo::onWordClick);
    // The slot returns the JSON text, and only a direct call can hand a return value back to the
    // emitter; a queued call would drop it.
    connect(m_bridge, &JavascriptBridgeBaseInfo::getWordAndMeaningJsonText, this,
            &QueryOfflineInfo::getWordAndMeaningJson, Qt::DirectConnection);
}

void QueryOfflineInfo::loadPageOnce() {
    if (m_pageRequested)
        return;
    // This marks the request, not its end, so further words typed while the page is still loading
    // do not start the load again.
    m_pageRequested = true;
    webView()->load(kPageUrl);
}

// Until this gives true, refresh() does not touch the page. A word set in the meantime is not
// lost: its JSON waits in m_json, where the bridge can fetch it.
void QueryOfflineInfo::onPageLoaded(bool ok) {
    m_pageReady = ok;
}

// WebKit drops objects added to the script window when it clears that window for a new document,
// so the bridge has to be added again each time.
void QueryOfflineInfo::onBindToJs() {
    if (!m_bridge)
        makeBridge();
    m_bridge->buildBridge(QT_BRIDGE_NAME, webView());
}

void QueryOfflineInfo::setWordAndMeaning(const QString& word,
                                         const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    // Everything kept for the last word is emptied first. setWordAndMeaningJson() fills the
    // pronunciation members only when there is a symbol, so without this a speaker could play the
    // old word's sound.
    m_word = word;
    m_enPron.clear();
    m_enPronUrl.clear();
    m_enPronWav.clear();
    m_amPron.clear();
    m_amPronUrl.clear();
    m_amPronWav.clear();
    m_chPronUrl.clear();
    m_ttsPronUrl.clear();
    m_json.clear();
    const QString baseName = text(DICTIONARY_NAME_BASE_INFO);
    const QString british = text(QStringLiteral("offline_english_pron"));
    const QString american = text(QStringLiteral("offline_american_pron"));
    QSharedPointer<DictionaryModelBaseInfo> base;
    // The recordings are held in locals because the models may come in any order, and whether they
    // count is known only once the base entry has been found.
    QString britishWav, americanWav;
    for (const QSharedPointer<Dictionary>& model : dictionaries) {
        if (!model)
            continue;
        const QString name = model->dictionaryName();
        if (name == baseName) {
            // Models are recognised by their localised name, and the cast then checks the class: a
            // model with the right name but another type gives null and counts as no base entry.
            // If a name comes twice, the later model wins.
            base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(model);
        } else if (name == british || name == american) {
            const auto recording = qSharedPointerDynamicCast<DictionaryModelPronounciation>(model);
            if (recording)
                (name == british ? britishWav : americanWav) = recording->pronounciationPath_Wav();
        }
    }
    // Without an offline entry the page still changes: the last word's meanings would
    // otherwise stand under the new word.
    if (base && base->translateType() == DictionaryModelBaseInfo::TranslateOffline) {
        // These must be set before the JSON is built, since getProunuceJson() reads them from the
        // members.
        m_enPronWav = britishWav;
        m_amPronWav = americanWav;
        setWordAndMeaningJson(base);
    } else {
        setWordAndMeaningJson(QSharedPointer<DictionaryModelBaseInfo>());
    }
    // Comes last, because the page may ask for m_json during the refresh and must find it
    // complete.
    refresh();
}

void QueryOfflineInfo::refresh() {
    loadPageOnce();
    if (!m_pageReady)
        return;
    // A page script may have deleted the bridge; the page is never loaded again to bind a new one.
    if (!m_bridge)
        onBindToJs();
    m_bridge->refreshPage();
}

// Builds m_json from the first symbol only. A null base still gives a full object with the word's
// name, but with null for "parts" and "exchange". Without a symbol the pronunciation members stay
// as they are, so the caller must have cleared them.
void QueryOfflineInfo::setWordAndMeaningJson(QSharedPointer<DictionaryModelBaseInfo> base) {
    QSharedPointer<DictionarySubModelSymbol> symbol;
    if (base && !base->symbols().isEmpty())
        symbol = base->symbols().first();
    if (symbol) {
        m_enPron = symbol->pronounciationEn();
        m_enPronUrl = symbol->validPronounciationEnUrl();
        m_amPron = symbol->pronounciationAm();
        m_amPronUrl = symbol->validPronounciationAmUrl();
        m_chPronUrl = symbol->pronounciationChUrl();
        m_ttsPronUrl = symbol->pronounciationTtsUrl();
    }
    Json::Value root(Json::objectValue);
    root["word_name"] = jsonText(m_word);
    root["bCanAddWordBook"] = canAddWordBook(m_word) ? 1 : 0;
    root["symbols"] = getProunuceJson(symbol);
    root["parts"] = symbol ? getPartsJson(symbol->parts()) : Json::Value();
    root["exchange"] = getExchangeJson(base);
    m_json = compactText(root);
}

// The values come from the members, not from the symbol passed in, so those must be filled first.
// The British and American sound keys carry the recording paths, while the other two carry URLs.
Json::Value QueryOfflineInfo::getProunuceJson(QSharedPointer<DictionarySubModelSymbol>) {
    Json::Value symbols(Json::objectValue);
    symbols["ph_en"] = jsonText(m_enPron);
    symbols["ph_am"] = jsonText(m_amPron);
    symbols["ph_en_mp3"] = jsonText(m_enPronWav);
    symbols["ph_am_mp3"] = jsonText(m_amPronWav);
    symbols["ph_ch_mp3"] = jsonText(m_chPronUrl);
    symbols["ph_tts_mp3"] = jsonText(m_ttsPronUrl);
    return symbols;
}

// Gives null for no parts, else an array of objects. A part "n." with the meanings "book" and
// "volume" becomes {"part":"n.","meanings":["book; ","volume; "]}: each meaning carries its own
// separator, the last one too.
Json::Value QueryOfflineInfo::getPartsJson(const QVector<QSharedPointer<DictionarySubModelPart>>& parts) {
    if (parts.isEmpty())
        return Json::Value();
    Json::Value list(Json::arrayValue);
    for (const QSharedPointer<DictionarySubModelPart>& part : parts) {
        if (!part)
            continue;
        Json::Value entry(Json::objectValue);
        entry["part"] = jsonText(part->wordAttribute());
        Json::Value meanings(Json::arrayValue);
        for (const QString& meaning : part->meanings())
            meanings.append(jsonText(meaning + QStringLiteral("; ")));
        entry["meanings"] = meanings;
        list.append(entry);
    }
    return list;
}

// Only the first spelling of each form is used, and a form without one gets no key. For "go", with
// past "went" and ing "going", the object holds just those two keys. With no forms at all the
// result is null, not an empty object.
Json::Value QueryOfflineInfo::getExchangeJson(QSharedPointer<DictionaryModelBaseInfo> base) {
    if (!base)
        return Json::Value();
    const std::pair<const char*, QVector<QString>> forms[] = {{"done", base->done()},
                                                              {"plural", base->plural()},
                                                              {"past", base->past()},
                                                              {"ing", base->ing()},
                                                              {"third", base->third()}};
    Json::Value exchange(Json::objectValue);
    for (const auto& form : forms) {
        if (!form.second.isEmpty())
            exchange[form.first] = jsonText(form.second.first());
    }
    return exchange.empty() ? Json::Value() : exchange;
}

QString QueryOfflineInfo::getWordAndMeaningJson() {
    return m_json;
}

void QueryOfflineInfo::on_pronounceButton_clicked(QString num, QString strCtrlName) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    player->setCurrentPlayControl(webView());
    // A click on the speaker that is already playing means stop, so this is settled before the
    // name is replaced by the new speaker's.
    if (webView()->needStopPronounce(strCtrlName)) {
        player->stopPronounce();
        return;
    }
    webView()->setPlayAudioName(strCtrlName);
    if (num == QLatin1String("1"))
        player->pronounceWord(m_word, m_enPronUrl, m_enPronWav);
    else if (num == QLatin1String("2"))
        player->pronounceWord(m_word, m_amPronUrl, m_amPronWav);
    else if (num == QLatin1String("3") && !m_chPronUrl.isEmpty())
        player->pronounceWord(m_word, m_chPronUrl, QString());
    else if (num == QLatin1String("4"))
        player->pronounceWord(m_word, m_ttsPronUrl, QString());
}

// Hovering only ever starts a sound. Without this test, moving over the playing speaker would
// count as a second click and stop it.
void QueryOfflineInfo::on_pronounceButton_hovered(QString num, QString strCtrlName) {
    if (!webView()->needStopPronounce(strCtrlName))
        on_pronounceButton_clicked(num, strCtrlName);
}

// Told first, so that the online answer for the word is the one waited for; the search
// box's text and its back/next history stay as they are.
void QueryOfflineInfo::onWordClick(QString word) {
    emit wordLookedUp(word);
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
}

void QueryOfflineInfo::onAddWordBook(int, int) {}

void QueryOfflineInfo::onAddDefaultWordBook(int, int) {}
