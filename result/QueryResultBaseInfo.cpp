#include "result/QueryResultBaseInfo.h"

#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelAbbreviation.h"
#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCetPastPapers.h"
#include "dictionary/DictionaryModelDerivation.h"
#include "dictionary/DictionaryModelIndustry.h"
#include "dictionary/DictionaryModelNetwork.h"
#include "dictionary/DictionaryModelPhrases.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "dictionary/DictionaryModelSameAnalysises.h"
#include "dictionary/DictionaryModelSentences.h"
#include "dictionary/DictionaryModelSlang.h"
#include "dictionary/DictionaryModelStemsAffixes.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "dictionary/SearchUrlModel.h"
#include "foundation/AudioPlayer.h"
#include "foundation/GlobalVariables.h"
#include "foundation/HtmlEscape.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "foundation/WebLink.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/ResultZoom.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultBaseInfo.h"

#include <QHash>
#include <QWebFrame>
#include <QWebPage>

namespace {
const QString kTemplateFolder = QStringLiteral(":/queryresult/template/");
const QString kFrameTemplate = QStringLiteral("queryresult_full_baseinfopage_1_nav_v2.template");
const QString kBaseInfoTemplate = QStringLiteral("queryresult_baseinfo_v2.template");
const QString kPronounceTemplate = QStringLiteral("queryresult_pronounce.template");
const QString kErrTemplate = QStringLiteral("queryresult_err.template");

const QString kErrWordMark = QStringLiteral("<!--ErrWord-->");
const QString kGreyBar = QStringLiteral("<span style=\"font-family: Arial;color:#959595\">|</span>");
const QString kHeadWordBreak = QStringLiteral("-<br/>");
constexpr int kMaxHeadWordBreaks = 9;
constexpr int kStars = 5;
// Filling a template costs time in proportion to the page for every entry, so an answer
// with endless lists would never finish rendering. No dictionary has this many.
constexpr int kMaxShownParts = 20;
constexpr int kMaxShownMeanings = 60;
constexpr int kMaxShownErrWords = 20;

QString text(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

QSharedPointer<TemplateEngine> loadTemplate(const QString& file) {
    auto engine = QSharedPointer<TemplateEngine>::create();
    return engine->initWithTemplateFile(kTemplateFolder + file) ? engine : QSharedPointer<TemplateEngine>();
}

// One copy of a block with one slot of the same name filled.
void appendFilled(TemplateEngine& engine, const QString& block, const QString& value) {
    engine.appendBlock(block);
    engine.replace(block, value);
}

// One more entry of a frame list (the navigation or the articles): a copy of the list's
// block holding only the chosen one of its inner blocks, whose slots are then filled in
// order, so the page's own HTML, filled last, is never searched for slots.
void appendEntry(TemplateEngine& frame, const QString& list, const QString& chosen,
                 const QStringList& innerBlocks, const QList<QPair<QString, QString>>& fills) {
    frame.appendBlock(list);
    frame.appendBlock(chosen);
    for (const QString& inner : innerBlocks)
        frame.cleanBlockInserationMark(inner);
    for (const auto& fill : fills)
        frame.replace(fill.first, fill.second);
}

const QString kNavList = QStringLiteral("singleli");
const QString kArticleList = QStringLiteral("tabcontent");
const QStringList kNavBlocks{QStringLiteral("navEntry"), QStringLiteral("tabEntry")};
const QStringList kArticleBlocks{QStringLiteral("baseArticle"), QStringLiteral("sectionArticle"),
                                 QStringLiteral("tabArticle")};

// Where the head word breaks: after every `width` characters, at most nine times. A break
// never splits a surrogate pair, which would show as two replacement characters.
QStringList fixedWidthPieces(const QString& text, int width) {
    QStringList pieces;
    int from = 0;
    for (int k = 1; qint64(width) * k < text.size() && k <= kMaxHeadWordBreaks; ++k) {
        int at = qMax(from, width * k);
        if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
            ++at;
        pieces.append(text.mid(from, at - from));
        from = at;
    }
    pieces.append(text.mid(from));
    return pieces;
}

// One accent of the pronunciation row: label, bracketed phonetic text and speaker. An
// offline WAV alone is enough for the entry and its speaker.
void appendAccent(TemplateEngine& engine, const QString& block, bool valid, const QString& phonetic,
                  const QString& url, const QString& wavPath, int& length) {
    if (!valid && wavPath.isEmpty())
        return;
    engine.appendBlock(block);
    if (!phonetic.isEmpty()) {
        engine.appendBlock(block + QLatin1String("Yinbiao"));
        engine.replace(block, HtmlEscape::text(phonetic));
        engine.cleanBlockInserationMark(block + QLatin1String("Yinbiao"));
        length += phonetic.size();
    }
    if (!url.isEmpty() || !wavPath.isEmpty()) {
        engine.appendBlock(block + QLatin1String("Speaker"));
        engine.cleanBlockInserationMark(block + QLatin1String("Speaker"));
    }
    engine.cleanBlockInserationMark(block);
}

QString offlineWavPath(const QSharedPointer<Dictionary>& model) {
    const auto pronounciation = qSharedPointerDynamicCast<DictionaryModelPronounciation>(model);
    return pronounciation ? pronounciation->pronounciationPath_Wav() : QString();
}

// The parts this page shows, by the string-table key of their title.
using SectionRender = bool (*)(QueryResultBaseInfo& page, const QString& word,
                               const QSharedPointer<Dictionary>& model, QString& html);

template <class Model, QString (QueryResultBaseInfo::*render)(const QString&, QSharedPointer<Model>)>
bool renderAs(QueryResultBaseInfo& page, const QString& word, const QSharedPointer<Dictionary>& model,
              QString& html) {
    const QSharedPointer<Model> typed = qSharedPointerDynamicCast<Model>(model);
    if (!typed)
        return false;
    html = (page.*render)(word, typed);
    return true;
}

template <bool isCetFour>
bool renderCet(QueryResultBaseInfo& page, const QString& word, const QSharedPointer<Dictionary>& model,
               QString& html) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelCetPastPapers>(model);
    if (!typed)
        return false;
    html = page.setCetPastPapers(word, typed, isCetFour);
    return true;
}

// An abbreviation model without entries gets neither entry nor section.
bool renderAbbreviation(QueryResultBaseInfo& page, const QString& word,
                        const QSharedPointer<Dictionary>& model, QString& html) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelAbbreviation>(model);
    if (!typed || typed->meaning().isEmpty())
        return false;
    html = page.setAbbreviationPage(word, typed);
    return true;
}

const struct {
    const char* key;
    SectionRender render;
} kSections[] = {
    {"dictionary_name_base_info", &renderAs<DictionaryModelBaseInfo, &QueryResultBaseInfo::setBaseInfoPage>},
    {"dictionary_name_sentences", &renderAs<DictionaryModelSentences, &QueryResultBaseInfo::setSentencePage>},
    {"dictionary_name_cetfour", &renderCet<true>},
    {"dictionary_name_cetsix", &renderCet<false>},
    {"dictionary_name_stems_affixes",
     &renderAs<DictionaryModelStemsAffixes, &QueryResultBaseInfo::setStemsAffixesPage>},
    {"dictionary_name_phrases", &renderAs<DictionaryModelPhrases, &QueryResultBaseInfo::setPhrasesPage>},
    {"dictionary_name_antonym", &renderAs<DictionaryModelAntonyms, &QueryResultBaseInfo::setAntonym>},
    {"dictionary_name_synonym", &renderAs<DictionaryModelSynonyms, &QueryResultBaseInfo::setSynonym>},
    {"dictionary_name_same_analysis",
     &renderAs<DictionaryModelSameAnalysises, &QueryResultBaseInfo::setSameAnalysisesPage>},
    {"dictionary_name_abbreviations", &renderAbbreviation},
    {"dictionary_name_industry", &renderAs<DictionaryModelIndustry, &QueryResultBaseInfo::setIndustryPage>},
    {"dictionary_name_slang", &renderAs<DictionaryModelSlang, &QueryResultBaseInfo::setSlangPage>},
    {"dictionary_name_network", &renderAs<DictionaryModelNetwork, &QueryResultBaseInfo::setNetworkPage>},
    {"dictionary_name_derivation",
     &renderAs<DictionaryModelDerivation, &QueryResultBaseInfo::setDerivationPage>},
};

// The renderers by the title of their kind, looked up once per rendering; the first row of
// a title decides.
QHash<QString, SectionRender> renderersByTitle() {
    QHash<QString, SectionRender> renderers;
    for (const auto& section : kSections) {
        const QString title = text(QLatin1String(section.key));
        if (!renderers.contains(title))
            renderers.insert(title, section.render);
    }
    return renderers;
}

// The word forms in the order shown, with their labels; all but the past participle
// are key words of the sections.
const struct {
    QVector<QString> (DictionaryModelBaseInfo::*list)() const;
    const char* label;
    bool keyWord;
} kWordForms[] = {
    {&DictionaryModelBaseInfo::done, "done", false},  {&DictionaryModelBaseInfo::plural, "plural", true},
    {&DictionaryModelBaseInfo::past, "past", true},   {&DictionaryModelBaseInfo::ing, "ing", true},
    {&DictionaryModelBaseInfo::third, "third", true},
};
} // namespace

QueryResultBaseInfo::QueryResultBaseInfo(QWidget* parent)
    : QWidget(parent), ui(new Ui::QueryResultBaseInfoClass) {
    ui->setupUi(this);
    m_difficulties = {
        Difficulty(QStringLiteral("2"), QStringLiteral("CET4 | ")),
        Difficulty(QStringLiteral("1"), QStringLiteral("CET6 | ")),
        Difficulty(QStringLiteral("0"), QStringLiteral("%1 | ").arg(text(QStringLiteral("postgraduate")))),
        Difficulty(QStringLiteral("5"), QStringLiteral("IELTS | ")),
        Difficulty(QStringLiteral("4"), QStringLiteral("TOEFL | ")),
        Difficulty(QStringLiteral("3"), QStringLiteral("GRE | "))};
    makeBridge();
    buildJsBridge();
    connect(ui->webView->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &QueryResultBaseInfo::webView_javascriptWindowObjectCleared);
    connect(this, &QueryResultBaseInfo::openSearchWordUrl, SearchUrlModel::getInstance(),
            &SearchUrlModel::fetchWordSearchUrl);
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    connect(player, &AudioPlayer::beginPlayAudio, ui->webView, &MainPageWebView::setPlayStyleSheet);
    connect(player, &AudioPlayer::stopLastPlayAudio, ui->webView, &MainPageWebView::setPlayStyleSheet);
    connect(ui->webView, &QWebView::linkClicked, this, &QueryResultBaseInfo::linkClickedSlot);
    ui->webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

QueryResultBaseInfo::~QueryResultBaseInfo() {
    delete m_bridge;
}

MainPageWebView* QueryResultBaseInfo::webView() const {
    return ui->webView;
}

JavascriptBridgeBaseInfo* QueryResultBaseInfo::bridge() const {
    return m_bridge;
}

// Page scripts may delete the bridge; the next page gets a new one.
void QueryResultBaseInfo::makeBridge() {
    m_bridge = new JavascriptBridgeBaseInfo();
    connect(m_bridge, &JavascriptBridgeBaseInfo::searchWordInRerir_clicked, this,
            &QueryResultBaseInfo::onSearchWordOnlineClicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_clicked, this,
            &QueryResultBaseInfo::pronounceButtonClicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::sentenceButton_clicked, this,
            &QueryResultBaseInfo::sentenceButtonClicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::pronounceButton_hovered, this,
            &QueryResultBaseInfo::pronounceButtonHovered);
    connect(m_bridge, &JavascriptBridgeBaseInfo::sentenceButton_hovered, this,
            &QueryResultBaseInfo::sentenceButtonHovered);
    connect(m_bridge, &JavascriptBridgeBaseInfo::wordClicked, this, &QueryResultBaseInfo::wordClicked);
    connect(m_bridge, &JavascriptBridgeBaseInfo::backToHome, this, &QueryResultBaseInfo::backToHomeClicked);
}

void QueryResultBaseInfo::buildJsBridge() {
    if (!m_bridge)
        makeBridge();
    QWebPage* page = ui->webView ? ui->webView->page() : nullptr;
    if (page && page->mainFrame())
        m_bridge->buildBridge(QT_BRIDGE_NAME, page->mainFrame(), ui->webView);
}

void QueryResultBaseInfo::webView_javascriptWindowObjectCleared() {
    buildJsBridge();
}

void QueryResultBaseInfo::setWordAndMeaning(const QString& word,
                                            const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    m_word = word;
    m_dictionaries = dictionaries;
    const QSharedPointer<TemplateEngine> frame = loadTemplate(kFrameTemplate);
    if (!frame)
        return;
    takeOfflineWavPaths(dictionaries);
    const QHash<QString, SectionRender> renderers = renderersByTitle();
    const QString baseTitle = text(DICTIONARY_NAME_BASE_INFO);
    int counter = 0;
    for (const QSharedPointer<Dictionary>& model : dictionaries) {
        if (!model)
            continue;
        const QString name = model->dictionaryName();
        const SectionRender render = renderers.value(name);
        QString html;
        // A kind without a renderer here, or a model of another class, leaves no trace.
        if (!render || !render(*this, m_word, model, html))
            continue;
        const bool base = name == baseTitle;
        setExtendContent(name, base ? -1 : counter, frame, html);
        if (!base)
            ++counter;
    }
    frame->cleanBlockInserationMark(QStringLiteral("singleli"));
    frame->cleanBlockInserationMark(QStringLiteral("tabcontent"));
    ui->webView->setZoomFactor(GetZoomFactor());
    QString html = frame->result();
    if (!m_errListHtml.isEmpty())
        html.replace(kErrWordMark, m_errListHtml);
    ui->webView->setHtml(html, QUrl());
}

void QueryResultBaseInfo::fontSizeChangedRefresh() {
    const QString word = m_word;
    const QVector<QSharedPointer<Dictionary>> dictionaries = m_dictionaries;
    setWordAndMeaning(word, dictionaries);
}

void QueryResultBaseInfo::takeOfflineWavPaths(const QVector<QSharedPointer<Dictionary>>& dictionaries) {
    const QString british = text(QStringLiteral("offline_english_pron"));
    const QString american = text(QStringLiteral("offline_american_pron"));
    for (const QSharedPointer<Dictionary>& model : dictionaries) {
        const QString name = model ? model->dictionaryName() : QString();
        if (name.isEmpty())
            continue;
        if (name == british)
            m_enPronWav = offlineWavPath(model);
        else if (name == american)
            m_amPronWav = offlineWavPath(model);
    }
}

void QueryResultBaseInfo::setExtendContent(QString title, int index, QSharedPointer<TemplateEngine> frame,
                                           QString html) {
    setNavContent(title, index, frame, html);
}

void QueryResultBaseInfo::setNavContent(QString title, int index, QSharedPointer<TemplateEngine> frame,
                                        QString html) {
    const QString shownTitle = HtmlEscape::text(title);
    appendEntry(*frame, kNavList, QStringLiteral("navEntry"), kNavBlocks,
                {{QStringLiteral("navClass"), index == -1 ? QStringLiteral("class='current'") : QString()},
                 {QStringLiteral("navTitle"), shownTitle}});
    if (index < 0)
        appendEntry(*frame, kArticleList, QStringLiteral("baseArticle"), kArticleBlocks,
                    {{QStringLiteral("baseHtml"), html}});
    else
        appendEntry(*frame, kArticleList, QStringLiteral("sectionArticle"), kArticleBlocks,
                    {{QStringLiteral("sectionTitle"), shownTitle}, {QStringLiteral("sectionHtml"), html}});
}

void QueryResultBaseInfo::setTabContent(QString title, int index, QSharedPointer<TemplateEngine> frame,
                                        QString html) {
    const QString number = QString::number(index);
    appendEntry(
        *frame, kNavList, QStringLiteral("tabEntry"), kNavBlocks,
        {{QStringLiteral("tabClass"), index == 0 ? QStringLiteral("active") : QStringLiteral("normal")},
         {QStringLiteral("tabIndex"), number},
         {QStringLiteral("tabTitle"), HtmlEscape::text(title)}});
    appendEntry(*frame, kArticleList, QStringLiteral("tabArticle"), kArticleBlocks,
                {{QStringLiteral("tabIndex"), number},
                 {QStringLiteral("tabHidden"), index == 0 ? QString() : QStringLiteral("class=\"none\"")},
                 {QStringLiteral("tabHtml"), html}});
}

void QueryResultBaseInfo::resetPronData() {
    for (QString* field : {&m_enPron, &m_enPronUrl, &m_enPronWav, &m_amPron, &m_amPronUrl, &m_amPronWav,
                           &m_chPronUrl, &m_ttsPronUrl})
        *field = QString();
}

QString QueryResultBaseInfo::wordAddedToWordbook() const {
    return m_bLowerWord ? m_word.toLower() : m_word;
}

QString QueryResultBaseInfo::setBaseInfoPage(const QString& word,
                                             QSharedPointer<DictionaryModelBaseInfo> model) {
    m_keyWords.clear();
    m_keyWords.insert(word);
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kBaseInfoTemplate);
    if (!engine || !model)
        return QString();
    const int type = model->translateType();
    if (type == DictionaryModelBaseInfo::TranslateOnlineWord ||
        type == DictionaryModelBaseInfo::TranslateMachine) {
        engine->appendBlock(QStringLiteral("search_network_button"));
        engine->replace(QStringLiteral("search_word"), HtmlEscape::jsStringInAttribute(word));
        engine->replace(QStringLiteral("rerir_search"), QStringLiteral("rerir_search0"));
        engine->cleanBlockInserationMark(QStringLiteral("search_network_button"));
    }
    if (type == DictionaryModelBaseInfo::TranslateMachine) {
        // A translation has no offered words; the list of the word shown before must not stay.
        m_errListHtml.clear();
        appendMachineTranslation(*engine, word, model->translateResult());
        return engine->result();
    }
    m_bLowerWord = model->useLowerWord();
    const auto symbols = model->symbols();
    const QSharedPointer<DictionarySubModelSymbol> symbol = symbols.isEmpty() ? nullptr : symbols.first();
    const QString headWord = wordAddedToWordbook();
    const int width = int(30.0 / GetZoomFactor());
    appendHeadWord(*engine, headWord, width);
    appendExamTags(*engine, model->difficulty(), headWord.size(), width);
    appendStars(*engine, model->frequence());
    appendPronunciation(*engine, symbol, headWord);
    const bool chinese = Utilities::getSharedUtilities()->containsChinese(m_word);
    const QString history =
        appendMeanings(*engine, symbol ? symbol->parts() : DictionaryModelBaseInfo::Parts(), chinese);
    recordQueryHistory(word.trimmed(), history);
    emit signalRefreshMiniHistoryList();
    appendWordForms(*engine, *model);
    setErrPage(model->errWords());
    return engine->result();
}

void QueryResultBaseInfo::appendMachineTranslation(TemplateEngine& engine, const QString& word,
                                                   const QString& translation) {
    appendFilled(engine, QStringLiteral("baseword"), HtmlEscape::text(word));
    engine.cleanBlockInserationMark(QStringLiteral("baseword"));
    engine.appendBlock(QStringLiteral("attribute"));
    appendFilled(engine, QStringLiteral("meaning"), HtmlEscape::text(translation));
    engine.cleanBlockInserationMark(QStringLiteral("meaning"));
    engine.appendBlock(QStringLiteral("from_partner"));
    engine.cleanBlockInserationMark(QStringLiteral("from_partner"));
    engine.cleanBlockInserationMark(QStringLiteral("attribute"));
}

// The breaks go into the raw word; each piece is escaped on its own.
void QueryResultBaseInfo::appendHeadWord(TemplateEngine& engine, const QString& headWord, int width) {
    QStringList pieces = fixedWidthPieces(headWord, width);
    for (QString& piece : pieces)
        piece = HtmlEscape::text(piece);
    appendFilled(engine, QStringLiteral("baseword"), pieces.join(kHeadWordBreak));
    engine.cleanBlockInserationMark(QStringLiteral("baseword"));
}

QString QueryResultBaseInfo::getFixOneLineWidthString(const QString& text, const QString& separator,
                                                      int width) {
    return fixedWidthPieces(text, width).join(separator);
}

// The exam tags in table order, a line break in front of a tag that would pass the line.
void QueryResultBaseInfo::appendExamTags(TemplateEngine& engine, const QString& tags, int headLength,
                                         int width) {
    int column = width > 0 ? headLength % width : headLength;
    const int limit = int(60.0 / GetZoomFactor());
    QString line;
    for (const Difficulty& row : m_difficulties) {
        if (!tags.contains(row.key()))
            continue;
        if (column + row.value().size() > limit) {
            line += QLatin1String("<br/>");
            column = 0;
        }
        line += HtmlEscape::text(row.value());
        column += row.value().size();
    }
    line.chop(2);
    line.replace(QLatin1Char('|'), kGreyBar);
    appendFilled(engine, QStringLiteral("diffculty"), line);
    engine.cleanBlockInserationMark(QStringLiteral("diffculty"));
}

void QueryResultBaseInfo::appendStars(TemplateEngine& engine, int frequence) {
    const int used = qBound(0, frequence, kStars);
    for (int i = 0; i < used; ++i)
        engine.appendBlock(QStringLiteral("stars_grade_used"));
    for (int i = used; i < kStars; ++i)
        engine.appendBlock(QStringLiteral("stars_grade_unused"));
}

void QueryResultBaseInfo::appendPronunciation(TemplateEngine& engine,
                                              const QSharedPointer<DictionarySubModelSymbol>& symbol,
                                              const QString& headWord) {
    m_enPron = symbol ? symbol->pronounciationEn() : QString();
    m_enPronUrl = symbol ? symbol->validPronounciationEnUrl() : QString();
    m_amPron = symbol ? symbol->pronounciationAm() : QString();
    m_amPronUrl = symbol ? symbol->validPronounciationAmUrl() : QString();
    m_chPronUrl = symbol ? symbol->pronounciationChUrl() : QString();
    m_ttsPronUrl = symbol ? symbol->pronounciationTtsUrl() : QString();
    engine.replace(QStringLiteral("pronounce"),
                   symbol ? getProunuceResult(symbol.data(), headWord, m_enPronWav, m_amPronWav) : QString());
}

// Meanings by part of speech; returns the text the history records for them. English
// meanings of a Chinese word are links that look the English word up.
QString QueryResultBaseInfo::appendMeanings(TemplateEngine& engine,
                                            const QVector<QSharedPointer<DictionarySubModelPart>>& parts,
                                            bool chinese) {
    QString history;
    for (const QSharedPointer<DictionarySubModelPart>& part : parts.mid(0, kMaxShownParts)) {
        if (!part)
            continue;
        engine.appendBlock(QStringLiteral("attribute"));
        const QString label = part->wordAttribute();
        if (!label.isEmpty()) {
            appendFilled(engine, QStringLiteral("part_of_speech"), HtmlEscape::text(label));
            engine.cleanBlockInserationMark(QStringLiteral("part_of_speech"));
        }
        history += label;
        const QVector<QString> meanings = part->meanings().mid(0, kMaxShownMeanings);
        for (int i = 0; i < meanings.size(); ++i) {
            QString meaning = meanings.at(i);
            if (!chinese) {
                appendFilled(engine, QStringLiteral("meaning"), HtmlEscape::text(meaning + QLatin1Char(';')));
                history += meaning + QLatin1Char(';');
                continue;
            }
            history += meaning;
            engine.appendBlock(QStringLiteral("englishmeaning"));
            const QString prefix = Utilities::getSharedUtilities()->stripPrefix(meaning);
            engine.replace(QStringLiteral("englishmeaning_prefix"), HtmlEscape::text(prefix));
            engine.replace(QStringLiteral("englishmeaningQuery"), HtmlEscape::jsStringInAttribute(meaning));
            if (i != meanings.size() - 1)
                meaning += QLatin1Char(';');
            engine.replace(QStringLiteral("englishmeaning"), HtmlEscape::text(meaning));
        }
        engine.cleanBlockInserationMark(chinese ? QStringLiteral("englishmeaning")
                                                : QStringLiteral("meaning"));
    }
    engine.cleanBlockInserationMark(QStringLiteral("attribute"));
    return history;
}

void QueryResultBaseInfo::appendWordForms(TemplateEngine& engine, const DictionaryModelBaseInfo& model) {
    bool first = true;
    for (const auto& form : kWordForms) {
        const QVector<QString> list = (model.*form.list)();
        if (list.isEmpty())
            continue;
        if (first)
            engine.appendBlock(QStringLiteral("distortion"));
        first = false;
        appendFilled(engine, QStringLiteral("morphology"), HtmlEscape::text(text(QLatin1String(form.label))));
        appendFilled(engine, QStringLiteral("word"), HtmlEscape::text(list.first()));
        engine.cleanBlockInserationMark(QStringLiteral("word"));
        if (form.keyWord)
            m_keyWords.insert(list.first());
    }
}

void QueryResultBaseInfo::setErrPage(const QVector<QSharedPointer<DictionarySubModelErrWord>>& errWords) {
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kErrTemplate);
    if (!engine)
        return;
    for (const QSharedPointer<DictionarySubModelErrWord>& entry : errWords.mid(0, kMaxShownErrWords)) {
        if (!entry)
            continue;
        appendFilled(*engine, QStringLiteral("baseword"), HtmlEscape::text(entry->wordName()));
        engine->appendBlock(QStringLiteral("attribute"));
        if (!entry->wordAttribute().isEmpty()) {
            appendFilled(*engine, QStringLiteral("part_of_speech"), HtmlEscape::text(entry->wordAttribute()));
            engine->cleanBlockInserationMark(QStringLiteral("part_of_speech"));
        }
        for (const QString& meaning : entry->meanings().mid(0, kMaxShownMeanings))
            appendFilled(*engine, QStringLiteral("meaning"), HtmlEscape::text(meaning + QLatin1Char(';')));
        engine->cleanBlockInserationMark(QStringLiteral("meaning"));
        engine->cleanBlockInserationMark(QStringLiteral("attribute"));
    }
    engine->cleanBlockInserationMark(QStringLiteral("baseword"));
    m_errListHtml = engine->result();
}

QString QueryResultBaseInfo::getProunuceResult(DictionarySubModelSymbol* symbol, const QString&,
                                               const QString& enWavPath, const QString& amWavPath) {
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kPronounceTemplate);
    if (!engine || !symbol)
        return QString();
    int length = 0;
    appendAccent(*engine, QStringLiteral("EnPron"), symbol->isEnPronValid(), symbol->pronounciationEn(),
                 symbol->validPronounciationEnUrl(), enWavPath, length);
    appendAccent(*engine, QStringLiteral("AmPron"), symbol->isAmPronValid(), symbol->pronounciationAm(),
                 symbol->validPronounciationAmUrl(), amWavPath, length);
    if (length > 60)
        engine->replace(QStringLiteral("EnPronBrAmPron"), QStringLiteral("<br/>"));
    if (symbol->isChPronValid()) {
        appendFilled(*engine, QStringLiteral("ChPron"), HtmlEscape::text(symbol->pronounciationCh()));
        if (!symbol->pronounciationChUrl().isEmpty()) {
            engine->appendBlock(QStringLiteral("ChPronSpeaker"));
            engine->cleanBlockInserationMark(QStringLiteral("ChPronSpeaker"));
        }
        engine->cleanBlockInserationMark(QStringLiteral("ChPron"));
    }
    if (symbol->isOtherPronValid()) {
        engine->appendBlock(QStringLiteral("OtherPron"));
        if (!symbol->pronounciationOther().isEmpty()) {
            engine->appendBlock(QStringLiteral("OtherYinbiao"));
            engine->replace(QStringLiteral("OtherPron"), HtmlEscape::text(symbol->pronounciationOther()));
            engine->cleanBlockInserationMark(QStringLiteral("OtherYinbiao"));
        }
        if (!symbol->pronounciationTtsUrl().isEmpty()) {
            engine->appendBlock(QStringLiteral("OtherPronSpeaker"));
            engine->cleanBlockInserationMark(QStringLiteral("OtherPronSpeaker"));
        }
        engine->cleanBlockInserationMark(QStringLiteral("OtherPron"));
    }
    return engine->result();
}

// The section renderers of the further dictionary kinds come with their templates; until
// then each section shows its title only.
QString QueryResultBaseInfo::setSentencePage(const QString&, QSharedPointer<DictionaryModelSentences>) {
    return QString();
}

QString QueryResultBaseInfo::setCetPastPapers(const QString&, QSharedPointer<DictionaryModelCetPastPapers>,
                                              bool) {
    return QString();
}

QString QueryResultBaseInfo::setPhrasesPage(const QString&, QSharedPointer<DictionaryModelPhrases>) {
    return QString();
}

QString QueryResultBaseInfo::setSlangPage(const QString&, QSharedPointer<DictionaryModelSlang>) {
    return QString();
}

QString QueryResultBaseInfo::setStemsAffixesPage(const QString&,
                                                 QSharedPointer<DictionaryModelStemsAffixes>) {
    return QString();
}

QString QueryResultBaseInfo::setAntonym(const QString&, QSharedPointer<DictionaryModelAntonyms>) {
    return QString();
}

QString QueryResultBaseInfo::setSynonym(const QString&, QSharedPointer<DictionaryModelSynonyms>) {
    return QString();
}

QString QueryResultBaseInfo::setSameAnalysisesPage(const QString&,
                                                   QSharedPointer<DictionaryModelSameAnalysises>) {
    return QString();
}

QString QueryResultBaseInfo::setDerivationPage(const QString&, QSharedPointer<DictionaryModelDerivation>) {
    return QString();
}

QString QueryResultBaseInfo::setAbbreviationPage(const QString&,
                                                 QSharedPointer<DictionaryModelAbbreviation>) {
    return QString();
}

QString QueryResultBaseInfo::setIndustryPage(const QString&, QSharedPointer<DictionaryModelIndustry>) {
    return QString();
}

QString QueryResultBaseInfo::setNetworkPage(const QString&, QSharedPointer<DictionaryModelNetwork>) {
    return QString();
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
    ui->webView->setPlayAudioName(strCtrlName);
    return true;
}

void QueryResultBaseInfo::pronounceButtonClicked(QString num, QString strCtrlName) {
    if (takeSpeaker(strCtrlName))
        playByNumber(num);
}

void QueryResultBaseInfo::playByNumber(const QString& num) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    if (num == QLatin1String("1"))
        player->pronounceWord(m_word, m_enPronUrl, m_enPronWav);
    else if (num == QLatin1String("2"))
        player->pronounceWord(m_word, m_amPronUrl, m_amPronWav);
    else if (num == QLatin1String("3"))
        player->pronounceWord(m_word, m_chPronUrl, QString());
    else if (num == QLatin1String("4"))
        player->pronounceWord(m_word, m_ttsPronUrl, QString());
}

// The sound URL comes from the page: only a web address is played.
void QueryResultBaseInfo::sentenceButtonClicked(QString strAudio, QString strCtrlName) {
    if (WebLink::isWebUrl(QUrl(strAudio)) && takeSpeaker(strCtrlName))
        AudioPlayer::getSharedPlayer()->pronounceByUrlOrOffline(strAudio, QString(), QString());
}

void QueryResultBaseInfo::pronounceButtonHovered(QString num, QString strCtrlName) {
    if (!ui->webView->needStopPronounce(strCtrlName))
        pronounceButtonClicked(num, strCtrlName);
}

void QueryResultBaseInfo::sentenceButtonHovered(QString strAudio, QString strCtrlName) {
    if (!ui->webView->needStopPronounce(strCtrlName))
        sentenceButtonClicked(strAudio, strCtrlName);
}

void QueryResultBaseInfo::wordClicked(QString word) {
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
    showWordInSearchBox(word);
}

void QueryResultBaseInfo::backToHomeClicked() {
    clearSearchBox();
}

void QueryResultBaseInfo::linkClickedSlot(const QUrl& url) {
    WebLink::open(url);
}

void QueryResultBaseInfo::onSearchWordOnlineClicked(QString word) {
    emit openSearchWordUrl(word);
}

// The word moves to the newest place, with the latest meaning.
void QueryResultBaseInfo::recordQueryHistory(const QString& word, const QString& meaning) {
    QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
    history->deleteQueryHistory(word, meaning);
    history->insertInToDataBase(word, meaning);
}

// The clicked word enters the search box's history, without being typed again.
void QueryResultBaseInfo::showWordInSearchBox(const QString& word) {
    emit wordChosen(word);
}

void QueryResultBaseInfo::clearSearchBox() {
    emit backToHome();
}
