/*
 * Renders a word's Collins entries into a web page and plays the example sentences in it.
 * showResult() checks the model's type, and setWordAndMeaning() fills a template entry by entry,
 * each with its senses, examples and phrases, before it shows the finished page. One Budget runs
 * through all the entries, so the limits hold for the page as a whole and not for each entry.
 * Clicks and hovers on sentence speakers come back through the bridge to the two slots at the end.
 */
#include "result/QueryResultCollins.h"

#include "dictionary/DictionaryModelCollins.h"
#include "foundation/AudioPlayer.h"
#include "foundation/HtmlEscape.h"
#include "foundation/HtmlSanitizer.h"
#include "foundation/WebLink.h"
#include "result/CircledNumber.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/KeyWordHighlight.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultCollins.h"

namespace {
const QString kTemplate = QStringLiteral(":/queryresult/template/queryresult_collins_v2.template");
const QString kHighlight = QStringLiteral("<span class = \"high_light_word\">%1</span>");
// Circled numbers are used for indexes 0 to 19; senseNumber() writes later ones as plain digits.
constexpr int kCircledNumbers = 20;
// Filling a template costs time in proportion to the page for every slot, so endless
// lists would never finish rendering: a page shows at most this much, which no entry needs.
constexpr int kMaxShownEntries = 26; // lettered A to Z
constexpr int kMaxShownExamples = 240;

// A count above the size gives the whole list. The clamp matters because mid() takes a negative
// length as "to the end", which would turn an overspent limit into no limit at all.
template <class List> List firstOf(const List& list, int count) {
    return list.mid(0, qMax(0, count));
}

void appendExample(TemplateEngine& engine, const DictionarySubModelCollinsExample& example,
                   const QString& word, int& buttons) {
    engine.appendBlock(QStringLiteral("sentence"));
    engine.replace(QStringLiteral("entry_example_ex"), QueryResultCollins::highlighted(example.ex(), word));
    // The counter is the caller's and is never reset within a page, so speaker names stay unique:
    // after sentenceBtn5 comes sentenceBtn6, even in another entry. The stop test goes by these
    // names. The same counter serves as the number of examples shown so far.
    engine.replace(QStringLiteral("button_name"), QStringLiteral("sentenceBtn%1").arg(buttons++));
    // This value lands in a script string inside an HTML attribute, so it needs escaping for both,
    // unlike the texts around it.
    engine.replace(QStringLiteral("tts_mp3"), HtmlEscape::jsStringInAttribute(example.pronounciationurl()));
    engine.replace(QStringLiteral("entry_example_tran"), HtmlSanitizer::allowListed(example.tran()));
}
} // namespace

QueryResultCollins::QueryResultCollins(QWidget* parent)
    : QueryResultTab(parent), ui(new Ui::QueryResultCollinsClass) {
    ui->setupUi(this);
    setUpView(ui->webView);
}

QueryResultCollins::~QueryResultCollins() = default;

JavascriptBridgeBaseInfo* QueryResultCollins::bridge() const {
    return qobject_cast<JavascriptBridgeBaseInfo*>(currentBridge());
}

QObject* QueryResultCollins::makeBridge() {
    auto* made = new JavascriptBridgeBaseInfo();
    connect(made, &JavascriptBridgeBaseInfo::backToHome, this, &QueryResultTab::backToHomeClicked);
    connect(made, &JavascriptBridgeBaseInfo::sentenceButton_hovered, this,
            &QueryResultCollins::sentenceButtonHovered);
    connect(made, &JavascriptBridgeBaseInfo::sentenceButton_clicked, this,
            &QueryResultCollins::sentenceButtonClicked);
    return made;
}

// A null model or one of another class is ignored, and the page on show stays.
void QueryResultCollins::showResult(const QString& word, const QSharedPointer<Dictionary>& model) {
    if (const auto typed = qSharedPointerDynamicCast<DictionaryModelCollins>(model))
        setWordAndMeaning(word, typed);
}

void QueryResultCollins::setWordAndMeaning(const QString& word,
                                           QSharedPointer<DictionaryModelCollins> model) {
    // Stored before rendering, because appendEntry() takes the word to highlight from here.
    m_word = word;
    m_model = model;
    auto engine = QSharedPointer<TemplateEngine>::create();
    // If the template can't be loaded, the old page stays and m_renderings does not change.
    if (!engine->initWithTemplateFile(kTemplate))
        return;
    Budget budget;
    // A null model still goes on to render, with no entries, so the last word's page is replaced.
    const auto entries =
        model ? firstOf(model->Collins(), kMaxShownEntries) : DictionaryModelCollins::Items();
    for (int i = 0; i < entries.size(); ++i) {
        // The position in the list is passed on, not a count of shown entries. If the second of
        // three is null, the other two are lettered A and C.
        if (entries.at(i))
            appendEntry(*engine, *entries.at(i), i, budget);
    }
    engine->cleanBlockInserationMark(QStringLiteral("attribute"));
    showPage(engine->result());
    ++m_renderings;
}

// Blocks are filled from the outside in: entry, sense, then sentence. The mark of an inner block
// is cleaned after its last copy and before the next outer block is added, also when it had no
// copies. Keep this order when adding a block.
void QueryResultCollins::appendEntry(TemplateEngine& engine, const DictionarySubModelCollins& entry,
                                     int index, Budget& budget) {
    engine.appendBlock(QStringLiteral("attribute"));
    if (!entry.item().isEmpty()) {
        engine.appendBlock(QStringLiteral("collins_menu"));
        // Counts on from "A", so index 2 gives "C". kMaxShownEntries keeps the index at 25 or
        // below, and so within the alphabet.
        engine.replace(QStringLiteral("index"), QString(QChar(QLatin1Char('A').unicode() + index)));
        engine.replace(QStringLiteral("item"), HtmlSanitizer::allowListed(entry.item()));
        engine.replace(QStringLiteral("tran"), HtmlSanitizer::allowListed(entry.tran()));
    }
    engine.cleanBlockInserationMark(QStringLiteral("collins_menu"));
    int shown = 0;
    for (const auto& sense : entry.entry()) {
        if (budget.senses <= 0)
            break;
        // Skipped before the budget and the number are touched, so empty senses cost nothing and
        // leave no gap in the numbering. Their examples are skipped with them.
        if (!sense || (sense->posp().isEmpty() && sense->tran().isEmpty() && sense->def().isEmpty()))
            continue;
        --budget.senses;
        engine.appendBlock(QStringLiteral("meaning"));
        // Numbers start again in each entry, whereas budget.senses keeps counting down over the
        // page.
        engine.replace(QStringLiteral("entry_index"), senseNumber(shown++));
        engine.replace(QStringLiteral("entry_posp"),
                       HtmlSanitizer::allowListed(QLatin1Char('(') + sense->posp() + QLatin1Char(')')));
        engine.replace(QStringLiteral("entry_tran"), HtmlSanitizer::allowListed(sense->tran()));
        engine.replace(QStringLiteral("entry_def"), HtmlSanitizer::allowListed(sense->def()));
        // What is left is worked out once per sense: with 238 examples already shown, a sense with
        // five gives two. Null examples take up places in that cut but do not raise the counter.
        for (const auto& example : firstOf(sense->example(), kMaxShownExamples - budget.buttons)) {
            if (example)
                appendExample(engine, *example, m_word, budget.buttons);
        }
        engine.cleanBlockInserationMark(QStringLiteral("sentence"));
    }
    engine.cleanBlockInserationMark(QStringLiteral("meaning"));
    const auto phrases = firstOf(entry.phvb(), budget.phrases);
    // The whole cut is charged, null phrases included.
    budget.phrases -= phrases.size();
    if (!phrases.isEmpty()) {
        engine.appendBlock(QStringLiteral("phrase_div"));
        for (const auto& phrase : phrases) {
            if (phrase) {
                engine.appendBlock(QStringLiteral("phrase"));
                engine.replace(QStringLiteral("phrase"), HtmlSanitizer::allowListed(phrase->phrase()));
            }
        }
    }
    engine.cleanBlockInserationMark(QStringLiteral("phrase"));
    engine.cleanBlockInserationMark(QStringLiteral("phrase_div"));
}

// Matches are found in the allow-listed sentence, so the word takes the same form; a word
// that would turn into markup itself is never marked.
QString QueryResultCollins::highlighted(const QString& sentence, const QString& word) {
    const QString shown = HtmlSanitizer::allowListed(sentence);
    const QString shownWord = HtmlSanitizer::allowListed(word);
    if (shownWord.contains(QLatin1Char('<')))
        return shown;
    return KeyWordHighlight::occurrences(shown, shownWord, kHighlight);
}

// Takes an index from 0: 19 still gives the circled form, and 20 gives "21.".
QString QueryResultCollins::senseNumber(int index) {
    if (index < kCircledNumbers)
        return CircledNumber::text(index);
    return QString::number(index + 1) + QLatin1Char('.');
}

// The sound URL comes from the page: only a web address is played. A second click on the
// playing speaker stops it.
void QueryResultCollins::sentenceButtonClicked(QString strAudio, QString strCtrlName) {
    AudioPlayer* player = AudioPlayer::getSharedPlayer();
    player->setCurrentPlayControl(ui->webView);
    // Tested before the address, so the playing speaker can be stopped whatever address the click
    // brings.
    if (ui->webView->needStopPronounce(strCtrlName)) {
        player->stopPronounce();
        return;
    }
    if (!WebLink::isWebUrl(QUrl(strAudio)))
        return;
    // Reached only with an accepted address, so a refused one never becomes the current speaker.
    ui->webView->setPlayAudioName(strCtrlName);
    player->pronounceByUrlOrOffline(strAudio, QString(), QString());
}

void QueryResultCollins::sentenceButtonHovered(QString strAudio, QString strCtrlName) {
    // The click slot would stop a speaker that is already playing, so a hover over it is dropped.
    if (!ui->webView->needStopPronounce(strCtrlName))
        sentenceButtonClicked(strAudio, strCtrlName);
}
