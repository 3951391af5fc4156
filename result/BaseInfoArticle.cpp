/*
 * Builds the HTML result page of a word from the dictionary models of an answer. page() resets
 * what the last page left, takes the offline WAV paths, then renders the models in their given
 * order through a table of renderers, adding a navigation entry and an article for each. The base
 * information also fills state that others use: key words, speaker addresses, the history entry
 * and the list of offered words. Sections rendered before it therefore find no key words to
 * highlight. Article HTML waits in a list while the frame holds marks, and is spliced in at the
 * end.
 */
#include "result/BaseInfoArticle.h"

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
#include "foundation/HtmlEscape.h"
#include "foundation/HtmlSanitizer.h"
#include "foundation/Resource.h"
#include "foundation/Utilities.h"
#include "result/CircledNumber.h"
#include "result/KeyWordHighlight.h"
#include "result/ResultZoom.h"
#include "result/TemplateEngine.h"

#include <QHash>
#include <QPair>
#include <limits>

namespace {
const QString kTemplateFolder = QStringLiteral(":/queryresult/template/");
const QString kFrameTemplate = QStringLiteral("queryresult_full_baseinfopage_1_nav_v2.template");
const QString kBaseInfoTemplate = QStringLiteral("queryresult_baseinfo_v2.template");
const QString kPronounceTemplate = QStringLiteral("queryresult_pronounce.template");
const QString kErrTemplate = QStringLiteral("queryresult_err.template");

// page() puts the list of offered words in place of this mark. Without such a list the mark stays
// in the page, where, being an HTML comment, it shows nothing.
const QString kErrWordMark = QStringLiteral("<!--ErrWord-->");
const QString kGreyBar = QStringLiteral("<span style=\"font-family: Arial;color:#959595\">|</span>");
const QString kHeadWordBreak = QStringLiteral("-<br/>");
// Nine breaks make at most ten pieces; the last piece takes the whole rest of the word, however
// long it is.
constexpr int kMaxHeadWordBreaks = 9;
constexpr int kStars = 5;
// Filling a template costs time in proportion to the page for every entry, so an answer
// with endless lists would never finish rendering. No dictionary has this many.
constexpr int kMaxShownParts = 20;
constexpr int kMaxShownMeanings = 60;
constexpr int kMaxShownErrWords = 20;
// The same for the sections: the first records of each list, and at most this many over
// all the levels of a section.
constexpr int kMaxShownRecords = 60;
constexpr int kMaxSectionRecords = 400;
constexpr int kUrlShown = 50;

const QString kHighlightOpen = QStringLiteral("<span class = 'highlight_word'>");
const QString kHighlightClose = QStringLiteral("</span>");
// The third value goes unquoted into the script call, so it has to be a number; the fourth is put
// in as finished HTML.
const QString kIndustryTitle =
    QStringLiteral("<span class=\"%1\" id = \"%2\" onclick=\"industryTabController(this, %3)\">%4</span>");
const QString kIndustryBar = QStringLiteral("<span id = \"vertical_line\">|&nbsp&nbsp</span>%1");
// The second value is a whole class attribute or nothing; industryBody leaves it empty for the tab
// that is open at first.
const QString kIndustryBody = QStringLiteral("<div id=\"industry_tab_content_%1\" %2>%3</div>");
const QString kIndustryLine =
    QStringLiteral("<span style=\"color:#333333; font-size:14px; margin-top:5px;margin-bottom:5px; "
                   "display:inline-block;\">%1</span><br>");

const QString kNavList = QStringLiteral("singleli");
const QString kArticleList = QStringLiteral("tabcontent");
// The alternatives inside one entry of a list. appendEntry puts the chosen one at its mark and
// removes the marks of the others, so a new kind of entry has to be named here, or its mark would
// stay in every entry.
const QStringList kNavBlocks{QStringLiteral("navEntry"), QStringLiteral("tabEntry")};
const QStringList kArticleBlocks{QStringLiteral("baseArticle"), QStringLiteral("sectionArticle"),
                                 QStringLiteral("tabArticle")};

QString text(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

// A file that cannot be loaded gives a null pointer, so callers test the pointer and need not ask
// the engine for its state.
QSharedPointer<TemplateEngine> loadTemplate(const QString& file) {
    auto engine = QSharedPointer<TemplateEngine>::create();
    return engine->initWithTemplateFile(kTemplateFolder + file) ? engine : QSharedPointer<TemplateEngine>();
}

// The one shape of every section: its template, filled by `fill` with the records it shows
// (at most kMaxSectionRecords, taken from the budget it is given), then the marks of the
// outer blocks closed. Nothing when the template cannot be loaded.
template <class Fill> QString section(const char* file, const QStringList& outerBlocks, Fill fill) {
    TemplateEngine engine;
    if (!engine.initWithTemplateFile(kTemplateFolder + QLatin1String(file)))
        return QString();
    // One budget serves all levels of the section, because every shown() call inside `fill` gets
    // it by reference.
    int budget = kMaxSectionRecords;
    fill(engine, budget);
    // The blocks named here are repeated for each record, so their marks may be closed only after
    // the last one. Marks of blocks inside a record are closed by `fill` itself, before the next
    // record begins.
    for (const QString& block : outerBlocks)
        engine.cleanBlockInserationMark(block);
    return engine.result();
}

// The two overloads let shown() take lists of plain values and of shared pointers alike. A plain
// value is always present; for a shared pointer the more specialised overload below is chosen, and
// a null one is not present.
template <class T> bool present(const T&) {
    return true;
}

template <class T> bool present(const QSharedPointer<T>& record) {
    return !record.isNull();
}

// An explanation starts with the English word it explains. The first character that cannot
// belong to the word ends it and is dropped (a surrogate pair whole, so no half of one is
// shown); a text without such a character is split before its first one.
QPair<QString, QString> splitExplanation(const QString& text) {
    // With the ending character at index 3, the word is the first three characters and the rest
    // starts at 4, or at 5 when a surrogate pair begins at 3. The size test in front keeps `rest`
    // from reading past the end.
    const int end = qMax(BaseInfoArticle::englishWordsEnd(text), 0);
    int rest = end + 1;
    if (rest < text.size() && text.at(end).isHighSurrogate() && text.at(rest).isLowSurrogate())
        ++rest;
    return {text.left(end).trimmed(), text.mid(rest).trimmed()};
}

// The records of a list that the section shows; each one shown is taken from the budget.
template <class T> QVector<T> shown(const QVector<T>& list, int& budget) {
    QVector<T> records;
    for (const T& record : list) {
        // A null record is passed over without counting, neither against the list's limit nor
        // against the budget. The outer list is taken whole before its inner lists: 60 groups
        // leave 340 of 400, so five groups with 60 meanings each use 300, the sixth shows 40, and
        // later groups appear without any.
        if (records.size() >= kMaxShownRecords || budget <= 0)
            break;
        if (!present(record))
            continue;
        records.append(record);
        --budget;
    }
    return records;
}

// Service texts of the sections may carry inline markup, which the page shows as such;
// everything outside the allow-list goes. Words that are clicked, links and the user's own
// word stay plain text.
QString markup(const QString& serviceText) {
    return HtmlSanitizer::allowListed(serviceText);
}

// Position 0 gives A, position 25 gives Z.
QString groupLetter(int position) {
    return HtmlEscape::text(QChar(QLatin1Char('A').unicode() + position));
}

// The start of a link's address, never half of a character outside the BMP.
QString urlShown(const QString& url) {
    // When the cut falls inside a surrogate pair, the fiftieth unit is the high half; it is
    // dropped and 49 units are shown. The test for an empty text keeps the index of the last
    // character from becoming -1.
    QString shownUrl = url.left(kUrlShown);
    if (!shownUrl.isEmpty() && shownUrl.at(shownUrl.size() - 1).isHighSurrogate())
        shownUrl.chop(1);
    return shownUrl;
}

// Positions count from 0 and numbers from 1, so position 0 shows as "1. ". The text is put in as
// it is, so callers pass text that has already been escaped or gone through markup().
QString numbered(int position, const QString& shownText) {
    return QString::number(position + 1) + QLatin1String(". ") + shownText;
}

// One more entry of a frame list (the navigation or the articles): a copy of the list's
// block holding only the chosen one of its inner blocks, whose slots are then filled in
// order, so the page's own HTML, filled last, is never searched for slots.
// The entry is made from the frame's blocks apart from the page, then put in once: made in
// place, each step would search and copy the whole page.
void appendEntry(TemplateEngine& frame, const QString& list, const QString& chosen,
                 const QStringList& innerBlocks, const QList<QPair<QString, QString>>& fills) {
    QString entry = frame.blockText(list);
    // All alternatives are settled before any slot is filled, so a filled value that happens to
    // contain a block mark is not expanded.
    for (const QString& inner : innerBlocks)
        entry.replace(TemplateEngine::blockMark(inner), inner == chosen ? frame.blockText(chosen) : QString(),
                      Qt::CaseInsensitive);
    for (const auto& fill : fills)
        TemplateEngine::fillSlot(entry, fill.first, fill.second);
    frame.appendText(list, entry);
}

// Stands in the frame for the article's HTML until spliceArticles puts it there.
QString articleMark(QStringList& articles, const QString& html) {
    // The number in the mark is the article's position in the list, read after the append: the
    // first article gets 0. spliceArticles counts in the same way, so entries must not be removed
    // or reordered before it has run.
    articles.append(html);
    return QStringLiteral("<!--article:%1-->").arg(articles.size() - 1);
}

// One pass over the finished frame: each article's mark, in the order the articles were
// added, gives way to its HTML. Article HTML is escaped text, so it holds no marks itself.
QString spliceArticles(const QString& page, const QStringList& articles) {
    // Added up in 64 bits, since many large articles together could pass the range of int, and
    // clamped for reserve(). The sum still counts the marks that disappear, so it is a little
    // high; it only spares the string from growing step by step.
    qint64 total = page.size();
    for (const QString& article : articles)
        total += article.size();
    QString out;
    out.reserve(int(qMin<qint64>(total, std::numeric_limits<int>::max())));
    int from = 0;
    for (int i = 0; i < articles.size(); ++i) {
        const QString mark = QStringLiteral("<!--article:%1-->").arg(i);
        // The search goes on behind the previous mark, so article HTML already put in is never
        // scanned. When a mark is not found its article is left out and `from` stays, so the next
        // mark is looked for from the same place.
        const int at = page.indexOf(mark, from);
        if (at < 0)
            continue;
        out += page.midRef(from, at - from);
        out += articles.at(i);
        from = at + mark.size();
    }
    out += page.midRef(from);
    return out;
}

// Where the head word breaks: after every `width` characters, at most nine times. A break
// never splits a surrogate pair, which would show as two replacement characters.
QStringList fixedWidthPieces(const QString& text, int width) {
    // At width 30 a word of 65 characters gives pieces of 30, 30 and 5. One of 60 gives two pieces
    // of 30 and no empty third, since a break is made only while characters remain behind it.
    QStringList pieces;
    int from = 0;
    // The product is taken in 64 bits so that it cannot overflow; once it is below the text's size
    // it also fits the int used in the loop. The limit on k ends the loop even for a width of 0,
    // where the product would never reach the size.
    for (int k = 1; qint64(width) * k < text.size() && k <= kMaxHeadWordBreaks; ++k) {
        int at = qMax(from, width * k);
        // A break between the two halves of a pair moves one unit on, so this piece is one longer.
        // The next break is still counted from the start of the word, so the shift does not add
        // up.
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
    // The inner blocks are named after the accent: EnPron has EnPronYinbiao for the phonetic text
    // and EnPronSpeaker for the button. Each is added only when there is something for it, and the
    // accent's own mark is closed last, after those of its inner blocks.
    engine.appendBlock(block);
    if (!phonetic.isEmpty()) {
        engine.appendBlock(block + QLatin1String("Yinbiao"));
        engine.replace(block, HtmlEscape::text(phonetic));
        engine.cleanBlockInserationMark(block + QLatin1String("Yinbiao"));
        // Adds up over both accents, in characters of the phonetic text alone; pronunciation()
        // decides by the sum whether they need a line break between them.
        length += phonetic.size();
    }
    if (!url.isEmpty() || !wavPath.isEmpty()) {
        engine.appendBlock(block + QLatin1String("Speaker"));
        engine.cleanBlockInserationMark(block + QLatin1String("Speaker"));
    }
    engine.cleanBlockInserationMark(block);
}

// Fills the same word and meaning blocks as a dictionary entry, but without exam tags, stars,
// pronunciation or part of speech. Word and translation are both escaped as plain text, so markup
// in a translation shows as typed. The mark of the attribute block is closed last, after the
// blocks added while it was open.
void appendMachineTranslation(TemplateEngine& engine, const QString& word, const QString& translation) {
    engine.appendFilled(QStringLiteral("baseword"), HtmlEscape::text(word));
    engine.cleanBlockInserationMark(QStringLiteral("baseword"));
    engine.appendBlock(QStringLiteral("attribute"));
    engine.appendFilled(QStringLiteral("meaning"), HtmlEscape::text(translation));
    engine.cleanBlockInserationMark(QStringLiteral("meaning"));
    engine.appendBlock(QStringLiteral("from_partner"));
    engine.cleanBlockInserationMark(QStringLiteral("from_partner"));
    engine.cleanBlockInserationMark(QStringLiteral("attribute"));
}

void appendStars(TemplateEngine& engine, int frequence) {
    // Clamped so that the row always has five stars: 3 gives three used and two unused, 9 gives
    // five used, and -1 gives five unused.
    const int used = qBound(0, frequence, kStars);
    for (int i = 0; i < used; ++i)
        engine.appendBlock(QStringLiteral("stars_grade_used"));
    for (int i = used; i < kStars; ++i)
        engine.appendBlock(QStringLiteral("stars_grade_unused"));
}

// Meanings by part of speech; returns the text the history records for them. English
// meanings of a Chinese word are links that look the English word up.
QString appendMeanings(TemplateEngine& engine, const QVector<QSharedPointer<DictionarySubModelPart>>& parts,
                       bool chinese) {
    QString history;
    // The cut comes before the null test, so unlike in shown() a null part does use up one of the
    // twenty places.
    for (const QSharedPointer<DictionarySubModelPart>& part : parts.mid(0, kMaxShownParts)) {
        if (!part)
            continue;
        engine.appendBlock(QStringLiteral("attribute"));
        const QString label = part->wordAttribute();
        if (!label.isEmpty()) {
            engine.appendFilled(QStringLiteral("part_of_speech"), HtmlEscape::text(label));
            engine.cleanBlockInserationMark(QStringLiteral("part_of_speech"));
        }
        // The history text is collected raw, since it is no HTML: a part "n." with the meanings
        // "cat" and "pet" adds "n.cat;pet;". Escaping here would put entities into the history.
        history += label;
        const QVector<QString> meanings = part->meanings().mid(0, kMaxShownMeanings);
        for (int i = 0; i < meanings.size(); ++i) {
            QString meaning = meanings.at(i);
            if (!chinese) {
                engine.appendFilled(QStringLiteral("meaning"), HtmlEscape::text(meaning + QLatin1Char(';')));
                history += meaning + QLatin1Char(';');
                continue;
            }
            // Ended like the other meanings: run together, a Chinese word's English meanings
            // would read as one in the history list.
            history += meaning + QLatin1Char(';');
            engine.appendBlock(QStringLiteral("englishmeaning"));
            // Three forms of one meaning go in: what stripPrefix gives, the whole meaning as the
            // word to look up, and the text shown. The middle one stands in a script string inside
            // an attribute, so it needs escaping for both, where the other two need only that for
            // HTML text.
            const QString prefix = Utilities::getSharedUtilities()->stripPrefix(meaning);
            engine.replace(QStringLiteral("englishmeaning_prefix"), HtmlEscape::text(prefix));
            engine.replace(QStringLiteral("englishmeaningQuery"), HtmlEscape::jsStringInAttribute(meaning));
            // Added only after the look-up word has been filled in, so a click does not search for
            // a word with a semicolon. The last meaning of a part gets none on the page, though it
            // does in the history.
            if (i != meanings.size() - 1)
                meaning += QLatin1Char(';');
            engine.replace(QStringLiteral("englishmeaning"), HtmlEscape::text(meaning));
        }
        // Closed once for each part, so that the next part's meanings go into that part's own
        // block and not behind these.
        engine.cleanBlockInserationMark(chinese ? QStringLiteral("englishmeaning")
                                                : QStringLiteral("meaning"));
    }
    engine.cleanBlockInserationMark(QStringLiteral("attribute"));
    return history;
}

// A model of another class gives an empty path, which appendAccent takes as no offline recording.
QString offlineWavPath(const QSharedPointer<Dictionary>& model) {
    const auto pronounciation = qSharedPointerDynamicCast<DictionaryModelPronounciation>(model);
    return pronounciation ? pronounciation->pronounciationPath_Wav() : QString();
}

// Synonyms and antonyms: Chinese words first, then the part-of-speech groups with their
// meanings and clickable words.
template <class Group>
QString wordGroups(const char* file, const QVector<QSharedPointer<Group>>& groups,
                   const QString& definitionLabel, const QString& otherLabel) {
    // Read once for the whole section. A meaning equal to this text stands for the remaining
    // words: it gets no circled number and no quotes, and the label for others in place of the
    // definition label.
    const QString other = text(QStringLiteral("other_definition"));
    return section(
        file, {QStringLiteral("chinese_part"), QStringLiteral("part_name")},
        [&](TemplateEngine& engine, int& budget) {
            const auto shownGroups = shown(groups, budget);
            for (int g = 0; g < shownGroups.size(); ++g) {
                const auto& group = shownGroups.at(g);
                // A group with a Chinese word shows that word alone; its part of speech and
                // meanings are not read.
                if (!group->chineseWord().isEmpty()) {
                    engine.appendFilled(QStringLiteral("chinese_part"), markup(group->chineseWord()));
                    continue;
                }
                engine.appendFilled(QStringLiteral("part_name"), markup(group->wordAttribute()));
                // A group without a part of speech has no heading to letter, so the slot is
                // emptied.
                engine.replace(QStringLiteral("index_main"),
                               group->wordAttribute().isEmpty() ? QString() : groupLetter(g));
                const auto meanings = shown(group->meanings(), budget);
                for (int m = 0; m < meanings.size(); ++m) {
                    const QString meaning = meanings.at(m)->meaning();
                    const bool others = meaning == other;
                    engine.appendBlock(QStringLiteral("meaning"));
                    engine.replace(QStringLiteral("index"), others ? QString() : CircledNumber::text(m));
                    engine.replace(
                        QStringLiteral("meaning"),
                        Utilities::fillFormat(
                            others ? QStringLiteral("%1%2") : QStringLiteral("\"%1\"%2"),
                            {markup(meaning), HtmlEscape::text(others ? otherLabel : definitionLabel)}));
                    // The words are the third level drawing on the budget. When it is used up the
                    // meaning still appears, only without words, because it was taken from the
                    // list before its words were.
                    for (const QString& word : shown(meanings.at(m)->words(), budget))
                        engine.appendFilled(QStringLiteral("cis"), HtmlEscape::text(word));
                    engine.cleanBlockInserationMark(QStringLiteral("cis"));
                }
                engine.cleanBlockInserationMark(QStringLiteral("meaning"));
            }
        });
}

// The index in the element's id is the one industryTitle passes to the page script, which ties a
// title to its body; both have to count the same list. Lines are numbered from 1 again in each
// body. Only body 0 goes without the class "none", matching the one title that starts out active.
QString industryBody(int index, const QVector<QString>& meanings) {
    QString lines;
    for (int n = 0; n < meanings.size(); ++n)
        lines += Utilities::fillFormat(kIndustryLine,
                                       {QString::number(n + 1) + QLatin1Char('.') + markup(meanings.at(n))});
    return Utilities::fillFormat(
        kIndustryBody,
        {QString::number(index), index == 0 ? QString() : QStringLiteral("class=\"none\""), lines});
}

QString industryTitle(int index, const QString& name) {
    // The bar is wrapped around the title before the clickable span is, so it becomes part of the
    // tab it precedes. The first title has none, which leaves bars only between tabs.
    QString title = markup(name) + QLatin1String("&nbsp&nbsp");
    if (index > 0)
        title = Utilities::fillFormat(kIndustryBar, {title});
    return Utilities::fillFormat(
        kIndustryTitle,
        {index == 0 ? QStringLiteral("industry_tab_active") : QStringLiteral("industry_tab_normal"),
         QStringLiteral("industry_tab_title_%1").arg(index), QString::number(index), title});
}

// The parts this page shows, by the string-table key of their title.
using SectionRender = bool (*)(BaseInfoArticle& article, const QString& word,
                               const QSharedPointer<Dictionary>& model, QString& html);

// Gives the const section methods the one signature that kSections needs. The method is a template
// argument, so each row gets a plain function pointer of its own and nothing has to be stored
// beside it. A model of another class returns false and leaves `html` untouched, on which page()
// adds neither a navigation entry nor an article.
template <class Model, QString (BaseInfoArticle::*render)(const QString&, QSharedPointer<Model>) const>
bool renderAs(BaseInfoArticle& article, const QString& word, const QSharedPointer<Dictionary>& model,
              QString& html) {
    const QSharedPointer<Model> typed = qSharedPointerDynamicCast<Model>(model);
    if (!typed)
        return false;
    html = (article.*render)(word, typed);
    return true;
}

// Written out because renderAs takes only const methods, and baseInfo() changes the article: it
// sets the key words, the speaker addresses, the history entry and the list of offered words.
bool renderBaseInfo(BaseInfoArticle& article, const QString& word, const QSharedPointer<Dictionary>& model,
                    QString& html) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(model);
    if (!typed)
        return false;
    html = article.baseInfo(word, typed);
    return true;
}

// Both exams use the same model class, so the class cannot tell them apart. The row chosen by the
// model's title does, through the template argument.
template <bool isCetFour>
bool renderCet(BaseInfoArticle& article, const QString& word, const QSharedPointer<Dictionary>& model,
               QString& html) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelCetPastPapers>(model);
    if (!typed)
        return false;
    html = article.cetPastPapers(word, typed, isCetFour);
    return true;
}

// An abbreviation model without entries gets neither entry nor section.
bool renderAbbreviation(BaseInfoArticle& article, const QString& word,
                        const QSharedPointer<Dictionary>& model, QString& html) {
    const auto typed = qSharedPointerDynamicCast<DictionaryModelAbbreviation>(model);
    if (!typed || typed->meaning().isEmpty())
        return false;
    html = article.abbreviations(word, typed);
    return true;
}

// A row applies to a model whose dictionary name equals the string-table text of the row's key.
// The order of the rows does not set the order on the page, which follows the models given to
// page(); it matters only if two keys have the same text. A new section needs a row here and a
// renderer, nothing in page().
const struct {
    const char* key;
    SectionRender render;
} kSections[] = {
    {"dictionary_name_base_info", &renderBaseInfo},
    {"dictionary_name_sentences", &renderAs<DictionaryModelSentences, &BaseInfoArticle::sentences>},
    {"dictionary_name_cetfour", &renderCet<true>},
    {"dictionary_name_cetsix", &renderCet<false>},
    {"dictionary_name_stems_affixes", &renderAs<DictionaryModelStemsAffixes, &BaseInfoArticle::stemsAffixes>},
    {"dictionary_name_phrases", &renderAs<DictionaryModelPhrases, &BaseInfoArticle::phrases>},
    {"dictionary_name_antonym", &renderAs<DictionaryModelAntonyms, &BaseInfoArticle::antonyms>},
    {"dictionary_name_synonym", &renderAs<DictionaryModelSynonyms, &BaseInfoArticle::synonyms>},
    {"dictionary_name_same_analysis",
     &renderAs<DictionaryModelSameAnalysises, &BaseInfoArticle::sameAnalysises>},
    {"dictionary_name_abbreviations", &renderAbbreviation},
    {"dictionary_name_industry", &renderAs<DictionaryModelIndustry, &BaseInfoArticle::industries>},
    {"dictionary_name_slang", &renderAs<DictionaryModelSlang, &BaseInfoArticle::slang>},
    {"dictionary_name_network", &renderAs<DictionaryModelNetwork, &BaseInfoArticle::webMeanings>},
    {"dictionary_name_derivation", &renderAs<DictionaryModelDerivation, &BaseInfoArticle::derivation>},
};

// The renderers by the title of their kind, looked up once per page; the first row of a
// title decides.
QHash<QString, SectionRender> renderersByTitle() {
    QHash<QString, SectionRender> renderers;
    for (const auto& kind : kSections) {
        const QString title = text(QLatin1String(kind.key));
        if (!renderers.contains(title))
            renderers.insert(title, kind.render);
    }
    return renderers;
}

// The word forms in the order shown, with their labels; all but the past participle
// are key words of the sections.
const struct {
    // A pointer to the getter lets one loop in appendWordForms serve all the forms, so another
    // form is one more row. The label is a key of the string table and not the text shown.
    QVector<QString> (DictionaryModelBaseInfo::*list)() const;
    const char* label;
    bool keyWord;
} kWordForms[] = {
    {&DictionaryModelBaseInfo::done, "done", false},  {&DictionaryModelBaseInfo::plural, "plural", true},
    {&DictionaryModelBaseInfo::past, "past", true},   {&DictionaryModelBaseInfo::ing, "ing", true},
    {&DictionaryModelBaseInfo::third, "third", true},
};
} // namespace

// The rows stand in the order the tags are shown, not in that of their keys. Each value ends in a
// space, a bar and a space, which appendExamTags relies on when it cuts off the last bar and
// colours the others; a row without that ending would lose letters of its name. The postgraduate
// label is looked up once, when the object is made.
BaseInfoArticle::BaseInfoArticle()
    : m_difficulties{
          Difficulty(QStringLiteral("2"), QStringLiteral("CET4 | ")),
          Difficulty(QStringLiteral("1"), QStringLiteral("CET6 | ")),
          Difficulty(QStringLiteral("0"), QStringLiteral("%1 | ").arg(text(QStringLiteral("postgraduate")))),
          Difficulty(QStringLiteral("5"), QStringLiteral("IELTS | ")),
          Difficulty(QStringLiteral("4"), QStringLiteral("TOEFL | ")),
          Difficulty(QStringLiteral("3"), QStringLiteral("GRE | "))} {}

QString BaseInfoArticle::page(const QString& word, const DictionaryVector& dictionaries) {
    // One object can build page after page, so all that the last one left is dropped first. This
    // stands before the template is loaded: if loading fails, neither the history entry nor the
    // speakers of the earlier word remain to be taken for this one's.
    m_word = word;
    m_articleHtml.clear();
    clearSpeakers();
    m_errListHtml.clear();
    m_keyWords.clear();
    m_lowerWord = false;
    m_hasHistoryEntry = false;
    const QSharedPointer<TemplateEngine> frame = loadTemplate(kFrameTemplate);
    if (!frame)
        return QString();
    // Done for all models before any is rendered, because the pronunciation row is built with the
    // base information and the recordings may come later in the list.
    takeOfflineWavPaths(dictionaries);
    const QHash<QString, SectionRender> renderers = renderersByTitle();
    const QString baseTitle = text(DICTIONARY_NAME_BASE_INFO);
    int counter = 0;
    for (const QSharedPointer<Dictionary>& model : dictionaries) {
        if (!model)
            continue;
        const QString name = model->dictionaryName();
        // An unknown title gives a null pointer, which the test below takes as nothing to show.
        const SectionRender render = renderers.value(name);
        QString html;
        // A kind without a renderer here, or a model of another class, leaves no trace.
        if (!render || !render(*this, word, model, html))
            continue;
        // The base information gets index -1 and uses up no number, so the other sections count
        // from 0 wherever it stands in the list.
        const bool base = name == baseTitle;
        addSection(name, base ? -1 : counter, *frame, html);
        if (!base)
            ++counter;
    }
    // Both lists stay open until the last model is done, since every entry is added at their
    // marks; they are closed before the result is read.
    frame->cleanBlockInserationMark(kNavList);
    frame->cleanBlockInserationMark(kArticleList);
    QString html = spliceArticles(frame->result(), m_articleHtml);
    m_articleHtml.clear();
    // Done after the splicing, so the mark is found whether it stands in the frame or in an
    // article.
    if (!m_errListHtml.isEmpty())
        html.replace(kErrWordMark, m_errListHtml);
    return html;
}

// Sets only the two WAV paths; appendPronunciation later fills the remaining speaker fields and
// leaves these as they are. If two models have the same name, the later one decides, even with an
// empty path.
void BaseInfoArticle::takeOfflineWavPaths(const DictionaryVector& dictionaries) {
    const QString british = text(QStringLiteral("offline_english_pron"));
    const QString american = text(QStringLiteral("offline_american_pron"));
    for (const QSharedPointer<Dictionary>& model : dictionaries) {
        const QString name = model ? model->dictionaryName() : QString();
        // A model without a name is passed over, so it cannot match a title that the string table
        // gives as empty.
        if (name.isEmpty())
            continue;
        if (name == british)
            m_speakers.enWav = offlineWavPath(model);
        else if (name == american)
            m_speakers.amWav = offlineWavPath(model);
    }
}

// A navigation entry and its section; index -1 marks the base information.
void BaseInfoArticle::addSection(const QString& title, int index, TemplateEngine& frame,
                                 const QString& html) {
    // Escaped once for both uses, the navigation and the article heading.
    const QString shownTitle = HtmlEscape::text(title);
    appendEntry(frame, kNavList, QStringLiteral("navEntry"), kNavBlocks,
                {{QStringLiteral("navClass"), index == -1 ? QStringLiteral("class='current'") : QString()},
                 {QStringLiteral("navTitle"), shownTitle}});
    // The article goes into the list just before its mark goes into the frame. Marks therefore
    // stand in the frame in the order of the list, which the single forward search of
    // spliceArticles depends on.
    const QString article = articleMark(m_articleHtml, html);
    if (index < 0)
        appendEntry(frame, kArticleList, QStringLiteral("baseArticle"), kArticleBlocks,
                    {{QStringLiteral("baseHtml"), article}});
    else
        appendEntry(frame, kArticleList, QStringLiteral("sectionArticle"), kArticleBlocks,
                    {{QStringLiteral("sectionTitle"), shownTitle}, {QStringLiteral("sectionHtml"), article}});
}

// The counterpart of addSection for tabs. Title and body get the same index, by which they belong
// together; tab 0 starts active and visible, the others get the class "none". The body is entered
// as a mark like a section's, so the frame's result still has to go through spliceArticles before
// it can be shown.
void BaseInfoArticle::tabContent(const QString& title, int index, TemplateEngine& frame,
                                 const QString& html) {
    const QString number = QString::number(index);
    appendEntry(
        frame, kNavList, QStringLiteral("tabEntry"), kNavBlocks,
        {{QStringLiteral("tabClass"), index == 0 ? QStringLiteral("active") : QStringLiteral("normal")},
         {QStringLiteral("tabIndex"), number},
         {QStringLiteral("tabTitle"), HtmlEscape::text(title)}});
    appendEntry(frame, kArticleList, QStringLiteral("tabArticle"), kArticleBlocks,
                {{QStringLiteral("tabIndex"), number},
                 {QStringLiteral("tabHidden"), index == 0 ? QString() : QStringLiteral("class=\"none\"")},
                 {QStringLiteral("tabHtml"), articleMark(m_articleHtml, html)}});
}

// Drops the WAV paths along with the addresses, so page() calls it before takeOfflineWavPaths;
// called after it, the offline recordings would be lost.
void BaseInfoArticle::clearSpeakers() {
    m_speakers = Speakers();
}

// When the page has no history entry, `entry` is left as the caller passed it. That is so after a
// machine translation, and for a page without base information.
bool BaseInfoArticle::historyEntry(QueryHistoryItem& entry) const {
    if (m_hasHistoryEntry)
        entry = m_historyEntry;
    return m_hasHistoryEntry;
}

QString BaseInfoArticle::baseInfo(const QString& word, QSharedPointer<DictionaryModelBaseInfo> model) {
    // The searched word is itself a key word. It is entered before the template is loaded, so
    // later sections highlight it even when the base information cannot be shown.
    m_keyWords.clear();
    m_keyWords.insert(word);
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kBaseInfoTemplate);
    if (!engine || !model)
        return QString();
    const int type = model->translateType();
    // Both results of the online service get the search button; a machine translation then ends
    // early, below, while an online word goes on like a dictionary word.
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
    m_lowerWord = model->useLowerWord();
    const auto symbols = model->symbols();
    // Only the first symbol is shown. A word without any still gets its head word, exam tags,
    // stars and forms, but neither pronunciation nor meanings.
    const QSharedPointer<DictionarySubModelSymbol> symbol = symbols.isEmpty() ? nullptr : symbols.first();
    const QString shownWord = headWord();
    // Characters in a line of the head word: 30 at zoom 1, 20 at zoom 1.5, since larger type
    // leaves room for fewer. The same width goes to the exam tags, which have to know where the
    // head word's last line ends.
    const int width = int(30.0 / GetZoomFactor());
    appendHeadWord(*engine, shownWord, width);
    appendExamTags(*engine, model->difficulty(), shownWord.size(), width);
    appendStars(*engine, model->frequence());
    appendPronunciation(*engine, symbol);
    // Asks about the word that page() stored and not about the parameter. The answer decides
    // whether the meanings become links.
    const bool chinese = Utilities::getSharedUtilities()->containsChinese(m_word);
    const QString history =
        appendMeanings(*engine, symbol ? symbol->parts() : DictionaryModelBaseInfo::Parts(), chinese);
    // Set only here, past the early returns, so a page whose template failed or which is a machine
    // translation records nothing in the history.
    m_historyEntry = QueryHistoryItem(word.trimmed(), history);
    m_hasHistoryEntry = true;
    // This adds the inflected forms to the key words, so sections rendered after the base
    // information highlight them as well as the word itself.
    appendWordForms(*engine, *model);
    errorList(model->errWords());
    return engine->result();
}

// The breaks go into the raw word; each piece is escaped on its own.
void BaseInfoArticle::appendHeadWord(TemplateEngine& engine, const QString& shownWord, int width) const {
    QStringList pieces = fixedWidthPieces(shownWord, width);
    for (QString& piece : pieces)
        piece = HtmlEscape::text(piece);
    // Joined after the escaping, so that the break's own tag stays a tag. Escaping the joined text
    // would show it as letters, and escaping before the cut could split an entity.
    engine.appendFilled(QStringLiteral("baseword"), pieces.join(kHeadWordBreak));
    engine.cleanBlockInserationMark(QStringLiteral("baseword"));
}

// Breaks at the same places as the head word on the page, with the caller's separator: "abcdef" at
// width 4 with "-" gives "abcd-ef". Nothing is escaped here, so the result is plain text.
QString BaseInfoArticle::headWordLines(const QString& text, const QString& separator, int width) {
    return fixedWidthPieces(text, width).join(separator);
}

// The exam tags in table order, a line break in front of a tag that would pass the line.
void BaseInfoArticle::appendExamTags(TemplateEngine& engine, const QString& tags, int headLength,
                                     int width) const {
    // The tags follow on the head word's last line: 65 characters at width 30 leave 5 there, so
    // the first tag starts at column 5. The test avoids a division by zero, as the width becomes 0
    // at a zoom above 30.
    int column = width > 0 ? headLength % width : headLength;
    const int limit = int(60.0 / GetZoomFactor());
    QString line;
    for (const Difficulty& row : m_difficulties) {
        // The keys are single digits looked for anywhere in the text, whatever stands between
        // them. Tags "1,2" give CET4 and then CET6, since the table and not the text sets the
        // order.
        if (!tags.contains(row.key()))
            continue;
        // At zoom 1 the limit is 60. The value "CET4 | " has 7 characters, so at column 55 it
        // would reach 62 and goes to a new line, where counting starts again at 0. The raw value
        // is measured, because entities made by escaping are longer than what is shown.
        if (column + row.value().size() > limit) {
            line += QLatin1String("<br/>");
            column = 0;
        }
        line += HtmlEscape::text(row.value());
        column += row.value().size();
    }
    // Removes the bar and space behind the last tag, leaving "CET4 " of "CET4 | "; without any
    // tags there is nothing to cut. This has to come before the bars are replaced, as the text
    // would then end in a piece of HTML and lose its last two characters.
    line.chop(2);
    line.replace(QLatin1Char('|'), kGreyBar);
    engine.appendFilled(QStringLiteral("diffculty"), line);
    engine.cleanBlockInserationMark(QStringLiteral("diffculty"));
}

void BaseInfoArticle::appendPronunciation(TemplateEngine& engine,
                                          const QSharedPointer<DictionarySubModelSymbol>& symbol) {
    // Kept for the speaker buttons of the page. Without a symbol all six are emptied, so no
    // address of an earlier word remains. The WAV paths are not touched, since takeOfflineWavPaths
    // has set them for this page already.
    m_speakers.enPron = symbol ? symbol->pronounciationEn() : QString();
    m_speakers.enUrl = symbol ? symbol->validPronounciationEnUrl() : QString();
    m_speakers.amPron = symbol ? symbol->pronounciationAm() : QString();
    m_speakers.amUrl = symbol ? symbol->validPronounciationAmUrl() : QString();
    m_speakers.chUrl = symbol ? symbol->pronounciationChUrl() : QString();
    m_speakers.ttsUrl = symbol ? symbol->pronounciationTtsUrl() : QString();
    // Replaced in either case: without a symbol the slot gives way to nothing and its name does
    // not show on the page.
    engine.replace(QStringLiteral("pronounce"),
                   symbol ? pronunciation(symbol.data(), m_speakers.enWav, m_speakers.amWav) : QString());
}

void BaseInfoArticle::appendWordForms(TemplateEngine& engine, const DictionaryModelBaseInfo& model) {
    bool first = true;
    for (const auto& form : kWordForms) {
        const QVector<QString> list = (model.*form.list)();
        if (list.isEmpty())
            continue;
        // The surrounding block is added once, with the first form that has a value, so a word
        // without any forms gets no empty block.
        if (first)
            engine.appendBlock(QStringLiteral("distortion"));
        first = false;
        engine.appendFilled(QStringLiteral("morphology"), HtmlEscape::text(text(QLatin1String(form.label))));
        // Only the first spelling of a form is shown, and the same one becomes the key word;
        // further ones in the list are neither shown nor highlighted.
        engine.appendFilled(QStringLiteral("word"), HtmlEscape::text(list.first()));
        engine.cleanBlockInserationMark(QStringLiteral("word"));
        if (form.keyWord)
            m_keyWords.insert(list.first());
    }
}

// Leaves its HTML in m_errListHtml and returns nothing, because the list does not belong at a slot
// of the base information's template: page() puts it at its mark in the finished page.
void BaseInfoArticle::errorList(const QVector<QSharedPointer<DictionarySubModelErrWord>>& errWords) {
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kErrTemplate);
    if (!engine)
        return;
    for (const QSharedPointer<DictionarySubModelErrWord>& entry : errWords.mid(0, kMaxShownErrWords)) {
        if (!entry)
            continue;
        engine->appendFilled(QStringLiteral("baseword"), HtmlEscape::text(entry->wordName()));
        engine->appendBlock(QStringLiteral("attribute"));
        if (!entry->wordAttribute().isEmpty()) {
            engine->appendFilled(QStringLiteral("part_of_speech"), HtmlEscape::text(entry->wordAttribute()));
            engine->cleanBlockInserationMark(QStringLiteral("part_of_speech"));
        }
        for (const QString& meaning : entry->meanings().mid(0, kMaxShownMeanings))
            engine->appendFilled(QStringLiteral("meaning"), HtmlEscape::text(meaning + QLatin1Char(';')));
        engine->cleanBlockInserationMark(QStringLiteral("meaning"));
        // Marks are closed from the inside out: the meanings and the attribute block once for each
        // word, the word block only after the last word, because each further word is added at its
        // mark.
        engine->cleanBlockInserationMark(QStringLiteral("attribute"));
    }
    engine->cleanBlockInserationMark(QStringLiteral("baseword"));
    m_errListHtml = engine->result();
}

QString BaseInfoArticle::pronunciation(const DictionarySubModelSymbol* symbol, const QString& enWavPath,
                                       const QString& amWavPath) {
    const QSharedPointer<TemplateEngine> engine = loadTemplate(kPronounceTemplate);
    if (!engine || !symbol)
        return QString();
    // Passed through both accents, so it ends as the total length of the phonetic texts shown. An
    // accent that is left out adds nothing.
    int length = 0;
    appendAccent(*engine, QStringLiteral("EnPron"), symbol->isEnPronValid(), symbol->pronounciationEn(),
                 symbol->validPronounciationEnUrl(), enWavPath, length);
    appendAccent(*engine, QStringLiteral("AmPron"), symbol->isAmPronValid(), symbol->pronounciationAm(),
                 symbol->validPronounciationAmUrl(), amWavPath, length);
    // Two short accents share a line. With 28 and 35 characters the sum is 63, and the American
    // one moves to a line of its own.
    if (length > 60)
        engine->replace(QStringLiteral("EnPronBrAmPron"), QStringLiteral("<br/>"));
    if (symbol->isChPronValid()) {
        engine->appendFilled(QStringLiteral("ChPron"), HtmlEscape::text(symbol->pronounciationCh()));
        if (!symbol->pronounciationChUrl().isEmpty()) {
            engine->appendBlock(QStringLiteral("ChPronSpeaker"));
            engine->cleanBlockInserationMark(QStringLiteral("ChPronSpeaker"));
        }
        engine->cleanBlockInserationMark(QStringLiteral("ChPron"));
    }
    // Phonetic text and speaker are independent here: either can be missing without the other. The
    // speaker depends on the address for synthesised speech, where the accents above use their own
    // recordings.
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

// Key words are put in lower case first, so "Run" and "run" become one key. The text has to have
// gone through markup() before: in the other order, the spans added here would themselves be put
// through the allow-list.
void BaseInfoArticle::highlightKeyWords(QString& text) const {
    QSet<QString> keys;
    for (const QString& key : m_keyWords)
        keys.insert(key.toLower());
    text = KeyWordHighlight::wholeWords(text, keys, kHighlightOpen, kHighlightClose);
}

// Gives the index of the first character that ends the English words, or -1 when there is none, as
// for an empty text. Blanks and tabs count as part of them, so an expression of several words
// stays together.
int BaseInfoArticle::englishWordsEnd(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!KeyWordHighlight::isEnglishWordChar(c) && c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return i;
    }
    return -1;
}

QString BaseInfoArticle::sentences(const QString&, QSharedPointer<DictionaryModelSentences> model) const {
    return section(
        "queryresult_sentences.template", {QStringLiteral("sentence")},
        [&](TemplateEngine& engine, int& budget) {
            const auto shownSentences = shown(model->sentences(), budget);
            for (int i = 0; i < shownSentences.size(); ++i) {
                // The order matters: sanitising first, then the highlighting, then the number in
                // front. In this way the spans stay as they are and the number is not searched for
                // key words.
                QString english = markup(shownSentences.at(i)->english());
                highlightKeyWords(english);
                engine.appendBlock(QStringLiteral("sentence"));
                engine.replace(QStringLiteral("sentence"), numbered(i, english));
                // Numbered by position, so each sentence's button has a name of its own on the
                // page. The address of the recording goes into a script string inside an attribute
                // and is escaped for that.
                engine.replace(QStringLiteral("button_name"), QStringLiteral("sentenceBtn%1").arg(i));
                engine.replace(QStringLiteral("tts_mp3"),
                               HtmlEscape::jsStringInAttribute(shownSentences.at(i)->pronounciationUrl()));
                engine.appendFilled(QStringLiteral("trans"), markup(shownSentences.at(i)->chinese()));
                engine.cleanBlockInserationMark(QStringLiteral("trans"));
                // Nothing is added at this mark before it is closed, so a sentence shows no
                // source.
                engine.cleanBlockInserationMark(QStringLiteral("from"));
            }
        });
}

QString BaseInfoArticle::cetPastPapers(const QString& word,
                                       QSharedPointer<DictionaryModelCetPastPapers> model,
                                       bool isCetFour) const {
    return section("queryresult_cetpastpapers.template", {QStringLiteral("cetpastpapers")},
                   [&](TemplateEngine& engine, int& budget) {
                       const QVector<DictionaryCetPastPapersSentence> all = model->getSentences();
                       // The heading comes before the records are chosen, so it appears even when
                       // there is no sentence to list.
                       engine.appendBlock(QStringLiteral("cetpastpaperstitle"));
                       engine.replace(QStringLiteral("cetgrade"),
                                      HtmlEscape::text(text(isCetFour ? QStringLiteral("cetfour")
                                                                      : QStringLiteral("cetsix"))));
                       engine.replace(QStringLiteral("word"), HtmlEscape::text(word));
                       // Counts all the sentences of the model and not only those listed: with 75
                       // the heading says 75 while the list ends at 60.
                       engine.replace(QStringLiteral("count"), QString::number(all.size()));
                       engine.cleanBlockInserationMark(QStringLiteral("cetpastpaperstitle"));
                       const auto shownSentences = shown(all, budget);
                       for (int i = 0; i < shownSentences.size(); ++i) {
                           QString sentence = markup(shownSentences.at(i).sentence);
                           highlightKeyWords(sentence);
                           engine.appendFilled(QStringLiteral("cetpastpapers"), numbered(i, sentence));
                           engine.appendFilled(QStringLiteral("come"), markup(shownSentences.at(i).come));
                           engine.cleanBlockInserationMark(QStringLiteral("come"));
                       }
                   });
}

// A sense without both meanings is left out with its examples; the phrase itself stays.
QString BaseInfoArticle::phrases(const QString&, QSharedPointer<DictionaryModelPhrases> model) const {
    return section("queryresult_phrases_v2.template", {QStringLiteral("phrase")},
                   [&](TemplateEngine& engine, int& budget) {
                       for (const auto& phrase : shown(model->phrases(), budget)) {
                           engine.appendFilled(QStringLiteral("phrase"), markup(phrase->phrase()));
                           for (const auto& sense : shown(phrase->examples(), budget)) {
                               // Tested before the block is added, so no empty one is left behind.
                               // The sense has been taken from the budget all the same, because
                               // shown() chose it before its meanings were looked at.
                               if (sense->chineseMeaning().isEmpty() || sense->englishMeaning().isEmpty())
                                   continue;
                               engine.appendBlock(QStringLiteral("trans"));
                               engine.replace(QStringLiteral("trans_chs"), markup(sense->chineseMeaning()));
                               engine.replace(QStringLiteral("trans_eng"), markup(sense->englishMeaning()));
                               for (const auto& example : shown(sense->sentences(), budget)) {
                                   QString english = markup(example->englishSentence());
                                   highlightKeyWords(english);
                                   engine.appendBlock(QStringLiteral("example"));
                                   engine.replace(QStringLiteral("example_chs"),
                                                  markup(example->chineseSentence()));
                                   engine.replace(QStringLiteral("example_eng"), english);
                               }
                               // Closed for every sense, so that the examples of the next one are
                               // put under that sense and not under this.
                               engine.cleanBlockInserationMark(QStringLiteral("example"));
                           }
                           engine.cleanBlockInserationMark(QStringLiteral("trans"));
                       }
                   });
}

// One explanation carries the type on its own line; several get circled numbers and the
// type once above them.
QString BaseInfoArticle::slang(const QString&, QSharedPointer<DictionaryModelSlang> model) const {
    return section(
        "queryresult_slang_v2.template", {QStringLiteral("slang")}, [&](TemplateEngine& engine, int& budget) {
            for (const auto& entry : shown(model->slang(), budget)) {
                engine.appendFilled(QStringLiteral("slang"), markup(entry->tokens()));
                const QString type = entry->type();
                const auto explanations = shown(entry->lists(), budget);
                for (int j = 0; j < explanations.size(); ++j) {
                    engine.appendBlock(QStringLiteral("slang_explanation"));
                    // With the type "n", a single explanation gets "n." in block a. Of several,
                    // each gets its circled number, and only the first gets "n." in block b.
                    // Without a type the numbers remain and both type blocks stay empty.
                    if (explanations.size() < 2 && !type.isEmpty()) {
                        engine.appendFilled(QStringLiteral("slang_word_type_a"),
                                            markup(type + QLatin1Char('.')));
                    } else if (explanations.size() >= 2) {
                        engine.appendFilled(QStringLiteral("slang_word_index"), CircledNumber::text(j));
                        if (!type.isEmpty() && j == 0)
                            engine.appendFilled(QStringLiteral("slang_word_type_b"),
                                                markup(type + QLatin1Char('.')));
                    }
                    // All three are closed for every explanation, used or not, so that nothing
                    // meant for the next one can end up in this one.
                    for (const char* name : {"slang_word_type_a", "slang_word_type_b", "slang_word_index"})
                        engine.cleanBlockInserationMark(QLatin1String(name));
                    engine.replace(QStringLiteral("slang_explanation"),
                                   markup(explanations.at(j)->explanation()));
                    for (const auto& example : shown(explanations.at(j)->examples(), budget)) {
                        QString english = markup(example->englishexample());
                        highlightKeyWords(english);
                        engine.appendBlock(QStringLiteral("slang_sentence"));
                        engine.replace(QStringLiteral("slang_en_sentence"), english);
                        engine.replace(QStringLiteral("slang_ch_sentence"),
                                       markup(example->chineseexample()));
                    }
                    engine.cleanBlockInserationMark(QStringLiteral("slang_sentence"));
                }
                // Closed again here because an entry without explanations never enters the loop
                // above, and its mark would otherwise be left open.
                engine.cleanBlockInserationMark(QStringLiteral("slang_word_type_b"));
                engine.cleanBlockInserationMark(QStringLiteral("slang_explanation"));
            }
        });
}

QString BaseInfoArticle::stemsAffixes(const QString&,
                                      QSharedPointer<DictionaryModelStemsAffixes> model) const {
    return section("queryresult_stems_affixes.template", {QStringLiteral("stems_affixes")},
                   [&](TemplateEngine& engine, int& budget) {
                       // Three levels, group, word part and content, share one budget. The mark of
                       // each inner level is closed when the loop over it ends, so the next record
                       // of the level above starts with a list of its own; the outermost is closed
                       // by section().
                       for (const auto& group : shown(model->stemsAffixes(), budget)) {
                           engine.appendBlock(QStringLiteral("stems_affixes"));
                           engine.replace(QStringLiteral("type"), markup(group->type()));
                           engine.replace(QStringLiteral("type_value"), markup(group->typeValue()));
                           engine.replace(QStringLiteral("type_exp"), markup(group->typeExp()));
                           for (const auto& part : shown(group->wordParts(), budget)) {
                               engine.appendBlock(QStringLiteral("word_parts"));
                               engine.replace(QStringLiteral("word_part"), markup(part->wordPart()));
                               for (const auto& content : shown(part->stemsAffixesContent(), budget)) {
                                   engine.appendBlock(QStringLiteral("stems_affixes_contents"));
                                   engine.replace(QStringLiteral("value_en"), markup(content->valueEn()));
                                   engine.replace(QStringLiteral("value_cn"), markup(content->valueCn()));
                                   engine.replace(QStringLiteral("word_buile"), markup(content->wordBuile()));
                               }
                               engine.cleanBlockInserationMark(QStringLiteral("stems_affixes_contents"));
                           }
                           engine.cleanBlockInserationMark(QStringLiteral("word_parts"));
                       }
                   });
}

// Differs from synonyms() only in the template, the list and the two labels; grouping, numbering
// and limits are in wordGroups, so a change there reaches both sections.
QString BaseInfoArticle::antonyms(const QString&, QSharedPointer<DictionaryModelAntonyms> model) const {
    return wordGroups("queryresult_antonym_v2.template", model->Antonyms(),
                      text(QStringLiteral("definition_antonym")), text(QStringLiteral("other_antonym")));
}

QString BaseInfoArticle::synonyms(const QString&, QSharedPointer<DictionaryModelSynonyms> model) const {
    return wordGroups("queryresult_synonym_v2.template", model->synonyms(),
                      text(QStringLiteral("definition_synonym")), text(QStringLiteral("other_synonym")));
}

QString BaseInfoArticle::sameAnalysises(const QString&,
                                        QSharedPointer<DictionaryModelSameAnalysises> model) const {
    return section("queryresult_sameanalysis_v2.template", {QStringLiteral("sameanalysises")},
                   [&](TemplateEngine& engine, int& budget) {
                       const auto entries = shown(model->sameAnalysises(), budget);
                       for (int e = 0; e < entries.size(); ++e) {
                           engine.appendBlock(QStringLiteral("sameanalysises"));
                           engine.replace(QStringLiteral("sameanalysises"), markup(entries.at(e)->words()));
                           engine.replace(QStringLiteral("index"), CircledNumber::text(e));
                           engine.appendFilled(QStringLiteral("meaning"),
                                               markup(entries.at(e)->generalMeaning()));
                           engine.cleanBlockInserationMark(QStringLiteral("meaning"));
                           for (const QString& explanation : shown(entries.at(e)->meanings(), budget)) {
                               // The word part is shown as plain text, while the explanation
                               // behind it may keep its inline markup. That is why the text is
                               // split before either half is converted.
                               const auto split = splitExplanation(explanation);
                               engine.appendBlock(QStringLiteral("example"));
                               engine.replace(QStringLiteral("word"), HtmlEscape::text(split.first));
                               engine.replace(QStringLiteral("example"), markup(split.second));
                           }
                           engine.cleanBlockInserationMark(QStringLiteral("example"));
                       }
                   });
}

QString BaseInfoArticle::derivation(const QString&, QSharedPointer<DictionaryModelDerivation> model) const {
    return section("queryresult_derivation.template", {QStringLiteral("derivation")},
                   [&](TemplateEngine& engine, int& budget) {
                       // One level only, so no mark has to be closed inside the loop; section()
                       // closes the single block.
                       for (const auto& entry : shown(model->derivation(), budget))
                           engine.appendFilled(QStringLiteral("derivation"), markup(entry->name()));
                   });
}

QString BaseInfoArticle::abbreviations(const QString&,
                                       QSharedPointer<DictionaryModelAbbreviation> model) const {
    return section(
        "queryresult_abbreviation_v2.template", {QStringLiteral("english"), QStringLiteral("word")},
        [&](TemplateEngine& engine, int& budget) {
            // Added once, outside the loop: all entries share this block, and each one adds an
            // English line with its Chinese meanings to it. For the same reason section() is given
            // the inner block's name first and this one's second.
            engine.appendBlock(QStringLiteral("word"));
            const auto entries = shown(model->meaning(), budget);
            for (int i = 0; i < entries.size(); ++i) {
                engine.appendFilled(QStringLiteral("english"), QString::number(i + 1) +
                                                                   QLatin1String(".&nbsp;") +
                                                                   markup(entries.at(i)->englishmeaning()));
                engine.appendFilled(QStringLiteral("chinese"), markup(entries.at(i)->chinesemeaning()));
                engine.cleanBlockInserationMark(QStringLiteral("chinese"));
            }
        });
}

// The tab strip and its bodies; the page script switches them.
QString BaseInfoArticle::industries(const QString&, QSharedPointer<DictionaryModelIndustry> model) const {
    return section("queryresult_industry_v2.template",
                   {QStringLiteral("industry_single_li"), QStringLiteral("industry_tab_content")},
                   [&](TemplateEngine& engine, int& budget) {
                       const auto trades = shown(model->industries(), budget);
                       // Titles and bodies grow in two separate lists in the same pass. Sharing
                       // the index keeps each title tied to its body, also when null records were
                       // left out before. A trade reached after the budget is used up still gets
                       // its tab, with an empty body.
                       for (int i = 0; i < trades.size(); ++i) {
                           engine.appendFilled(QStringLiteral("industry_single_li"),
                                               industryTitle(i, trades.at(i)->industryName()));
                           engine.appendFilled(QStringLiteral("industry_tab_content"),
                                               industryBody(i, shown(trades.at(i)->meanings(), budget)));
                       }
                   });
}

// The first group holds the word's own web meanings, each further one a related phrase.
QString BaseInfoArticle::webMeanings(const QString&, QSharedPointer<DictionaryModelNetwork> model) const {
    return section(
        "queryresult_network_v2.template", {QStringLiteral("word")},
        [&](TemplateEngine& engine, int& budget) {
            const auto groups = shown(model->meanings(), budget);
            for (int g = 0; g < groups.size(); ++g) {
                engine.appendBlock(QStringLiteral("word"));
                // Group 0 gets the heading for the word itself and no word line. Group 1 gets the
                // heading for related terms, and its word is numbered with CircledNumber::text(0).
                // Group 2 goes on with text(1) and no heading, so the second heading stands once
                // above all the related phrases.
                if (g <= 1)
                    engine.appendFilled(QStringLiteral("main_type"),
                                        HtmlEscape::text(text(g == 0 ? QStringLiteral("normal_phrases")
                                                                     : QStringLiteral("related_terms"))));
                engine.cleanBlockInserationMark(QStringLiteral("main_type"));
                if (g >= 1) {
                    engine.appendBlock(QStringLiteral("main_word"));
                    engine.replace(QStringLiteral("word_idx"), CircledNumber::text(g - 1));
                    engine.replace(QStringLiteral("word"), markup(groups.at(g)->word()));
                }
                engine.cleanBlockInserationMark(QStringLiteral("main_word"));
                const auto entries = shown(groups.at(g)->lists(), budget);
                for (int e = 0; e < entries.size(); ++e) {
                    const auto& entry = entries.at(e);
                    engine.appendFilled(QStringLiteral("exp"), markup(entry->meaning()));
                    // Only the entries of the first group are numbered; in the others the phrase
                    // itself carries the number, and the slot is emptied.
                    engine.replace(QStringLiteral("network_idx"),
                                   g == 0 ? CircledNumber::text(e) : QString());
                    engine.appendFilled(QStringLiteral("abs"), markup(entry->abs()));
                    engine.appendBlock(QStringLiteral("url"));
                    // The link carries the whole address and only the visible text is shortened,
                    // so cutting it never changes where a click leads. Each of the two is escaped
                    // for its own place, attribute or text.
                    engine.replace(QStringLiteral("url"), HtmlEscape::href(entry->url()));
                    engine.replace(QStringLiteral("url_show"), HtmlEscape::text(urlShown(entry->url())));
                    engine.appendFilled(QStringLiteral("bas"), QString::number(entry->bas()));
                    // Closed for each entry, so the next entry's abstract, link and number go into
                    // its own block. The list of entries itself is closed once the group is done.
                    for (const char* name : {"bas", "url", "abs"})
                        engine.cleanBlockInserationMark(QLatin1String(name));
                }
                engine.cleanBlockInserationMark(QStringLiteral("exp"));
            }
        });
}
