#include "tools/realdata/ChineseEnglishBuilder.h"

#include "tools/realdata/Pinyin.h"

#include <QHash>
#include <algorithm>

namespace {
using Entry = CedictSource::Entry;

// Notes in full-width parentheses: a page shows a meaning's leading bracketed label as text
// and links only the rest, so a note never becomes a link that looks up its own words.
QString note(const QStringList& notes) {
    QString text = notes.join(QStringLiteral("；"));
    text.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    return QChar(0xFF08) + text + QChar(0xFF09);
}

// A sense's meanings, its notes (variants, cross-references, classifiers) standing before the
// first of them, or alone when the sense has nothing else.
QStringList meaningsOf(const QStringList& sense) {
    QStringList meanings;
    QStringList notes;
    for (const QString& gloss : sense) {
        if (CedictSource::isReference(gloss)) {
            notes.append(CedictSource::readable(gloss));
            continue;
        }
        const QString meaning = CedictSource::withoutChineseNotes(gloss, notes);
        if (!meaning.isEmpty())
            meanings.append(meaning);
    }
    if (notes.isEmpty())
        return meanings;
    if (meanings.isEmpty())
        return {note(notes)};
    meanings.first().prepend(note(notes));
    return meanings;
}

// The entries' readings as pronunciation blocks, in the order they first appear.
DictionaryWriter::BaseEntry compose(const QList<const Entry*>& entries, SkipCounts& skips) {
    DictionaryWriter::BaseEntry base;
    QStringList readings;
    for (const Entry* entry : entries) {
        const QString reading = Pinyin::withToneMarks(entry->pinyin);
        if (reading.contains(QLatin1Char('|'))) {
            skips.add(QStringLiteral("CC-CEDICT records whose pinyin holds \"|\""));
            continue;
        }
        int at = readings.indexOf(reading);
        if (at < 0) {
            at = readings.size();
            readings.append(reading);
            base.pronunciations.append({{reading}, {}});
        }
        for (const QStringList& sense : entry->senses)
            base.pronunciations[at].parts.append({QString(), meaningsOf(sense)});
    }
    // Readings of proper names (capitalised pinyin) after the common ones.
    std::stable_sort(base.pronunciations.begin(), base.pronunciations.end(),
                     [](const DictionaryWriter::Pronunciation& a, const DictionaryWriter::Pronunciation& b) {
                         return !a.symbols.first().at(0).isUpper() && b.symbols.first().at(0).isUpper();
                     });
    return base;
}
} // namespace

const QString ChineseEnglishBuilder::kInfo =
    QStringLiteral("汉英词典|1.0|1|0|Lexorin Chinese–English dictionary. Entries from CC-CEDICT "
                   "(https://cc-cedict.org), licensed under CC BY-SA 4.0.");

void ChineseEnglishBuilder::build(const CedictSource& cedict, DictionaryWriter& writer, SkipCounts& skips) {
    QHash<QString, QList<const Entry*>> bySimplified;
    QHash<QString, QList<const Entry*>> byTraditional;
    QStringList order;
    for (const Entry& entry : cedict.entries()) {
        if (!bySimplified.contains(entry.simplified))
            order.append(entry.simplified);
        bySimplified[entry.simplified].append(&entry);
        if (entry.traditional != entry.simplified)
            byTraditional[entry.traditional].append(&entry);
    }
    for (const QString& word : order) {
        const DictionaryWriter::BaseEntry base = compose(bySimplified.value(word), skips);
        if (base.pronunciations.isEmpty() || !writer.addBaseEntry(word, base))
            skips.add(QStringLiteral("Chinese–English entries the writer refused"));
    }
    for (auto it = byTraditional.cbegin(); it != byTraditional.cend(); ++it) {
        if (bySimplified.contains(it.key()))
            continue; // a simplified headword of its own
        DictionaryWriter::BaseEntry base = compose(it.value(), skips);
        if (base.pronunciations.isEmpty())
            continue;
        QStringList simplified;
        for (const Entry* entry : it.value()) {
            if (!simplified.contains(entry->simplified))
                simplified.append(entry->simplified);
        }
        base.pronunciations[0].parts.prepend(
            {QString(), {note({QStringLiteral("简体：") + simplified.join(QStringLiteral("、"))})}});
        if (!writer.addBaseEntry(it.key(), base))
            skips.add(QStringLiteral("Chinese–English entries the writer refused"));
    }
}
