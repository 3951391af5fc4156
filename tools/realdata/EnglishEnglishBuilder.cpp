/*
 * Turns WordNet spellings into dictionary entries: a word's senses are filtered, grouped under
 * part-of-speech labels, composed into one raw text and handed to the writer. What is dropped on
 * the way, be it a sense, an example or a whole entry, is counted in `skips` and does not stop the
 * run.
 */
#include "tools/realdata/EnglishEnglishBuilder.h"

#include "tools/writers/DictionaryEntryComposer.h"

namespace {
// Indexed by a sense's `pos`, so the order must follow WordNetSource's numbering.
const char* const kLabels[WordNetSource::kPosCount] = {"noun", "verb", "adjective", "adverb"};

// "^" cuts an entry wherever it stands, so a text holding it cannot be written.
bool writable(const QString& text) {
    return !text.contains(QLatin1Char('^'));
}
} // namespace

const QString EnglishEnglishBuilder::kInfo = QStringLiteral(
    "英英词典|1.0|1|1|Lexorin English–English dictionary. Definitions and examples from WordNet 3.0, "
    "Copyright 2006 by Princeton University, under the WordNet 3.0 licence.");

void EnglishEnglishBuilder::build(const WordNetSource& wordnet, DictionaryWriter& writer, SkipCounts& skips) {
    for (const QString& word : wordnet.spellings()) {
        QList<DictionaryEntryComposer::EnglishPart> parts;
        // Matches no part of speech, so the first kept sense opens a part and `parts.last()` below
        // has one to append to.
        int lastPos = -1;
        for (const WordNetSource::Sense& sense : wordnet.senses(word)) {
            if (!writable(sense.definition) || sense.definition.isEmpty()) {
                skips.add(QStringLiteral("WordNet senses whose text cannot be written"));
                continue;
            }
            // Only neighbouring senses are grouped: noun, noun, verb gives two parts, but noun,
            // verb, noun would give three.
            if (sense.pos != lastPos) {
                parts.append({QLatin1String(kLabels[sense.pos]), {}});
                lastPos = sense.pos;
            }
            DictionaryEntryComposer::EnglishSense out{sense.definition, {}};
            for (const QString& example : sense.examples) {
                if (writable(example))
                    out.examples.append(example);
                else
                    skips.add(QStringLiteral("WordNet examples whose text cannot be written"));
            }
            parts.last().senses.append(out);
        }
        // No sense was kept; those dropped are already counted above.
        if (parts.isEmpty())
            continue;
        QString error;
        const QString raw = DictionaryEntryComposer::englishEnglish(word, parts, &error);
        if (raw.isEmpty() || !writer.addEntry(word, raw))
            skips.add(QStringLiteral("English–English entries the writer refused"));
    }
}
