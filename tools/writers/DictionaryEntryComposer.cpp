#include "tools/writers/DictionaryEntryComposer.h"

namespace {
// An entry being written line by line. The first field that its place cannot carry
// spoils the entry; later lines are still taken but the result is empty.
class EntryText {
public:
    // `cutting`: characters that end a piece of the entry wherever they stand.
    // `trimmedLines`: the reader trims every line, so a value must not end in a blank.
    EntryText(const QString& headword, const char* cutting, bool trimmedLines)
        : m_cutting(QLatin1String(cutting)), m_trimmedLines(trimmedLines) {
        m_text = headword + QLatin1Char('\n');
    }

    void line(char marker, const QString& value, const char* field) {
        check(value, field);
        m_text += QLatin1Char(marker) + value + QLatin1Char('\n');
    }
    void emptyLine() { m_text += QLatin1Char('\n'); }

    // A further rule of one field: `broken` refuses the entry with `why`.
    void require(bool broken, const QString& why) {
        if (broken && m_error.isEmpty())
            m_error = why;
    }

    QString result(QString* error) const {
        if (error)
            *error = m_error;
        return m_error.isEmpty() ? m_text : QString();
    }

private:
    void check(const QString& value, const char* field) {
        const QString name = QLatin1String(field);
        require(value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')),
                QStringLiteral("%1 holds a line break: %2").arg(name, value));
        for (const QChar c : m_cutting)
            require(value.contains(c), QStringLiteral("%1 holds \"%2\": %3").arg(name, c, value));
        require(m_trimmedLines && !value.isEmpty() && value.back().isSpace(),
                QStringLiteral("%1 ends in a blank: %2").arg(name, value));
    }

    QString m_cutting;
    bool m_trimmedLines;
    QString m_text;
    QString m_error;
};

void writeWordGroups(EntryText& entry, char sectionMarker,
                     const QList<DictionaryEntryComposer::WordGroup>& groups) {
    entry.line(sectionMarker, QString(), "section");
    for (const auto& group : groups) {
        entry.line('^', group.attribute, "part of speech");
        for (const auto& meaning : group.meanings) {
            entry.line('\\', meaning.meaning, "meaning");
            for (const QString& word : meaning.words)
                entry.require(word.contains(QLatin1Char(';')),
                              QStringLiteral("word holds \";\": %1").arg(word));
            // The line after a meaning is read as its words, so a meaning without
            // words is followed by an empty line.
            if (meaning.words.isEmpty())
                entry.emptyLine();
            else
                entry.line('&', meaning.words.join(QLatin1Char(';')), "words");
        }
    }
}
} // namespace

QString DictionaryEntryComposer::sentences(const QString& headword, const QList<Sentence>& sentences,
                                           QString* error) {
    EntryText entry(headword, "", true);
    // Every line is searched for sentences, the headword's too.
    entry.require(headword.trimmed().startsWith(QLatin1Char('*')),
                  QStringLiteral("headword reads as a sentence: %1").arg(headword));
    for (const Sentence& sentence : sentences) {
        // The two lines after a sentence are always its translation and size.
        entry.line('*', sentence.english, "sentence");
        entry.line('|', sentence.chinese, "translation");
        entry.line('@', sentence.size, "size");
    }
    return entry.result(error);
}

QString DictionaryEntryComposer::englishEnglish(const QString& headword, const QList<EnglishPart>& parts,
                                                QString* error) {
    EntryText entry(headword, "^", false);
    for (const EnglishPart& part : parts) {
        entry.line('^', part.label, "part of speech");
        for (const EnglishSense& sense : part.senses) {
            entry.line('\\', sense.definition, "definition");
            for (const QString& example : sense.examples)
                entry.line('*', example, "example");
        }
    }
    return entry.result(error);
}

QString DictionaryEntryComposer::phrases(const QString& headword, const QList<Phrase>& phrases,
                                         QString* error) {
    EntryText entry(headword, "", false);
    for (const Phrase& phrase : phrases) {
        // The first phrase would lose a leading "=" of its own.
        entry.require(phrase.phrase.startsWith(QLatin1Char('=')),
                      QStringLiteral("phrase starts with \"=\": %1").arg(phrase.phrase));
        entry.line('=', phrase.phrase, "phrase");
        for (const PhraseSense& sense : phrase.senses) {
            entry.line('\\', sense.chinese, "meaning");
            for (const PhraseExample& example : sense.examples) {
                entry.line('*', example.english, "example");
                entry.line('|', example.chinese, "translation");
            }
        }
    }
    return entry.result(error);
}

QString DictionaryEntryComposer::stemsAffixes(const QString& headword, const QList<StemGroup>& groups,
                                              QString* error) {
    EntryText entry(headword, "$^@", false);
    for (const StemGroup& group : groups) {
        entry.line('$', group.type, "group type");
        entry.line('#', group.value, "stem or affix");
        entry.line('\\', group.explanation, "explanation");
        for (const WordPart& part : group.parts) {
            entry.line('^', part.part, "word part");
            for (const RelatedWord& word : part.words) {
                entry.line('@', word.english, "related word");
                entry.line('\\', word.chinese, "meaning");
                entry.line('*', word.building, "building");
            }
        }
    }
    return entry.result(error);
}

QString DictionaryEntryComposer::synonymsAntonyms(const QString& headword, const SynonymEntry& synonyms,
                                                  QString* error) {
    EntryText entry(headword, "^<>", false);
    const auto synonymSection = [&] {
        if (synonyms.hasSynonyms)
            writeWordGroups(entry, '>', synonyms.synonyms);
    };
    const auto antonymSection = [&] {
        if (synonyms.hasAntonyms)
            writeWordGroups(entry, '<', synonyms.antonyms);
    };
    if (synonyms.antonymsFirst) {
        antonymSection();
        synonymSection();
    } else {
        synonymSection();
        antonymSection();
    }
    return entry.result(error);
}
