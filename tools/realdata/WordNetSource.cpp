/*
 * Loads WordNet's text files into tables and answers questions about a spelling from them. read()
 * must come first: for each part of speech it takes synsets from the data file, sense order from
 * the index and irregular forms from the exception list, then usage counts from cntlist.rev. A
 * spelling leads to keys, each packing a synset's offset with its part of speech, and the keys
 * lead to the synsets. Spellings keep their case, while sense order and counts are looked up by
 * the lower-case lemma.
 */
#include "tools/realdata/WordNetSource.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace {
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// Far above any sense's count in the tagged texts, and far from overflowing a sum.
constexpr int kMaxTagCount = 1000000;
// The position in this list is the part-of-speech number used throughout, and the name is part of
// the file names that read() builds.
const char* const kPosNames[WordNetSource::kPosCount] = {"noun", "verb", "adj", "adv"};

// Synset offsets are the byte positions of data lines: the same synset is told apart by
// its part of speech too, so keys carry both.
quint32 synsetKey(const QString& offset, bool* ok) {
    // Reads the offset as decimal despite its leading zeros: "00001740" is 1740. The part of
    // speech is added in readData().
    return offset.toUInt(ok);
}

// "(a)", "(p)" and "(ip)" mark where an adjective may stand.
QString spellingOf(const QString& word) {
    QString s = word;
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    const int marker = s.indexOf(QLatin1Char('('));
    // "galore(ip)" becomes "galore"; a word that begins with a bracket is left whole.
    if (marker > 0 && s.endsWith(QLatin1Char(')')))
        s.truncate(marker);
    return s;
}

bool readLines(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}
} // namespace

const char WordNetSource::kPosCodes[kPosCount] = {'n', 'v', 'j', 'd'};

bool WordNetSource::fail(const QString& path) {
    m_error = QStringLiteral("cannot read %1 (is wordnet-base installed?)").arg(path);
    return false;
}

// Stops at the first file that cannot be read, with m_error naming it; what was loaded before
// stays in the tables. Malformed lines are only counted in `skips`.
bool WordNetSource::read(const QString& folder, SkipCounts& skips) {
    for (int pos = 0; pos < kPosCount; ++pos) {
        const QString name = QLatin1String(kPosNames[pos]);
        if (!readData(folder + QStringLiteral("/data.") + name, pos, skips) ||
            !readIndex(folder + QStringLiteral("/index.") + name, pos, skips) ||
            !readExceptions(folder + QLatin1Char('/') + name + QStringLiteral(".exc"), pos))
            return false;
    }
    return readCounts(folder + QStringLiteral("/cntlist.rev"), skips);
}

bool WordNetSource::readData(const QString& path, int pos, SkipCounts& skips) {
    QStringList lines;
    if (!readLines(path, lines))
        return fail(path);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char(' ')))
            continue; // the licence
        const int bar = line.indexOf(QStringLiteral(" | "));
        const QStringList fields = line.left(bar).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool okOffset = false, okCount = false;
        const quint32 offset = fields.isEmpty() ? 0 : synsetKey(fields.at(0), &okOffset);
        // The word count is hexadecimal: "0a" means ten words.
        const int count = fields.size() > 3 ? fields.at(3).toInt(&okCount, 16) : 0;
        // Each word takes two fields, itself and a number, from the fifth field on; two words thus
        // need at least 8 fields.
        if (bar < 0 || !okOffset || !okCount || count < 1 || fields.size() < 4 + 2 * count) {
            skips.add(QStringLiteral("WordNet malformed synsets"));
            continue;
        }
        Synset& synset = m_synsets[pos][offset];
        synset = Synset{pos, line.mid(bar + 3).trimmed(), {}};
        for (int i = 0; i < count; ++i) {
            const QString spelling = spellingOf(fields.at(4 + 2 * i));
            synset.words.append(spelling);
            QList<quint32>& keys = m_spellings[spelling];
            // Offset 1740 as a verb (1) gives 1740 * 4 + 1 = 6961; the remainder by 4 gives back
            // the verb and the quotient the offset. File offsets below 64 MiB leave ample room in
            // 32 bits.
            const quint32 key = offset * kPosCount + quint32(pos);
            // Two words of one synset can become the same spelling once their markers are cut.
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return true;
}

bool WordNetSource::readIndex(const QString& path, int pos, SkipCounts& skips) {
    QStringList lines;
    if (!readLines(path, lines))
        return fail(path);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char(' ')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const int pointers = f.size() > 3 ? f.at(3).toInt(&ok) : -1;
        // The pointer symbols vary in number: with two of them, sense_cnt is field 6, tagsense_cnt
        // field 7 and the offsets start at 8. Hence at least `at + 3` fields, which makes sure of
        // one offset.
        const int at = 4 + pointers; // sense_cnt, then tagsense_cnt, then the offsets
        if (!ok || pointers < 0 || f.size() < at + 3) {
            skips.add(QStringLiteral("WordNet malformed index lines"));
            continue;
        }
        const QString lemma = spellingOf(f.at(0));
        QList<quint32> order;
        for (int i = at + 2; i < f.size(); ++i)
            order.append(f.at(i).toUInt());
        m_senseOrder[pos].insert(lemma, order);
        m_tagged[pos].insert(lemma, f.at(at + 1).toInt());
    }
    return true;
}

bool WordNetSource::readExceptions(const QString& path, int pos) {
    QStringList lines;
    if (!readLines(path, lines))
        return fail(path);
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line gives the inflected form first and its lemmas after it. The table is turned
        // round, so "men man" files "men" under "man".
        for (int i = 1; i < f.size(); ++i) {
            QStringList& forms = m_exceptions[pos][spellingOf(f.at(i))];
            const QString form = spellingOf(f.at(0));
            if (!forms.contains(form))
                forms.append(form);
        }
    }
    return true;
}

QStringList WordNetSource::glosses() const {
    QStringList out;
    for (const auto& synsets : m_synsets) {
        for (const Synset& synset : synsets)
            out.append(synset.gloss);
    }
    return out;
}

bool WordNetSource::readCounts(const QString& path, SkipCounts& skips) {
    QStringList lines;
    if (!readLines(path, lines))
        return fail(path);
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int percent = f.isEmpty() ? -1 : f.at(0).indexOf(QLatin1Char('%'));
        bool ok = false;
        const int count = f.size() == 3 ? f.at(2).toInt(&ok) : 0;
        // A sense key needs a lemma before its "%", so a position of 0 is refused as well as a
        // missing one.
        if (percent < 1 || !ok || count < 0 || count > kMaxTagCount) {
            skips.add(QStringLiteral("WordNet malformed cntlist lines"));
            continue;
        }
        const QString lemma = spellingOf(f.at(0).left(percent)).toLower();
        // Sums all parts of speech, also for a key whose type is not known below. A line for
        // "run%2:..." with count 5 adds 5 here and 5 to the verb's own count.
        m_frequency[lemma] += count;
        // The sense key's type: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
        static const int kPosOfType[] = {-1, 0, 1, 2, 3, 2};
        const int type = f.at(0).mid(percent + 1, 1).toInt();
        if (type >= 1 && type <= 5)
            m_taggedCount[kPosOfType[type]][lemma] += count;
    }
    return true;
}

QStringList WordNetSource::spellings() const {
    QStringList words = m_spellings.keys();
    std::sort(words.begin(), words.end());
    return words;
}

// Senses come grouped by part of speech in number order, and within each in the index's order.
QList<WordNetSource::Sense> WordNetSource::senses(const QString& spelling) const {
    const QList<quint32> keys = m_spellings.value(spelling);
    const QString lemma = spelling.toLower();
    QList<Sense> out;
    for (int pos = 0; pos < kPosCount; ++pos) {
        QList<quint32> offsets;
        for (quint32 key : keys) {
            if (int(key % kPosCount) == pos)
                offsets.append(key / kPosCount);
        }
        const QList<quint32> order = m_senseOrder[pos].value(lemma);
        std::stable_sort(offsets.begin(), offsets.end(), [&order](quint32 a, quint32 b) {
            // An offset missing from the index has position -1, which as unsigned is the largest
            // value and sorts last. With order {30, 10}, offsets 10, 20, 30 become 30, 10, 20.
            return uint(order.indexOf(a)) < uint(order.indexOf(b));
        });
        for (quint32 offset : offsets) {
            Sense sense = splitGloss(m_synsets[pos].value(offset).gloss);
            sense.pos = pos;
            out.append(sense);
        }
    }
    return out;
}

QStringList WordNetSource::synonyms(const QString& spelling, int pos) const {
    QStringList out;
    for (quint32 key : m_spellings.value(spelling)) {
        // The range is checked before `pos` is used as an index, so an unknown part of speech
        // gives an empty list.
        if (pos < 0 || pos >= kPosCount || int(key % kPosCount) != pos)
            continue;
        for (const QString& word : m_synsets[pos].value(key / kPosCount).words) {
            if (word != spelling && !out.contains(word))
                out.append(word);
        }
    }
    return out;
}

// Gives one list per part of speech, empty where there is no synonym, so that the index is the
// part of speech. An unknown spelling gives no lists at all.
QList<QStringList> WordNetSource::mainSynonyms(const QString& spelling) const {
    const auto keys = m_spellings.find(spelling);
    if (keys == m_spellings.end())
        return {};
    const QString lemma = spelling.toLower();
    QList<QStringList> out;
    for (int pos = 0; pos < kPosCount; ++pos) {
        // The first listed sense, else the first unlisted one, as senses() orders them.
        const QList<quint32> order = m_senseOrder[pos].value(lemma);
        int first = INT_MAX;
        const Synset* synset = nullptr;
        for (quint32 key : *keys) {
            if (int(key % kPosCount) != pos)
                continue;
            const int at = int(order.indexOf(key / kPosCount));
            // The first synset found is taken whatever its position, then replaced by any listed
            // one nearer the front. Positions -1, 2, 0 end with the third.
            if (synset == nullptr || (at >= 0 && at < first)) {
                const auto found = m_synsets[pos].find(key / kPosCount);
                if (found != m_synsets[pos].end()) {
                    first = at < 0 ? INT_MAX : at;
                    // Points into the table itself, which holds still during this const method; a
                    // copy from value() would be gone after the statement.
                    synset = &*found;
                }
            }
        }
        QStringList others;
        for (const QString& word : synset == nullptr ? QStringList() : synset->words) {
            if (word.compare(spelling, Qt::CaseInsensitive) != 0)
                others.append(word);
        }
        out.append(others);
    }
    return out;
}

QList<int> WordNetSource::partsOfSpeech(const QString& spelling) const {
    QList<int> parts;
    for (quint32 key : m_spellings.value(spelling)) {
        if (!parts.contains(int(key % kPosCount)))
            parts.append(int(key % kPosCount));
    }
    const QString lemma = spelling.toLower();
    // The most used part of speech comes first by cntlist.rev's counts, then by the index's
    // tagsense_cnt. Those still equal keep the order in which the data files were read.
    std::stable_sort(parts.begin(), parts.end(), [this, &lemma](int a, int b) {
        const int countA = m_taggedCount[a].value(lemma), countB = m_taggedCount[b].value(lemma);
        return countA != countB ? countA > countB : m_tagged[a].value(lemma) > m_tagged[b].value(lemma);
    });
    return parts;
}

// Splits `move fast; "he ran"; "she ran"` into the definition "move fast" and two examples. The
// definition ends at the first quotation mark, so unquoted text after it is in neither part.
WordNetSource::Sense WordNetSource::splitGloss(const QString& gloss) {
    Sense sense;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    auto it = quoted.globalMatch(gloss);
    while (it.hasNext()) {
        const QString example = it.next().captured(1).simplified();
        if (!example.isEmpty())
            sense.examples.append(example);
    }
    const int quote = gloss.indexOf(QLatin1Char('"'));
    QString definition = (quote < 0 ? gloss : gloss.left(quote)).simplified();
    // Repeats because trimming can bare another semicolon, as in "move fast; ;".
    while (definition.endsWith(QLatin1Char(';')))
        definition = definition.chopped(1).trimmed();
    sense.definition = definition;
    return sense;
}
