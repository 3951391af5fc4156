/*
 * Turns the raw text of one dictionary entry into the model of its kind, by cutting it at line
 * feeds and one-character markers. The OfflineEntryParser methods at the end cut the text into
 * sections and pass these to the helpers above them, which work down from group to line and hand
 * back filled shared pointers. Nothing is kept between calls apart from a constant table of
 * part-of-speech names. Malformed text raises no error: a line without its expected marker leaves
 * its field unset or null, and the reading goes on.
 */
#include "offline/OfflineEntryParser.h"

#include "dictionary/DictionaryModelAntonyms.h"
#include "dictionary/DictionaryModelSynonyms.h"
#include "foundation/Resource.h"
#include "offline/OfflineFormat.h"
#include "offline/OfflineUtilities.h"

#include <QHash>

namespace {
const QChar kLineFeed = QLatin1Char('\n');

QString titleOf(const QString& key) {
    return Resource::getSharedResource()->getString(key);
}

// The text before the first line feed; the whole text when it has none.
QString firstLine(const QString& text) {
    const int end = text.indexOf(kLineFeed);
    return end < 0 ? text : text.left(end);
}

// The text after the first line feed; the whole text when it has none.
QString restOrWhole(const QString& text) {
    // Without a line feed indexOf gives -1, so mid(0) returns the whole text and needs no case of
    // its own.
    return text.mid(text.indexOf(kLineFeed) + 1);
}

// The text after the first line feed; empty when it has none.
QString afterFirstLine(const QString& text) {
    const int end = text.indexOf(kLineFeed);
    return end < 0 ? QString() : text.mid(end + 1);
}

// The value of a line whose first character is `marker`; a null string otherwise.
QString markedValue(const QString& line, QChar marker) {
    return line.startsWith(marker) ? line.mid(1) : QString();
}

// The separators passed in are a line feed and a marker, such as "\n*", so the same character
// within a line does not start a record.
QStringList records(const QString& text, const char* separator) {
    return OfflineUtilities::componentsSeparatedByString(text, QLatin1String(separator), QString(kLineFeed));
}

// The value of a marked line as a list: meanings, synonyms or antonyms separated by ";".
QVector<QString> listValue(const QString& line) {
    // Drops the first character untested, so callers check the marker first. "\good;fine" gives
    // "good" and "fine"; a marker alone gives a list of one empty string, not an empty list.
    return line.mid(1).split(QLatin1Char(';')).toVector();
}

// --- base information ---

using PartPointer = QSharedPointer<DictionarySubModelPart>;
using SymbolPointer = QSharedPointer<DictionarySubModelSymbol>;

// Decides how phonetic lines are read.
bool isEnglishHeadword(const QString& word) {
    if (word.isEmpty())
        return false;
    // The first code unit decides: "3D" and "-ish" pass, while "école" does not and gets the
    // single-field reading.
    const ushort c = word.at(0).unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// The phonetic line of one pronunciation block. Fields keep their places: an empty
// British field leaves the American one American.
void readSymbols(DictionarySubModelSymbol& symbol, const QString& line, bool english) {
    const QStringList fields = line.split(QLatin1Char('|'));
    // Here the text before the first "|" is kept, untrimmed. split gives at least one field, so
    // first() has something to return even for an empty line.
    if (!english) {
        symbol.setPronounciationCh(fields.first());
        return;
    }
    // Missing fields read as empty, so a short line needs no check. The line "a| |c" sets the
    // first and third pronunciations and leaves the second as the symbol had it.
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i).trimmed() : QString(); };
    if (!field(0).isEmpty())
        symbol.setPronounciationEn(field(0));
    if (!field(1).isEmpty())
        symbol.setPronounciationAm(field(1));
    if (!field(2).isEmpty())
        symbol.setPronounciationOther(field(2));
}

// Reads the parts of speech of `lines` from `first` on. The line after a "^" line is
// taken as its meanings line whatever it holds; `trimNext` says whether it is trimmed
// before its marker is tested.
QVector<PartPointer> readParts(const QStringList& lines, int first, bool trimNext) {
    QVector<PartPointer> parts;
    for (int i = first; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('^'))) {
            PartPointer part(new DictionarySubModelPart());
            part->setWordAttribute(OfflineEntryParser::attributeName(line.mid(1)));
            if (i + 1 < lines.size()) {
                ++i;
                // When not trimmed, a meanings line that starts with a blank fails the test below,
                // yet it is still consumed.
                const QString next = trimNext ? lines.at(i).trimmed() : lines.at(i);
                if (next.startsWith(QLatin1Char('\\')))
                    part->setMeanings(listValue(next));
            }
            parts.append(part);
        } else if (line.startsWith(QLatin1Char('\\'))) {
            // A meanings line that no "^" line has consumed becomes a part of its own, with no
            // attribute set.
            PartPointer part(new DictionarySubModelPart());
            part->setMeanings(listValue(line));
            parts.append(part);
        }
    }
    return parts;
}

// The case numbers are the field positions in the ":" line of the entry text, so they may change
// only together with that format.
void setWordForm(DictionaryModelBaseInfo& model, int position, const QVector<QString>& forms) {
    switch (position) {
    case 0:
        return model.setIng(forms);
    case 1:
        return model.setPlural(forms);
    case 2:
        return model.setPast(forms);
    case 3:
        return model.setDone(forms);
    case 4:
        return model.setThird(forms);
    case 5:
        return model.setEr(forms);
    case 6:
        return model.setEst(forms);
    default:
        return;
    }
}

// The word-form line: fields by position; an empty field leaves its list as it was.
void readWordForms(DictionaryModelBaseInfo& model, const QString& value) {
    const QStringList fields = value.split(QLatin1Char('|'));
    // Fields past the seventh are ignored. In "running||ran|run" field 0 goes to setIng, field 1
    // is empty and skipped, field 2 goes to setPast and field 3 to setDone. Alternatives within a
    // field are split at commas and not trimmed again.
    for (int k = 0; k < fields.size() && k < 7; ++k) {
        const QString field = fields.at(k).trimmed();
        if (!field.isEmpty())
            setWordForm(model, k, field.split(QLatin1Char(',')).toVector());
    }
}

// The exam tags: the positions of the flags that are set.
QString examTags(const QString& flags) {
    // Positions count from 0, so "0101" gives "1,3", and flags without a "1" give an empty string.
    // Other characters still take up a position.
    QStringList positions;
    for (int i = 0; i < flags.size(); ++i) {
        if (flags.at(i) == QLatin1Char('1'))
            positions.append(QString::number(i));
    }
    return positions.join(QLatin1Char(','));
}

// Goes over the lines apart from readParts, so a ":" or "$" line is found even where readParts
// consumed it as the line after a "^". When two ":" lines fill the same form, the later one is set
// last.
void readWordFormsAndTags(DictionaryModelBaseInfo& model, const QStringList& lines) {
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char(':')))
            readWordForms(model, line.mid(1));
        else if (line.startsWith(QLatin1Char('$')))
            model.setDifficulty(examTags(line.mid(1)));
    }
}

// --- sentences ---

QSharedPointer<DictionarySubModelSentence> sentenceAt(const QStringList& lines, int& i) {
    auto sentence = QSharedPointer<DictionarySubModelSentence>::create();
    // Trimmed like the line the caller tested, so that the character dropped is the "*" and not a
    // leading blank.
    sentence->setEnglish(lines.at(i).trimmed().mid(1));
    // The two lines after the sentence are its translation and its sound size, read
    // only when they carry their markers but consumed either way.
    if (i + 1 < lines.size())
        sentence->setChinese(markedValue(lines.at(++i).trimmed(), QLatin1Char('|')));
    if (i + 1 < lines.size())
        sentence->setPronounciationSize(markedValue(lines.at(++i).trimmed(), QLatin1Char('@')));
    return sentence;
}

// --- English-English ---

QSharedPointer<DictionarySubModelEEMeaningAndExample> englishSense(const QString& text) {
    auto sense = QSharedPointer<DictionarySubModelEEMeaningAndExample>::create();
    sense->setMeaning(firstLine(text));
    // A sense of one line passes an empty text here, so its meaning is not repeated as a sentence.
    sense->setSentences(records(afterFirstLine(text), "\n*").toVector());
    return sense;
}

QSharedPointer<DictionarySubModelEEMeaning> englishPart(const QString& piece) {
    auto part = QSharedPointer<DictionarySubModelEEMeaning>::create();
    // Stored as it stands in the text; unlike in readParts, attributeName is not asked for a
    // longer form.
    part->setAttribute(firstLine(piece));
    DictionarySubModelEEMeaning::MeaningAndExamples senses;
    for (const QString& text : records(restOrWhole(piece), "\n\\"))
        senses.append(englishSense(text));
    part->setMeaningAndExamples(senses);
    return part;
}

// --- phrases ---

DictionarySubModelPhraseExample::Sentences phraseExamples(const QStringList& lines) {
    DictionarySubModelPhraseExample::Sentences examples;
    for (int i = 0; i < lines.size(); ++i) {
        // These lines are not trimmed, so an indented "*" is passed over, whereas the sentence
        // reader trims before it tests.
        if (!lines.at(i).startsWith(QLatin1Char('*')))
            continue;
        auto example = QSharedPointer<DictionarySubModelPhraseExampleSentence>::create();
        example->setEnglishSentence(lines.at(i).mid(1));
        // The line after an example is its translation when marked, consumed either way.
        if (i + 1 < lines.size())
            example->setChineseSentence(markedValue(lines.at(++i), QLatin1Char('|')));
        examples.append(example);
    }
    return examples;
}

// For a piece with the lines "give up", "\stop", "*He gave up." and "|T", the phrase is "give up"
// and its one sense is "stop", with one example whose translation is "T".
QSharedPointer<DictionarySubModelPhrase> phrase(const QString& piece) {
    auto phrase = QSharedPointer<DictionarySubModelPhrase>::create();
    phrase->setPhrase(firstLine(piece));
    DictionarySubModelPhrase::Examples senses;
    for (const QString& text : records(afterFirstLine(piece), "\n\\")) {
        auto sense = QSharedPointer<DictionarySubModelPhraseExample>::create();
        sense->setChineseMeaning(firstLine(text));
        // A sense of one line leaves an empty rest, which splits into one empty line and so yields
        // no examples.
        sense->setSentences(phraseExamples(afterFirstLine(text).split(kLineFeed)));
        senses.append(sense);
    }
    phrase->setExamples(senses);
    return phrase;
}

// --- stems and affixes ---

// Takes the first line off `text`, which keeps the rest; a text of one line is kept
// whole, so its line is read again by the next step.
QString takeLine(QString& text) {
    const QString line = firstLine(text);
    text = restOrWhole(text);
    return line;
}

// takeLine shortens the local copy `item`, so the three reads must keep this order. With the
// single line "port" each read sees "port" again; as it starts with neither "\" nor "*", the
// English value alone is filled.
QSharedPointer<DictionarySubModelStemsAffixesContent> relatedWord(QString item) {
    auto content = QSharedPointer<DictionarySubModelStemsAffixesContent>::create();
    content->setValueEn(takeLine(item));
    content->setValueCn(markedValue(takeLine(item), QLatin1Char('\\')));
    content->setWordBuile(markedValue(firstLine(item), QLatin1Char('*')));
    return content;
}

QSharedPointer<DictionarySubModelStemsAffixesWordParts> wordPart(QString piece) {
    auto part = QSharedPointer<DictionarySubModelStemsAffixesWordParts>::create();
    part->setWordPart(takeLine(piece));
    DictionarySubModelStemsAffixesWordParts::Contents contents;
    // Cuts at "@" wherever it stands, not just at a line start, so the related words themselves
    // cannot contain it. Skipping empty parts drops the empty piece before a leading "@".
    for (const QString& item : piece.split(QLatin1Char('@'), Qt::SkipEmptyParts))
        contents.append(relatedWord(item));
    part->setStemsAffixesContent(contents);
    return part;
}

QSharedPointer<DictionarySubModelStemsAffixes> stemGroup(QString piece) {
    auto group = QSharedPointer<DictionarySubModelStemsAffixes>::create();
    group->setType(takeLine(piece));
    // The second and third lines are the value and the explanation when marked; both
    // are consumed either way.
    group->setTypeValue(markedValue(takeLine(piece), QLatin1Char('#')));
    // After this third take `piece` must start at the word parts: from the lines "root", "#port",
    // "\carry" and "^im" it is "^im" that remains.
    group->setTypeExp(markedValue(takeLine(piece), QLatin1Char('\\')));
    DictionarySubModelStemsAffixes::WordParts parts;
    for (const QString& part : piece.split(QLatin1Char('^'), Qt::SkipEmptyParts))
        parts.append(wordPart(part));
    group->setWordParts(parts);
    return group;
}

// --- synonyms and antonyms ---

template <typename Meaning> QVector<QSharedPointer<Meaning>> wordMeanings(const QStringList& lines) {
    QVector<QSharedPointer<Meaning>> meanings;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A group followed by another "^" ends in a line feed, which leaves an empty last line
        // here; without this test it would add an empty meaning.
        if (line.isEmpty())
            continue;
        // Created for any line that is not empty, so one with neither marker still adds a meaning
        // with nothing set.
        auto meaning = QSharedPointer<Meaning>::create();
        if (line.startsWith(QLatin1Char('\\'))) {
            meaning->setMeaning(line.mid(1));
            // The line after a meaning holds its words when marked, consumed either way.
            if (i + 1 < lines.size() && lines.at(++i).startsWith(QLatin1Char('&')))
                meaning->setWords(listValue(lines.at(i)));
        } else if (line.startsWith(QLatin1Char('&'))) {
            // Words with no meaning line before them are kept, in a meaning without text.
            meaning->setWords(listValue(line));
        }
        meanings.append(meaning);
    }
    return meanings;
}

// Serves synonyms and antonyms alike, as their types offer the same setters. The section's first
// line, where the ">" or "<" stands, is dropped before the cut at "^".
template <typename Group, typename Meaning>
QVector<QSharedPointer<Group>> wordGroups(const QString& section) {
    QVector<QSharedPointer<Group>> groups;
    for (const QString& text : restOrWhole(section).split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        auto group = QSharedPointer<Group>::create();
        group->setWordAttribute(firstLine(text));
        group->setMeanings(wordMeanings<Meaning>(afterFirstLine(text).split(kLineFeed)));
        groups.append(group);
    }
    return groups;
}
} // namespace

// The code is looked up whole and by exact case: "t&i" has an entry of its own and is not put
// together from "t" and "i".
QString OfflineEntryParser::attributeName(const QString& code) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("n"), QStringLiteral("n.")},      {QStringLiteral("v"), QStringLiteral("v.")},
        {QStringLiteral("t"), QStringLiteral("vt.")},     {QStringLiteral("i"), QStringLiteral("vi.")},
        {QStringLiteral("j"), QStringLiteral("adj.")},    {QStringLiteral("d"), QStringLiteral("adv.")},
        {QStringLiteral("b"), QStringLiteral("abbr.")},   {QStringLiteral("a"), QStringLiteral("art.")},
        {QStringLiteral("o"), QStringLiteral("pron.")},   {QStringLiteral("p"), QStringLiteral("prep.")},
        {QStringLiteral("m"), QStringLiteral("num.")},    {QStringLiteral("c"), QStringLiteral("conj.")},
        {QStringLiteral("e"), QStringLiteral("interj.")}, {QStringLiteral("g"), QStringLiteral("int.")},
        {QStringLiteral("x"), QStringLiteral("aux.")},    {QStringLiteral("h"), QStringLiteral("na.")},
        {QStringLiteral("f"), QStringLiteral("link-v.")}, {QStringLiteral("t&i"), QStringLiteral("vt&vi.")},
    };
    // An unknown code comes back unchanged, so its part still gets a visible attribute.
    return names.value(code, code);
}

// Gives a model even for empty text, which then holds one symbol without pronunciations or parts,
// so callers cannot tell a missing entry by a null result.
QSharedPointer<DictionaryModelBaseInfo> OfflineEntryParser::baseInformation(const QString& raw,
                                                                            const QString& word) {
    QSharedPointer<DictionaryModelBaseInfo> model(new DictionaryModelBaseInfo());
    model->setDictionaryName(titleOf(DICTIONARY_NAME_BASE_INFO));
    model->setTranslateType(DictionaryModelBaseInfo::TranslateOffline);
    model->setWord(word);
    const bool english = isEnglishHeadword(word);

    DictionaryModelBaseInfo::Symbols symbols;
    DictionaryModelBaseInfo::Parts allParts;
    const QStringList lines = raw.split(kLineFeed);
    // A "%" opens a block only after a line feed, so one at the very start of the text does not.
    // "cat\n%a|b\n^n" splits into "cat" and "a|b\n^n".
    const QStringList sections = raw.split(QStringLiteral("\n%"));
    if (sections.size() > 1) {
        // The text before the first phonetic line carries nothing for this model.
        for (int s = 1; s < sections.size(); ++s) {
            // A phonetic line with nothing after it still opens a block, unless it ends
            // the text.
            const bool last = s == sections.size() - 1;
            // Text that ends in "\n%" leaves an empty last section, which would otherwise add a
            // symbol with no content.
            if (last && sections.at(s).isEmpty())
                continue;
            const QStringList sectionLines = sections.at(s).split(kLineFeed);
            SymbolPointer symbol(new DictionarySubModelSymbol());
            readSymbols(*symbol, sectionLines.first(), english);
            const QVector<PartPointer> parts = readParts(sectionLines, 1, false);
            // The symbol and the model's flat list are given the same part pointers, not copies of
            // the parts.
            symbol->setParts(parts);
            allParts += parts;
            symbols.append(symbol);
        }
    } else {
        SymbolPointer symbol(new DictionarySubModelSymbol());
        symbols.append(symbol);
        const QVector<PartPointer> parts = readParts(lines, 0, true);
        symbol->setParts(parts);
        allParts += parts;
    }
    // Takes the lines of the whole text, so forms and tags count in whichever section they stand,
    // even before the first phonetic line.
    readWordFormsAndTags(*model, lines);
    model->setParts(allParts);
    model->setSymbols(symbols);
    return model;
}

QSharedPointer<DictionaryModelSentences> OfflineEntryParser::sentences(const QString& raw,
                                                                       const QString& word) {
    auto model = QSharedPointer<DictionaryModelSentences>::create();
    model->setDictionaryName(titleOf(DICTIONARY_NAME_SENTENCES));
    model->setWord(word);
    // The first line is not cut off here; it drops out in the loop unless it starts with "*".
    const QStringList lines = raw.split(kLineFeed);
    DictionaryModelSentences::Sentences list;
    for (int i = 0; i < lines.size(); ++i) {
        // Lines without a sentence marker ("+" lines among them) carry nothing.
        if (lines.at(i).trimmed().startsWith(QLatin1Char('*')))
            list.append(sentenceAt(lines, i));
    }
    model->setSentences(list);
    return model;
}

QSharedPointer<DictionaryModelEE> OfflineEntryParser::englishEnglish(const QString& raw,
                                                                     const QString& word) {
    auto model = QSharedPointer<DictionaryModelEE>::create();
    model->setDictionaryName(titleOf(DICTIONARY_NAME_EEMEAN));
    model->setWord(word);
    DictionaryModelEE::Meanings parts;
    // Once the first line is gone, a piece starts right after its "^", that is, with the attribute
    // that englishPart reads first.
    for (const QString& piece : restOrWhole(raw).split(QLatin1Char('^'), Qt::SkipEmptyParts))
        parts.append(englishPart(piece));
    model->setMeanings(parts);
    return model;
}

QSharedPointer<DictionaryModelPhrases> OfflineEntryParser::phrases(const QString& raw, const QString& word) {
    auto model = QSharedPointer<DictionaryModelPhrases>::create();
    model->setDictionaryName(titleOf(DICTIONARY_NAME_PHRASES));
    model->setWord(word);
    QString body = restOrWhole(raw);
    // With the first line gone, the first phrase's "=" has no line feed before it that the
    // separator "\n=" could match, so it is taken off here.
    if (body.startsWith(QLatin1Char('=')))
        body.remove(0, 1);
    DictionaryModelPhrases::Phrases list;
    for (const QString& piece : records(body, "\n="))
        list.append(phrase(piece));
    model->setPhrases(list);
    return model;
}

QSharedPointer<DictionaryModelStemsAffixes> OfflineEntryParser::stemsAffixes(const QString& raw,
                                                                             const QString& word) {
    auto model = QSharedPointer<DictionaryModelStemsAffixes>::create();
    // Named after the dictionary itself, which carries the kind's title.
    model->setDictionaryName(OFFLINE_DICT_STEMS);
    model->setWord(word);
    DictionaryModelStemsAffixes::StemsAffixes groups;
    // The levels nest by marker: "$" cuts groups here, "^" cuts word parts in stemGroup and "@"
    // cuts related words in wordPart. An outer marker within an inner text would end that text
    // early.
    for (const QString& piece : restOrWhole(raw).split(QLatin1Char('$'), Qt::SkipEmptyParts))
        groups.append(stemGroup(piece));
    model->setStemsAffixes(groups);
    return model;
}

DictionaryVector OfflineEntryParser::synonymsAntonyms(const QString& raw, const QString& word) {
    const QString body = restOrWhole(raw);
    // The first ">" and the first "<" count wherever they stand in the body, not just at a line
    // start.
    const int synonymsAt = body.indexOf(QLatin1Char('>'));
    const int antonymsAt = body.indexOf(QLatin1Char('<'));
    if (synonymsAt < 0 && antonymsAt < 0)
        return {};
    // With one marker present its section is the whole body; the other section stays null, and its
    // model is left out below.
    QString synonymSection = synonymsAt >= 0 ? body : QString();
    QString antonymSection = antonymsAt >= 0 ? body : QString();
    if (synonymsAt >= 0 && antonymsAt >= 0) {
        // The section that comes first runs from the start of the body to the other.
        const int cut = qMax(synonymsAt, antonymsAt);
        const bool synonymsFirst = synonymsAt < antonymsAt;
        // With ">" at 0 and "<" at 20 the cut is 20: the synonyms get the first 20 characters and
        // the antonyms the rest, from "<" on. In the opposite order the halves swap.
        synonymSection = synonymsFirst ? body.left(cut) : body.mid(cut);
        antonymSection = synonymsFirst ? body.mid(cut) : body.left(cut);
    }

    // Holds at most one model of each kind, synonyms first, whichever section comes first in the
    // text.
    DictionaryVector models;
    if (!synonymSection.isEmpty()) {
        auto synonyms = QSharedPointer<DictionaryModelSynonyms>::create();
        synonyms->setDictionaryName(titleOf(DICTIONARY_NAME_SYNONYM));
        synonyms->setWord(word);
        synonyms->setSynonyms(
            wordGroups<DictionarySubModelSynonym, DictionarySubModelSynonymMeaning>(synonymSection));
        models.append(synonyms);
    }
    if (!antonymSection.isEmpty()) {
        auto antonyms = QSharedPointer<DictionaryModelAntonyms>::create();
        antonyms->setDictionaryName(titleOf(DICTIONARY_NAME_ANTONYM));
        antonyms->setWord(word);
        antonyms->setAntonyms(
            wordGroups<DictionarySubModelAntonym, DictionarySubModelAntonymMeaning>(antonymSection));
        models.append(antonyms);
    }
    return models;
}
