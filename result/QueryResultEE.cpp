/*
 * Renders an English-English entry as an HTML page in three nested levels: parts of speech, their
 * meanings, and the sentences of each meaning. setWordAndMeaning walks the first two levels and
 * appendMeaning fills the third, both drawing on one Budget for the whole page. At each level a
 * block is appended, its slots are replaced, and its insertion mark is cleaned once the list ends,
 * the inner level before the outer. The finished text goes to showPage.
 */
#include "result/QueryResultEE.h"

#include "dictionary/DictionaryModelEE.h"
#include "foundation/HtmlSanitizer.h"
#include "result/JavascriptBridgeBaseInfo.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultEE.h"

namespace {
const QString kTemplate = QStringLiteral(":/queryresult/template/queryresult_ee.template");
// Filling a template costs time in proportion to the page for every slot, so endless
// lists would never finish rendering: a page shows at most this much, which no entry needs.
constexpr int kMaxShownParts = 20;
constexpr int kMaxShownMeanings = 120;
constexpr int kMaxShownSentences = 360;

struct Budget {
    int meanings = kMaxShownMeanings;
    int sentences = kMaxShownSentences;
};

// Qt's mid() reads a negative length as the whole rest of the list, so a count below zero is
// raised to zero and gives an empty list.
template <class List> List firstOf(const List& list, int count) {
    return list.mid(0, qMax(0, count));
}

void appendMeaning(TemplateEngine& engine, const DictionarySubModelEEMeaningAndExample& meaning, int a, int m,
                   Budget& budget) {
    // With 2 sentences left in the budget and 5 in the meaning, 2 are shown; the meanings after it
    // get no sentences and so take the class none.
    const QVector<QString> sentences = firstOf(meaning.sentences(), budget.sentences);
    budget.sentences -= sentences.size();
    --budget.meanings;
    engine.appendBlock(QStringLiteral("meaning"));
    engine.replace(QStringLiteral("attribute_idx"), QString::number(a + 1));
    engine.replace(QStringLiteral("meaning_idx"), QString::number(m + 1));
    engine.replace(QStringLiteral("meaning"), HtmlSanitizer::allowListed(meaning.meaning()));
    engine.replace(QStringLiteral("meaning_class"),
                   sentences.isEmpty() ? QStringLiteral("none") : QStringLiteral("ee_mean_switch_shut"));
    for (const QString& sentence : sentences) {
        engine.appendBlock(QStringLiteral("sentence"));
        engine.replace(QStringLiteral("sentence"), HtmlSanitizer::allowListed(sentence));
    }
    // Closed after every definition, so that the next one's examples go only into its own.
    engine.cleanBlockInserationMark(QStringLiteral("sentence"));
}
} // namespace

QueryResultEE::QueryResultEE(QWidget* parent) : QueryResultTab(parent), ui(new Ui::QueryResultEEClass) {
    ui->setupUi(this);
    setUpView(ui->webView);
}

QueryResultEE::~QueryResultEE() = default;

JavascriptBridgeBaseInfo* QueryResultEE::bridge() const {
    return qobject_cast<JavascriptBridgeBaseInfo*>(currentBridge());
}

QObject* QueryResultEE::makeBridge() {
    auto* made = new JavascriptBridgeBaseInfo();
    connect(made, &JavascriptBridgeBaseInfo::backToHome, this, &QueryResultTab::backToHomeClicked);
    return made;
}

void QueryResultEE::showResult(const QString& word, const QSharedPointer<Dictionary>& model) {
    // A null model or one of another kind casts to null, and the call then changes nothing.
    if (const auto typed = qSharedPointerDynamicCast<DictionaryModelEE>(model))
        setWordAndMeaning(word, typed);
}

void QueryResultEE::setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelEE> model) {
    m_word = word;
    m_model = model;
    auto engine = QSharedPointer<TemplateEngine>::create();
    if (!engine->initWithTemplateFile(kTemplate))
        return;
    const auto parts = model ? firstOf(model->meanings(), kMaxShownParts) : DictionaryModelEE::Meanings();
    Budget budget;
    int a = 0;
    for (const auto& part : parts) {
        if (!part)
            continue;
        engine->appendBlock(QStringLiteral("attribute"));
        engine->replace(QStringLiteral("attribute"), HtmlSanitizer::allowListed(part->attribute()));
        int m = 0;
        for (const auto& meaning : part->meaningAndExamples()) {
            // Ends only this part's list; the parts that follow still get their heading, but no
            // meanings.
            if (budget.meanings <= 0)
                break;
            // Null entries take no number, so the shown meanings count up from 1 without gaps.
            if (meaning)
                appendMeaning(*engine, *meaning, a, m++, budget);
        }
        engine->cleanBlockInserationMark(QStringLiteral("meaning"));
        ++a;
    }
    engine->cleanBlockInserationMark(QStringLiteral("attribute"));
    showPage(engine->result());
    ++m_renderings;
}
