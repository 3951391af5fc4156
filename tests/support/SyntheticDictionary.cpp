/*
 * Generates headwords and dictionary entries from a seeded random sequence and passes them to a
 * writer. headwords draws from one generator for the whole list, while entryFor starts a new one
 * from each headword, so an entry can be made again at any time without its neighbours. write
 * joins the two by composing an entry for each word it is given. The order of the draws is part of
 * the result: a draw added or moved changes what follows it.
 */
#include "tests/support/SyntheticDictionary.h"

#include "tools/writers/DictionaryWriter.h"

#include <QHash>
#include <QSet>

namespace {
const char* const kSyllables[] = {
    "ba", "be", "bi", "bo", "ca", "ce", "co", "da", "de", "di", "do",  "fa",   "fe",   "fi",  "ga",  "ge",
    "go", "ha", "he", "hi", "ja", "ka", "ke", "la", "le", "li", "lo",  "ma",   "me",   "mi",  "mo",  "na",
    "ne", "ni", "no", "pa", "pe", "pi", "po", "ra", "re", "ri", "ro",  "sa",   "se",   "si",  "so",  "ta",
    "te", "ti", "to", "va", "ve", "wa", "we", "ya", "za", "ze", "ion", "ment", "ness", "ter", "ing", "st"};
const char* const kPinyin[] = {"ài",  "bā",  "bái",  "běi", "chá", "chē", "dà",    "dōng", "fēi",
                               "gāo", "hǎo", "jiā",  "kàn", "lái", "mǎi", "nǐ",    "péng", "qù",
                               "rén", "shū", "tiān", "wǒ",  "xué", "yǔ",  "zhōng", "zuò"};
const char* const kCodes[] = {"n", "v", "t", "i", "j", "d", "t&i", "p", "c", "e"};
const char* const kEnglishWords[] = {"make",  "take",  "light", "house", "river", "open",  "quick",  "green",
                                     "paper", "sound", "order", "place", "state", "clear", "return", "word"};

// A small generator of our own: the entries reseed it for every headword, which costs a
// standard engine far more than the entry itself.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    // In [0, bound).
    quint32 bounded(quint32 bound) { return static_cast<quint32>((quint64(next()) * bound) >> 32); }
    // In [lowest, highest).
    int bounded(int lowest, int highest) {
        return lowest + static_cast<int>(bounded(static_cast<quint32>(highest - lowest)));
    }

private:
    // splitmix64
    quint32 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<quint32>((z ^ (z >> 31)) >> 32);
    }

    quint64 m_state;
};

// The table's texts, made once: an entry takes a few dozen of them.
template <std::size_t N> QStringList texts(const char* const (&items)[N]) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

QString pick(Random& random, const QStringList& items) {
    // The list must not be empty, since index 0 would then be out of range.
    return items.at(static_cast<int>(random.bounded(static_cast<quint32>(items.size()))));
}

const QStringList& syllables() {
    static const QStringList list = texts(kSyllables);
    return list;
}

QString chineseText(Random& random, int minLength, int maxLength) {
    // The characters start out uninitialized, so the loop has to fill every position.
    QString text(random.bounded(minLength, maxLength + 1), Qt::Uninitialized);
    QChar* out = text.data();
    // The codes run from 0x4E00 to 0x9FA4, within the CJK ideographs, and each fits in a single
    // QChar.
    for (int i = 0; i < text.size(); ++i)
        out[i] = QChar(static_cast<ushort>(0x4E00 + random.bounded(0x51A5)));
    return text;
}

QString englishWord(Random& random) {
    QString word;
    const int count = random.bounded(1, 5);
    for (int i = 0; i < count; ++i)
        word += pick(random, syllables());
    return word;
}

QStringList meanings(SyntheticDictionary::Kind kind, Random& random) {
    static const QStringList english = texts(kEnglishWords);
    QStringList list;
    const int count = random.bounded(1, 6);
    for (int i = 0; i < count; ++i) {
        if (kind == SyntheticDictionary::EnglishChinese)
            list.append(chineseText(random, 2, 6));
        else
            list.append(pick(random, english) + QLatin1Char(' ') + pick(random, english));
    }
    return list;
}
} // namespace

QStringList SyntheticDictionary::headwords(Kind kind, int count, quint32 seed) {
    Random random(seed);
    QSet<QString> seen;
    QStringList words;
    // Skips a word already seen and any word beyond count. A pair of spellings can therefore lose
    // its second half at the end of the list.
    const auto add = [&](const QString& word) {
        if (words.size() < count && !seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    };
    while (words.size() < count) {
        if (kind == ChineseEnglish) {
            add(chineseText(random, 1, 4));
            continue;
        }
        const QString word = englishWord(random);
        // The limits below are cumulative percentages. For the word bate, 5 adds bate and Bate, 9
        // only Bate, 11 BATE, 12 a hyphenated pair, 14 a pair with a space, and 15 puts a number
        // in front, as in 42bate. From 16 on, 84 in a hundred, the word stays as it is.
        const quint32 shape = random.bounded(100);
        if (shape < 8) {
            add(word);
            add(word.left(1).toUpper() + word.mid(1));
        } else if (shape < 11) {
            add(word.left(1).toUpper() + word.mid(1));
        } else if (shape < 12) {
            add(word.toUpper());
        } else if (shape < 14) {
            add(word + QLatin1Char('-') + englishWord(random));
        } else if (shape < 15) {
            add(word + QLatin1Char(' ') + englishWord(random));
        } else if (shape < 16) {
            add(QString::number(random.bounded(100)) + word);
        } else {
            add(word);
        }
    }
    return words;
}

QString SyntheticDictionary::entryFor(Kind kind, const QString& headword) {
    static const QStringList pinyin = texts(kPinyin);
    static const QStringList codes = texts(kCodes);
    // The hash gets a fixed seed, so Qt's per-process hash seed has no part in it and the same
    // headword gives the same entry in another run.
    Random random(qHash(headword, 7));
    DictionaryWriter::BaseEntry entry;
    const int blocks = random.bounded(100) < 10 ? 2 : 1;
    // One entry in two hundred is long, as the entries of the commonest words are.
    const int maxParts = random.bounded(200) == 0 ? 40 : 3;
    for (int b = 0; b < blocks; ++b) {
        DictionaryWriter::Pronunciation block;
        if (kind == EnglishChinese)
            block.symbols = QStringList{englishWord(random), englishWord(random)};
        else
            block.symbols = QStringList{pick(random, pinyin) + QLatin1Char(' ') + pick(random, pinyin)};
        const int parts = random.bounded(1, maxParts + 1);
        for (int p = 0; p < parts; ++p)
            block.parts.append({pick(random, codes), meanings(kind, random)});
        entry.pronunciations.append(block);
    }
    // The draw is made only for English headwords, because the kind is tested first. The forms are
    // plain joins: bate gives bateing and bates.
    if (kind == EnglishChinese && random.bounded(2) == 0)
        entry.wordForms = {{headword + QStringLiteral("ing")}, {headword + QLatin1Char('s')}};
    // Adds eight characters, each a 1 with a chance of one in three.
    for (int i = 0; i < 8; ++i)
        entry.examFlags += random.bounded(3) == 0 ? QLatin1Char('1') : QLatin1Char('0');
    return DictionaryWriter::composeBaseEntry(headword, entry);
}

bool SyntheticDictionary::write(Kind kind, const QStringList& headwords, const QString& folder,
                                int blockWords) {
    const QString info = kind == EnglishChinese ? QStringLiteral("英汉词典|1.0|1|1|generated")
                                                : QStringLiteral("汉英词典|1.0|1|0|generated");
    DictionaryWriter writer(info);
    writer.setMaxBlockWords(blockWords);
    for (const QString& word : headwords) {
        // The first refused entry ends the run, and writer.write is then not reached.
        if (!writer.addEntry(word, entryFor(kind, word)))
            return false;
    }
    return writer.write(folder);
}
