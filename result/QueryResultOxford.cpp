/*
 * Renders an Oxford entry as one HTML page by filling a template. Data comes in through
 * showResult, which turns to an offline lookup when the model has no parts; both ways end in
 * setWordAndMeaning, which goes from parts to groups to blocks. blockToHtml picks a renderer by
 * the block's type name, and the normal, scenario and idiom renderers hand their cells to a
 * CellWalk driven by a BlockStyle. Element ids are built in several places and have to agree,
 * since buttons and divs are tied together by them. The block budget in m_blocksLeft is set anew
 * for a page and drawn down group by group.
 */
#include "result/QueryResultOxford.h"

#include "dictionary/DictionaryModelOxford.h"
#include "foundation/HtmlEscape.h"
#include "foundation/HtmlSanitizer.h"
#include "foundation/LogCategories.h"
#include "foundation/Resource.h"
#include "offline/OfflineEngine.h"
#include "result/JavascriptBridgeOxford.h"
#include "result/TemplateEngine.h"
#include "ui_QueryResultOxford.h"

#include <QDebug>
#include <QStringList>

namespace {
const QString kTemplate = QStringLiteral(":/queryresult/template/queryresult_oxford.template");
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kNoticeOpener =
    QStringLiteral("<input  class=\"tip\" type=\"button\"></input><span class =\"spancontent\">");
// Closes, from the inside out, the paragraph, span and div that a BlockStyle's tooltip and
// addNotice have opened, so these places have to change together.
const QString kTooltipCloser = QStringLiteral("</p></span></div></br>");
// Filling a template costs time in proportion to the page for every slot, so endless
// lists would never finish rendering; no entry comes near these.
constexpr int kMaxShownParts = 8;
// Attribute button i belongs to the div of group i, so this limit equals kMaxShownGroups; a
// smaller group limit would leave buttons without a div.
constexpr int kMaxShownAttributes = 12;
constexpr int kMaxShownGroups = 12;
// Shared by the whole page because the other limits multiply: 8 parts of 12 groups make 96 groups,
// each with its own list of blocks.
constexpr int kMaxShownBlocks = 400; // over the page
// Counted by position in the cell list, so null cells and a caption cell use up places too.
constexpr int kMaxShownCells = 60;   // of one block

// A count of zero gives an empty list, as for groups after the page's blocks are used up; mid()
// would take a negative count for the whole list, hence the clamp.
template <class List> List firstOf(const List& list, int count) {
    return list.mid(0, qMax(0, count));
}

// The markup of one renderer: normal (also derivative), scenario, idiom and phrasal verb.
struct BlockStyle {
    // The two example fields hold opening tags alone; CellWalk::add writes the fixed closing tags,
    // so a style that used other elements here would need a change there.
    QString chineseExample;
    QString englishExample;
    QString icon;
    QString tooltip;
    // Ends the title paragraph of a tooltip and opens the one for its text, so one paragraph is
    // open on either side of it.
    QString titleSeparator;
    QString numberHead;
    // Whether a cell's black flag counts; where this is false, black cells are written like the
    // rest.
    bool black;
    QString plainOpener;
    QString plainCloser;
};

// The values go in by position, so a new field in BlockStyle has to be placed alike in all three
// styles. As a static local, the style outlives the CellWalk objects that keep a reference to it.
const BlockStyle& normalStyle() {
    static const BlockStyle style{
        QStringLiteral("<p class = \"normalExampleChinese\">"),
        QStringLiteral("<ul class = \"normalExampleEnglish\" type=\"disc\">"),
        QStringLiteral("<input class = \"normalSynonymAntonymIcon\" type=\"button\" value=\"%1\">"),
        QStringLiteral("<div class = \"tooltips\" href=\"#tooltips\"><input  class=\"tip\" "
                       "type=\"button\"></input><span class =\"spancontent\">"),
        QStringLiteral("</p><p class =\"tipContent\">"),
        QStringLiteral("<p class = \"normalNumberHead\">"),
        true,
        QStringLiteral("<p class = \"normalContent\">"),
        QStringLiteral("</p>")};
    return style;
}

const BlockStyle& scenarioStyle() {
    static const BlockStyle style{
        QStringLiteral("<p class = \"scenarioExampleChinese\">"),
        QStringLiteral("<ul class = \"scenarioExampleEnglish\" type=\"disc\">"),
        QStringLiteral("<input class = \"scenarioSynonymAntonymIcon\" type=\"button\" value=\"%1\">"),
        QStringLiteral("<div class = \"tooltips\" href=\"#tooltips\"><input class=\"scenarioTip\" "
                       "type=\"button\"></input><span class =\"spancontent\">"),
        QStringLiteral("</p><p>"),
        QStringLiteral("<p class = \"scenarioNumberHead\">"),
        true,
        QStringLiteral("<p class = \"scenarioWordClass\">"),
        QStringLiteral("</p>")};
    return style;
}

// Takes four pieces from the scenario style, so changes to them show up here as well. It differs
// in its tooltip span, in the div around plain text and in leaving black cells unmarked.
const BlockStyle& idiomStyle() {
    static const BlockStyle style{
        scenarioStyle().chineseExample,
        scenarioStyle().englishExample,
        scenarioStyle().icon,
        QStringLiteral("<div class = \"tooltips\" href=\"#tooltips\"><input class=\"scenarioTip\" "
                       "type=\"button\"></input><span>"),
        QStringLiteral("</p><p>"),
        scenarioStyle().numberHead,
        false,
        QStringLiteral("<div class = \"idiomWordClass\">"),
        QStringLiteral("</div>")};
    return style;
}

QString text(const char* key) {
    return Resource::getSharedResource()->getString(QLatin1String(key));
}

// The element ids of idiom and phrasal-verb sections, unique over every page of the run.
int& idiomElementCounter() {
    static int counter = 0;
    return counter;
}

QString languageSpan(int language) {
    if (language == 1)
        return QStringLiteral("<span class = \"scenarioChinese\">");
    if (language == 2)
        return QStringLiteral("<span class = \"scenarioEnglish\">");
    return QStringLiteral("<span class = \"scenarioOther\">");
}

QString blackText(const QString& content) {
    return QStringLiteral("<span class = \"blackFont\"><b>") + content + QStringLiteral("</b></span>");
}

// The walk over a block's cells shared by the normal, scenario and idiom renderers: each
// cell's flags choose its markup; a tooltip, a plain paragraph and a numbered line stay
// open from cell to cell. Cell texts carry markup by design: only the allowed part goes in.
class CellWalk {
public:
    explicit CellWalk(const BlockStyle& style) : m_style(style) {}

    // The order of the tests decides when a cell carries several flags: an example sentence wins
    // over a synonym or antonym, that wins over a notice, and plain text is what remains.
    void add(const DictionarySubModelOxfordCell& cell) {
        const QString content = HtmlSanitizer::allowListed(cell.content());
        if (cell.exampleSentence() == 1) {
            m_out += m_style.chineseExample + content + QStringLiteral("</p>");
        } else if (cell.exampleSentence() == 2) {
            m_out += QStringLiteral("<p>") + m_style.englishExample + QStringLiteral("<li>") + content +
                     QStringLiteral("</li></ul></p>");
        } else if (cell.synonymAntonym() == 1 || cell.synonymAntonym() == 2) {
            m_out += m_style.icon.arg(text(cell.synonymAntonym() == 1 ? "synonym" : "antonym")) +
                     QStringLiteral("<span class = \"scenarioSynonymAntonymContent\">") + content +
                     QStringLiteral("</span>");
        } else if (cell.notice()) {
            addNotice(cell.content(), content);
        } else {
            addPlain(cell, content);
        }
    }

    // Closes what the cells left open, innermost first. The numbered and paragraph flags stay set,
    // so a second call would write their closing tags again.
    QString finish() {
        closeTooltip();
        if (m_numbered)
            m_out += QStringLiteral("</span></p>");
        if (m_paragraph)
            m_out += m_style.plainCloser;
        return m_out;
    }

private:
    void addNotice(const QString& raw, const QString& content) {
        // A tooltip is open already, so this notice continues its text; notices one after another
        // share one tooltip until a plain cell or finish() closes it.
        if (m_tooltip) {
            m_out += content;
            return;
        }
        m_tooltip = true;
        m_out += m_style.tooltip + QStringLiteral("<p class = \"tipTitle\">");
        // A first notice that is exactly the help or note label becomes the title, and its text
        // follows in the next notice cells. Other text gets the note label as its title and goes
        // into the body itself.
        if (raw == text("help") || raw == text("note"))
            m_out += content + m_style.titleSeparator;
        else
            m_out += text("note") + m_style.titleSeparator + content;
    }

    void addPlain(const DictionarySubModelOxfordCell& cell, const QString& content) {
        // A plain cell ends the run of notices; this has to come before anything is written, or
        // the text would land inside the tooltip.
        closeTooltip();
        int number = 0;
        // A cell reading "3." opens a numbered line whose button shows 3, and its own text is not
        // written again; the cells after it go into the span left open here.
        if (QueryResultOxford::stringToInt(cell.content(), number)) {
            m_out += m_style.numberHead +
                     QStringLiteral("<input class = \"scenarioNumber\" type=\"button\" value=\"%1\">")
                         .arg(number) +
                     QStringLiteral("</input><span class = \"scenarioNumberBlock\">");
            m_numbered = true;
            return;
        }
        const bool black = m_style.black && cell.black();
        // While a numbered line is open, plain cells join it as spans and open no paragraph of
        // their own, until one with a line break closes the line.
        if (m_numbered) {
            m_out += black ? blackText(content)
                           : languageSpan(cell.language()) + content + QStringLiteral("</span>");
            if (cell.linebreak()) {
                m_out += QStringLiteral("</span></p>");
                m_numbered = false;
            }
            return;
        }
        // The opener is written only for the first cell of a paragraph: "a" without a line break
        // and then "b" with one give a single paragraph holding ab.
        if (!m_paragraph)
            m_out += m_style.plainOpener;
        m_paragraph = true;
        m_out += black ? blackText(content) : content;
        if (cell.linebreak()) {
            m_out += m_style.plainCloser;
            m_paragraph = false;
        }
    }

    void closeTooltip() {
        if (m_tooltip)
            m_out += kTooltipCloser;
        m_tooltip = false;
    }

    const BlockStyle& m_style;
    QString m_out;
    bool m_tooltip = false;
    bool m_paragraph = false;
    bool m_numbered = false;
};

QString walkCells(const DictionarySubModelOxfordBlock::Cells& cells, int from, const BlockStyle& style) {
    CellWalk walk(style);
    for (int i = from; i < qMin(cells.size(), kMaxShownCells); ++i) {
        if (cells.at(i))
            walk.add(*cells.at(i));
    }
    return walk.finish();
}

// The first cell that is there; -1 for none.
int firstCell(const DictionarySubModelOxfordBlock::Cells& cells) {
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i))
            return i;
    }
    return -1;
}

QString definition(const QString& caption) {
    return QStringLiteral("<div class = \"definition\">") + caption + QStringLiteral("</div>");
}

// A JavaScript array literal of the ids: ["a","b"], or [] for none.
QString idArray(const QStringList& ids) {
    if (ids.isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("[\"") + ids.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
}

// The buttons that switch between the parts of an entry; the ids of the parts' divs.
QStringList appendPartButtons(TemplateEngine& engine, int count) {
    QStringList divIds;
    for (int p = 0; p < count; ++p) {
        engine.appendBlock(QStringLiteral("pronounciation_button"));
        engine.replace(QStringLiteral("pronounciation_button_id"),
                       QStringLiteral("pronounciation_button_%1").arg(p));
        // Ids count from 0 and the caption from 1: the second button is pronounciation_button_1,
        // shows 2 and belongs to pronounciation_div_1.
        engine.replace(QStringLiteral("pronounciation_button_value"), QString::number(p + 1));
        divIds.append(QStringLiteral("pronounciation_div_%1").arg(p));
        engine.replace(QStringLiteral("pronounciation_div_id"), divIds.last());
    }
    engine.cleanBlockInserationMark(QStringLiteral("pronounciation_button"));
    return divIds;
}

// Several parts of speech get buttons and the part's pair of hiding functions; one gets a line.
void appendAttributes(TemplateEngine& engine, const QVector<QString>& attributes, int partIndex) {
    const QString p = QString::number(partIndex);
    if (attributes.size() == 1) {
        engine.appendBlock(QStringLiteral("single_attribute_div"));
        engine.replace(QStringLiteral("single_attribute"), HtmlEscape::text(attributes.first()));
        return;
    }
    if (attributes.isEmpty())
        return;
    QStringList buttonIds, divIds;
    for (int i = 0; i < attributes.size(); ++i) {
        buttonIds.append(QStringLiteral("pronounciation_div_%1_attr_btn_%2").arg(partIndex).arg(i));
        // fillOnePart builds the same ids again for the divs of the groups, so the pattern must
        // stay alike in both: part 0 and its second attribute give
        // pronounciation_div_0_attr_div_1.
        divIds.append(QStringLiteral("pronounciation_div_%1_attr_div_%2").arg(partIndex).arg(i));
        engine.appendBlock(QStringLiteral("attribute_button"));
        engine.replace(QStringLiteral("attribute_button_sequence"),
                       i == 0 ? QStringLiteral("attr_btn_first") : QStringLiteral("attr_btn_other"));
        engine.replace(QStringLiteral("index"), p);
        engine.replace(QStringLiteral("attribute_button_id"), buttonIds.last());
        engine.replace(QStringLiteral("attribute_button_value"), HtmlEscape::text(attributes.at(i)));
        engine.replace(QStringLiteral("attribute_div_id"), divIds.last());
    }
    engine.appendBlock(QStringLiteral("script_function"));
    engine.replace(QStringLiteral("hide_attribute_div_ids"), idArray(divIds));
    engine.replace(QStringLiteral("hide_attribute_button_ids"), idArray(buttonIds));
    engine.replace(QStringLiteral("index"), p);
}

// Every notice text of the head in one tooltip, run together as the entry writes them.
void appendNotices(TemplateEngine& engine, const DictionarySubModelOxfordSummary::Cells& cells) {
    if (cells.isEmpty())
        return;
    QString notices;
    for (const auto& notice : cells) {
        if (notice)
            notices += HtmlSanitizer::allowListed(notice->content());
    }
    engine.appendBlock(QStringLiteral("notice_div"));
    engine.replace(QStringLiteral("notice_content"), kNoticeOpener + notices + QStringLiteral("</p></span>"));
}

} // namespace

QueryResultOxford::QueryResultOxford(QWidget* parent)
    : QueryResultTab(parent), ui(new Ui::QueryResultOxfordClass) {
    ui->setupUi(this);
    setUpView(ui->webView);
    // The first document has its bridge before any page is rendered.
    buildJsBridge();
    ui->webView->load(QUrl());
}

// Defined here, where the Ui class is complete, because QScopedPointer must see the full type to
// delete it.
QueryResultOxford::~QueryResultOxford() = default;

JavascriptBridgeOxford* QueryResultOxford::bridge() const {
    return qobject_cast<JavascriptBridgeOxford*>(currentBridge());
}

QObject* QueryResultOxford::makeBridge() {
    auto* made = new JavascriptBridgeOxford();
    connect(made, &JavascriptBridgeOxford::backToHome, this, &QueryResultTab::backToHomeClicked);
    return made;
}

void QueryResultOxford::fecthOxfordByWord(const QString& word) {
    qCDebug(lcPage) << "QueryResultOxford:fetch oxford";
    OfflineEngine* engine = OfflineEngine::getSharedOfflineEngine();
    QSharedPointer<Dictionary> found = engine->queryOxfordOffline(word);
    // The word is tried as written and then in lower case only if that differs: "Apple" is
    // followed by "apple", while "apple" is looked up once. setWordAndMeaning is given the
    // spelling that was asked for in both cases.
    if (!found && word != word.toLower())
        found = engine->queryOxfordOffline(word.toLower());
    // Goes straight to setWordAndMeaning, since showResult would send a model without parts back
    // here without end. When nothing is found, the page stays as it was.
    if (const auto oxford = qSharedPointerDynamicCast<DictionaryModelOxford>(found))
        setWordAndMeaning(word, oxford);
}

void QueryResultOxford::showResult(const QString& word, const QSharedPointer<Dictionary>& model) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelOxford>(model);
    // A model without parts is treated like a null one or one of another kind: the offline
    // dictionary is asked instead.
    if (typed && !typed->parts().isEmpty())
        setWordAndMeaning(word, typed);
    else
        fecthOxfordByWord(word);
}

void QueryResultOxford::setWordAndMeaning(const QString& word, QSharedPointer<DictionaryModelOxford> model) {
    m_word = word;
    m_model = model;
    auto engine = QSharedPointer<TemplateEngine>::create();
    // Word and model are stored already when the template fails to load, but no page is shown and
    // m_renderings is not raised.
    if (!engine->initWithTemplateFile(kTemplate))
        return;
    // Set anew for each page because groupToHtml takes from it; otherwise a page would start with
    // what the one before had left.
    m_blocksLeft = kMaxShownBlocks;
    const auto parts = model ? firstOf(model->parts(), kMaxShownParts) : DictionaryModelOxford::Parts();
    if (!parts.isEmpty() && parts.first() && parts.first()->summary()) {
        engine->appendBlock(QStringLiteral("word"));
        engine->replace(QStringLiteral("word"), HtmlEscape::text(parts.first()->summary()->content()));
    }
    engine->cleanBlockInserationMark(QStringLiteral("word"));
    // One part has no buttons; several have one each, and their divs but the first start hidden.
    const QStringList divIds = parts.size() == 1 ? QStringList{QStringLiteral("pronounciation")}
                                                 : appendPartButtons(*engine, parts.size());
    // Three parts give the ids pronounciation_div_0 to pronounciation_div_2, while a single part
    // gives an empty array, as there is nothing to switch. Without parts the list is empty too and
    // the loop below does not run.
    engine->replace(QStringLiteral("pronounciation_div_ids"),
                    parts.size() == 1 ? QStringLiteral("[]") : idArray(divIds));
    const QString modelWord = model ? model->word() : QString();
    // Null parts keep their place so that p fits both divIds and the buttons; fillOnePart adds
    // neither head nor groups for them.
    for (int p = 0; p < parts.size(); ++p) {
        engine->appendBlock(QStringLiteral("pronounciation_div"));
        engine->replace(QStringLiteral("pronounciation_div_hidden"),
                        p == 0 ? QString() : QStringLiteral("hidden"));
        engine->replace(QStringLiteral("pronounciation_div_id"), divIds.at(p));
        fillOnePart(engine, parts.at(p), modelWord, p);
    }
    engine->cleanBlockInserationMark(QStringLiteral("pronounciation_button"));
    engine->cleanBlockInserationMark(QStringLiteral("pronounciation_div"));
    // Left open until now because each part with several attributes adds its own copy.
    engine->cleanBlockInserationMark(QStringLiteral("script_function"));
    showPage(engine->result());
    ++m_renderings;
}

void QueryResultOxford::fillOnePart(QSharedPointer<TemplateEngine>& engine,
                                    const QSharedPointer<DictionarySubModelOxfordPart>& part, const QString&,
                                    const int& partIndex) {
    // A part without a head shows its body alone.
    const auto head = part ? part->summary() : QSharedPointer<DictionarySubModelOxfordSummary>();
    if (head) {
        engine->appendBlock(QStringLiteral("head"));
        engine->replace(QStringLiteral("pronounciation"), HtmlEscape::text(head->pronounciation()));
        appendAttributes(*engine, firstOf(head->attributes(), kMaxShownAttributes), partIndex);
        appendNotices(*engine, head->notices());
    }
    // Closed whether or not they were filled, so that the next part's copies go into its own.
    engine->cleanBlockInserationMark(QStringLiteral("attribute_button"));
    engine->cleanBlockInserationMark(QStringLiteral("single_attribute_div"));
    engine->cleanBlockInserationMark(QStringLiteral("notice_div"));
    engine->cleanBlockInserationMark(QStringLiteral("head"));
    const auto groups =
        part ? firstOf(part->content(), kMaxShownGroups) : DictionarySubModelOxfordPart::Rows();
    for (int g = 0; g < groups.size(); ++g) {
        engine->appendBlock(QStringLiteral("attribute_div"));
        engine->replace(QStringLiteral("attribute_div_id"),
                        QStringLiteral("pronounciation_div_%1_attr_div_%2").arg(partIndex).arg(g));
        engine->replace(QStringLiteral("attribute_div_content"), groupToHtml(groups.at(g)));
        engine->replace(QStringLiteral("attribute_div_hidden"),
                        g == 0 ? QString() : QStringLiteral("hidden"));
    }
    engine->cleanBlockInserationMark(QStringLiteral("attribute_div"));
}

// The counters of the renderers belong to the group.
QString QueryResultOxford::groupToHtml(const DictionarySubModelOxfordPart::Row& group) {
    // With 10 blocks left and 30 in the group, the first 10 are shown and the groups after it stay
    // empty. Null blocks and blocks of an unknown type use up the budget too.
    const auto blocks = firstOf(group, m_blocksLeft);
    m_blocksLeft -= blocks.size();
    // Passed on by reference and raised by the renderers; starting from 0 here gives each group
    // its own section headings and letters from A.
    int scenarioCount = 0, idiomCount = 0, vphraseCount = 0;
    QString content;
    for (const auto& block : blocks)
        content += blockToHtml(block, scenarioCount, idiomCount, vphraseCount);
    return content;
}

QString QueryResultOxford::blockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block,
                                       int& scenarioCount, int& idiomCount, int& vphraseCount) {
    if (!block)
        return QString();
    const QString type = block->type();
    // Type names match in upper or lower case; a type not listed below gives no markup.
    const auto is = [&type](const char* name) {
        return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("normal_block"))
        return normalBlockToHtml(block);
    if (is("scenario_block"))
        return scenarioBlockToHtml(block, scenarioCount);
    if (is("idiom_usage_block"))
        return idiomUsageBlockToHtml(block);
    if (is("idiom_block"))
        return idiomBlockToHtml(block, idiomCount, true);
    if (is("vphrase_block"))
        return vphraseBlockToHtml(block, vphraseCount);
    if (is("derivative_block"))
        return normalBlockToHtml(block);
    return QString();
}

QString QueryResultOxford::normalBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block) {
    if (!block)
        return QString();
    return QStringLiteral("<div class = \"normalBlock\">") + walkCells(block->cells(), 0, normalStyle()) +
           QStringLiteral("</div>");
}

QString QueryResultOxford::scenarioBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block,
                                               int& count) {
    if (!block)
        return QString();
    QString html = QStringLiteral("<div class =\"scenarioBlock\"><ul>");
    if (count == 0)
        html += definition(text("definition"));
    const auto cells = block->cells();
    const int first = firstCell(cells);
    if (first >= 0) {
        html += QStringLiteral("<h4 class = \"caption\"><span class = \"captionAlphabet\">");
        // Counts 0 to 25 give A to Z; 26 starts over at A with a 1 behind it, and 27 gives B with
        // a 1.
        html += count < kLetters.size() ? QString(kLetters.at(count))
                                        : kLetters.at(count % kLetters.size()) +
                                              QStringLiteral("<span class = \"numberIndex\">1</span>");
        html += QStringLiteral(".</span>") + HtmlSanitizer::allowListed(cells.at(first)->content()) +
                QStringLiteral("</h4>");
        ++count;
        html += walkCells(cells, first + 1, scenarioStyle());
    }
    return html + QStringLiteral("</ul></div>");
}

// The heading folds the section's further cells, which start hidden; a block without
// cells has no heading and no hidden part to close.
QString QueryResultOxford::idiomBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block,
                                            int& count, const bool& isIdiom) {
    if (!block)
        return QString();
    QString html = QStringLiteral("<div class =\"idiomBlock\">");
    if (count == 0)
        html += definition(text(isIdiom ? "idiom" : "vphrase"));
    const auto cells = block->cells();
    const int first = firstCell(cells);
    if (first >= 0) {
        // The same number goes into the heading's click handler and the id of the div, which ties
        // the two together.
        const int id = idiomElementCounter()++;
        // The id is filled in before the caption because arg() replaces the lowest marker left:
        // with the caption first, a marker such as %1 inside its text would be taken for a place
        // to fill.
        html += QStringLiteral("<h4 id = \"idomClick\" class = \"idiom_switch_open\" onclick = "
                               "\"openShutController(this, '%1')\">%2</h4>")
                    .arg(id)
                    .arg(HtmlSanitizer::allowListed(cells.at(first)->content()));
        html += QStringLiteral("<div id=\"%1\" style=\"display:none\">").arg(id);
        ++count;
        html += walkCells(cells, first + 1, idiomStyle()) + QStringLiteral("</div>");
    }
    return html + QStringLiteral("</div>");
}

QString QueryResultOxford::vphraseBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block,
                                              int& count) {
    // Phrasal verbs differ from idioms only in the section label and in having their own counter,
    // so each kind gets its heading within a group.
    return idiomBlockToHtml(block, count, false);
}

QString QueryResultOxford::idiomUsageBlockToHtml(const QSharedPointer<DictionarySubModelOxfordBlock>& block) {
    if (!block)
        return QString();
    QString html =
        QStringLiteral("<div class = \"idiomUsageTooltips\" href=\"#tooltips\"><input "
                       "class=\"scenarioTip\" type=\"button\"></input><span class =\"spancontent\">");
    // The cells are run together without a CellWalk, so their flags have no effect here.
    for (const auto& cell : firstOf(block->cells(), kMaxShownCells)) {
        if (cell)
            html += HtmlSanitizer::allowListed(cell->content());
    }
    return html + QStringLiteral("</span></div></br>");
}

bool QueryResultOxford::stringToInt(QString text, int& value) {
    // Needs at least one character before the full stop: "12." gives 12, while "12", "." and "a."
    // fail.
    if (text.size() < 2 || !text.endsWith(QLatin1Char('.')))
        return false;
    bool ok = false;
    const int number = text.left(text.size() - 1).toInt(&ok, 10);
    // On failure value is left untouched, so a caller has to look at the returned flag.
    if (ok)
        value = number;
    return ok;
}
