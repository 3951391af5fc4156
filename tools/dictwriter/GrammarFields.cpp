/*
 * Turns the field lines of one entry into nested records and hands them to the composer. The
 * grammar chosen at construction picks the reader that takes the lines and later the composer call
 * that gets the result. Apart from the synonym section, the readers keep no cursor: a line fills
 * the newest record, so the order of the lines decides where a value lands. Nothing here clears
 * the lists, so another entry needs a fresh object, and composing has to wait for the last line.
 */
#include "tools/dictwriter/GrammarFields.h"

using Composer = DictionaryEntryComposer;

namespace {
// The record that a field line fills: the last one started, or none with `error` set.
template <typename Record> Record* last(QList<Record>& records, const char* what, QString& error) {
    // An empty list means the line came ahead of the one that starts its record. The null result
    // tells the caller to stop, with the message already set.
    if (records.isEmpty()) {
        error = QStringLiteral("no %1 to fill yet").arg(QLatin1String(what));
        return nullptr;
    }
    // The pointer leads into the list itself, so it has to be used before another append can move
    // the records.
    return &records.last();
}

// The result is false whatever the keyword, so a reader can set the message and reject the line in
// one return statement.
bool unknown(const QString& keyword, QString& error) {
    error = QStringLiteral("unknown field %1").arg(keyword);
    return false;
}

QStringList wordsOf(const QString& value) {
    QStringList words;
    // Empty pieces are kept: "big; large" gives "big" and "large", while "big;" gives "big" and an
    // empty word.
    for (const QString& word : value.split(QLatin1Char(';')))
        words.append(word.trimmed());
    return words;
}
} // namespace

bool GrammarFields::grammarNamed(const QString& name, Grammar& grammar) {
    static const QList<QPair<QString, Grammar>> names = {{QStringLiteral("base"), Base},
                                                         {QStringLiteral("sentences"), Sentences},
                                                         {QStringLiteral("english"), EnglishEnglish},
                                                         {QStringLiteral("phrases"), Phrases},
                                                         {QStringLiteral("stems"), Stems},
                                                         {QStringLiteral("synonyms"), SynonymsAntonyms}};
    // The match is exact, case included, and `grammar` keeps its old value when no name fits.
    for (const auto& pair : names) {
        if (pair.first == name) {
            grammar = pair.second;
            return true;
        }
    }
    return false;
}

bool GrammarFields::read(const QString& keyword, const QString& value, QString& error) {
    // Set before the line is judged, so even a rejected line makes the entry count as not empty.
    m_empty = false;
    switch (m_grammar) {
    case Sentences:
        return readSentence(keyword, value, error);
    case EnglishEnglish:
        return readEnglish(keyword, value, error);
    case Phrases:
        return readPhrase(keyword, value, error);
    case Stems:
        return readStem(keyword, value, error);
    case SynonymsAntonyms:
        return readSynonym(keyword, value, error);
    // The base grammar has no reader here, so its keywords leave the switch and are refused as
    // unknown.
    case Base:
        break;
    }
    return unknown(keyword, error);
}

bool GrammarFields::readSentence(const QString& keyword, const QString& value, QString& error) {
    if (keyword == QLatin1String("en")) {
        m_sentences.append({value, QString(), QString()});
        return true;
    }
    // The record is looked up before the keyword is checked, so a misspelt keyword ahead of the
    // first "en" is reported as a missing sentence, not as an unknown field.
    Composer::Sentence* sentence = last(m_sentences, "sentence", error);
    if (!sentence)
        return false;
    // A second "cn" or "size" replaces the value the same sentence already has.
    if (keyword == QLatin1String("cn"))
        sentence->chinese = value;
    else if (keyword == QLatin1String("size"))
        sentence->size = value;
    else
        return unknown(keyword, error);
    return true;
}

bool GrammarFields::readEnglish(const QString& keyword, const QString& value, QString& error) {
    if (keyword == QLatin1String("part")) {
        m_englishParts.append({value, {}});
        return true;
    }
    Composer::EnglishPart* part = last(m_englishParts, "part of speech", error);
    if (!part)
        return false;
    if (keyword == QLatin1String("def")) {
        part->senses.append({value, {}});
        return true;
    }
    if (keyword != QLatin1String("ex"))
        return unknown(keyword, error);
    // The search stays inside the newest part: after part, def, ex, part, another "ex" fails until
    // the second part has a "def" of its own.
    Composer::EnglishSense* sense = last(part->senses, "definition", error);
    if (sense)
        sense->examples.append(value);
    // The pointer serves as the result: null, for which the error is already set, converts to
    // false.
    return sense;
}

bool GrammarFields::readPhrase(const QString& keyword, const QString& value, QString& error) {
    if (keyword == QLatin1String("phrase")) {
        m_phrases.append({value, {}});
        return true;
    }
    Composer::Phrase* phrase = last(m_phrases, "phrase", error);
    if (!phrase)
        return false;
    if (keyword == QLatin1String("sense")) {
        phrase->senses.append({value, {}});
        return true;
    }
    // Each lookup goes one level deeper. The lines phrase A, sense B, en C, cn D leave D as the
    // translation of C, under B, under A. A new phrase has no senses yet, so a "cn" cannot reach
    // back into the phrase before it.
    Composer::PhraseSense* sense = last(phrase->senses, "sense", error);
    if (!sense)
        return false;
    if (keyword == QLatin1String("en")) {
        sense->examples.append({value, QString()});
        return true;
    }
    if (keyword != QLatin1String("cn"))
        return unknown(keyword, error);
    Composer::PhraseExample* example = last(sense->examples, "example", error);
    if (example)
        example->chinese = value;
    return example;
}

bool GrammarFields::readStem(const QString& keyword, const QString& value, QString& error) {
    if (keyword == QLatin1String("group")) {
        m_stemGroups.append({value, QString(), QString(), {}});
        return true;
    }
    Composer::StemGroup* group = last(m_stemGroups, "group", error);
    if (!group)
        return false;
    // These two fields belong to the group itself, so they are accepted even after its parts and
    // words have begun.
    if (keyword == QLatin1String("value")) {
        group->value = value;
        return true;
    }
    if (keyword == QLatin1String("exp")) {
        group->explanation = value;
        return true;
    }
    if (keyword == QLatin1String("part")) {
        group->parts.append({value, {}});
        return true;
    }
    Composer::WordPart* part = last(group->parts, "word part", error);
    if (!part)
        return false;
    if (keyword == QLatin1String("word")) {
        part->words.append({value, QString(), QString()});
        return true;
    }
    Composer::RelatedWord* word = last(part->words, "related word", error);
    if (!word)
        return false;
    if (keyword == QLatin1String("cn"))
        word->chinese = value;
    else if (keyword == QLatin1String("build"))
        word->building = value;
    else
        return unknown(keyword, error);
    return true;
}

bool GrammarFields::readSynonym(const QString& keyword, const QString& value, QString& error) {
    if (keyword == QLatin1String("synonyms") || keyword == QLatin1String("antonyms")) {
        const bool synonyms = keyword == QLatin1String("synonyms");
        // Both flags are false only at the first section line, so that line alone fixes the order.
        // Antonyms followed by synonyms makes antonymsFirst true, and the second line leaves it
        // so.
        if (!m_synonyms.hasSynonyms && !m_synonyms.hasAntonyms)
            m_synonyms.antonymsFirst = !synonyms;
        (synonyms ? m_synonyms.hasSynonyms : m_synonyms.hasAntonyms) = true;
        // Naming a section again switches back to its list, where the last group can still be
        // filled.
        m_section = synonyms ? SynonymSection : AntonymSection;
        return true;
    }
    if (m_section == NoSection) {
        error = QStringLiteral("no synonyms or antonyms line before %1").arg(keyword);
        return false;
    }
    QList<Composer::WordGroup>& groups =
        m_section == SynonymSection ? m_synonyms.synonyms : m_synonyms.antonyms;
    if (keyword == QLatin1String("group")) {
        groups.append({value, {}});
        return true;
    }
    Composer::WordGroup* group = last(groups, "group", error);
    if (!group)
        return false;
    if (keyword == QLatin1String("meaning")) {
        group->meanings.append({value, {}});
        return true;
    }
    if (keyword != QLatin1String("words"))
        return unknown(keyword, error);
    Composer::WordMeaning* meaning = last(group->meanings, "meaning", error);
    if (meaning)
        meaning->words = wordsOf(value);
    return meaning;
}

QString GrammarFields::compose(const QString& headword, QString& error) const {
    // Only the list of the entry's own grammar is passed on; the readers of the other grammars
    // never ran, so their lists are empty.
    switch (m_grammar) {
    case Sentences:
        return Composer::sentences(headword, m_sentences, &error);
    case EnglishEnglish:
        return Composer::englishEnglish(headword, m_englishParts, &error);
    case Phrases:
        return Composer::phrases(headword, m_phrases, &error);
    case Stems:
        return Composer::stemsAffixes(headword, m_stemGroups, &error);
    case SynonymsAntonyms:
        return Composer::synonymsAntonyms(headword, m_synonyms, &error);
    case Base:
        break;
    }
    error = QStringLiteral("base entries are not composed here");
    return QString();
}
