#include "tools/realdata/EnglishChineseBuilder.h"

#include "tools/realdata/WordForms.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {
const char* const kPartCodes[WordNetSource::kPosCount] = {"n", "v", "j", "d"};
constexpr int kNounPart = 0;
} // namespace

const QString EnglishChineseBuilder::kInfo = QStringLiteral(
    "英汉词典|1.0|1|1|Lexorin 英汉词典。中文释义取自 CC-CEDICT（https://cc-cedict.org，CC "
    "BY-SA 4.0）的反向索引，按 jieba 词频（MIT）排序，"
    "词性与词形取自 WordNet 3.0（Princeton University），词形经 SCOWL 词表（wamerican、wbritish）核对，"
    "音标由 eSpeak NG 生成。");

namespace {
QSet<QString> phrasesWithArticles(const WordNetSource& wordnet) {
    static const QRegularExpression article(QStringLiteral("^(a|an|the) "));
    QSet<QString> out;
    for (const QString& spelling : wordnet.spellings()) {
        if (article.match(spelling).hasMatch())
            out.insert(spelling.toLower());
    }
    return out;
}
} // namespace

EnglishChineseBuilder::EnglishChineseBuilder(const WordNetSource& wordnet, const CedictSource& cedict,
                                             const ChineseWordFrequency& frequency, const EnglishUsage& usage)
    : m_wordnet(wordnet), m_usage(usage), m_index(cedict, frequency, phrasesWithArticles(wordnet)) {}

// "to run" goes to the verb, "to be afraid" to the adjective, "a cat" to the noun, where
// WordNet knows the word as one; the others to its first part of speech that is not a verb.
int EnglishChineseBuilder::partOf(const GlossIndex::Meaning& meaning, const QList<int>& pos) {
    constexpr int kNoun = 0, kVerb = 1, kAdjective = 2;
    if ((meaning.form == GlossIndex::Verb && (pos.contains(kVerb) || meaning.exact)) ||
        (meaning.form == GlossIndex::Adjective && pos.contains(kAdjective)) ||
        (meaning.form == GlossIndex::Noun && pos.contains(kNoun)))
        return meaning.form == GlossIndex::Verb   ? kVerb
               : meaning.form == GlossIndex::Noun ? kNoun
                                                  : kAdjective;
    for (int p : pos) {
        if (p != kVerb)
            return p;
    }
    return pos.isEmpty() ? -1 : pos.first();
}

// Plain meanings come first, in each part of speech and among them. Where the part the word is
// most used in has no plain meaning, a noun takes those of its plural ("brother": only the slang
// 哥们; 兄弟 is "brothers"); else ("sick": only "虺"; "dead": only "the dead", a noun) the
// character that the translations of its phrases share (sharedMeaning) comes first in it, or the
// meaning there that holds it.
QList<DictionaryWriter::Part> EnglishChineseBuilder::meanings(const QString& word, QList<int> pos) const {
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const bool number = word.contains(digit);
    const QList<GlossIndex::Meaning> found = m_index.meanings(word, [&] { return mainSense(word); });
    QHash<int, QStringList> plain, other;
    for (const GlossIndex::Meaning& meaning : found) {
        if (number && !meaning.exact)
            continue;
        const int p = partOf(meaning, pos);
        QStringList& list = meaning.plain ? plain[p] : other[p];
        if (!plain.value(p).contains(meaning.chinese) && !other.value(p).contains(meaning.chinese))
            list.append(meaning.chinese);
    }
    const int main = pos.value(0, -1);
    if (!number && main == kNounPart && plain.value(main).isEmpty())
        plain[main] = pluralMeanings(word, other[main]);
    if (!number && plain.value(main).isEmpty()) {
        const QString shared = sharedMeaning(word, main, found);
        bool shown = false;
        for (const QStringList& list : plain)
            shown = shown || list.contains(shared);
        if (!shared.isEmpty() && !shown) {
            // A meaning that holds the character is the plain word ("自私" for "selfish" holds "私").
            QStringList& rest = other[main];
            const auto holder = std::find_if(rest.begin(), rest.end(), [&shared](const QString& chinese) {
                return chinese.contains(shared);
            });
            plain[main].append(holder == rest.end() ? shared : *holder);
            rest.removeAll(plain[main].first());
        }
    }
    if (!pos.contains(1) && (plain.contains(1) || other.contains(1)))
        pos.append(1);
    if (plain.contains(-1) || other.contains(-1))
        pos.append(-1);
    QList<DictionaryWriter::Part> parts, rare;
    for (int p : pos) {
        const QStringList list = (plain.value(p) + other.value(p)).mid(0, kMaxMeanings);
        if (!list.isEmpty())
            (plain.value(p).isEmpty() ? rare : parts)
                .append({p < 0 ? QString() : QLatin1String(kPartCodes[p]), list});
    }
    return parts + rare;
}

// CC-CEDICT glosses some nouns only in the plural (兄弟 "brothers"): the plain meanings of a
// noun's plurals that WordNet does not know as words of their own ("glasses", "arms"), taken out
// of `other`. The regular plural of another noun ("taxes", of "taxis" and of "tax") is passed over.
QStringList EnglishChineseBuilder::pluralMeanings(const QString& word, QStringList& other) const {
    QStringList plurals =
        WordForms::forms(m_wordnet, m_usage, word, {kNounPart}, true).value(WordForms::Plural);
    if (!plurals.contains(WordForms::plural(word)))
        plurals.append(WordForms::plural(word)); // "brothers" where the lists know no plural
    QStringList out;
    for (const QString& plural : plurals) {
        const QList<GlossIndex::Meaning> found = m_index.meanings(plural);
        if (found.isEmpty() || !m_wordnet.partsOfSpeech(plural).isEmpty() || pluralOfAnother(plural, word))
            continue;
        for (const GlossIndex::Meaning& meaning : found) {
            if (meaning.exact && meaning.plain && !out.contains(meaning.chinese)) {
                out.append(meaning.chinese);
                other.removeAll(meaning.chinese);
            }
        }
    }
    return out;
}

// Whether the plural is the regular plural of another noun too ("taxes" of "tax", beside "taxis").
bool EnglishChineseBuilder::pluralOfAnother(const QString& plural, const QString& word) const {
    for (const auto& [ending, replacement] :
         {std::make_pair("ies", "y"), std::make_pair("es", ""), std::make_pair("s", "")}) {
        if (!plural.endsWith(QLatin1String(ending)))
            continue;
        const QString singular = plural.chopped(int(qstrlen(ending))) + QLatin1String(replacement);
        if (singular != word && WordForms::plural(singular) == plural &&
            m_wordnet.partsOfSpeech(singular).contains(kNounPart))
            return true;
    }
    return false;
}

// The other words of the word's first sense in WordNet in each part of speech, by the form of
// the glosses that stand for it there; a bare gloss stands for any.
QList<QStringList> EnglishChineseBuilder::mainSense(const QString& word) const {
    static const GlossIndex::Form kForms[WordNetSource::kPosCount] = {
        GlossIndex::Noun, GlossIndex::Verb, GlossIndex::Adjective, GlossIndex::Bare};
    const QList<QStringList> synonyms = m_wordnet.mainSynonyms(word);
    QList<QStringList> out;
    for (int pos = 0; pos < synonyms.size(); ++pos) {
        if (synonyms.at(pos).isEmpty())
            continue;
        while (out.size() <= qMax<int>(kForms[pos], GlossIndex::Bare))
            out.append(QStringList());
        for (const QString& other : synonyms.at(pos)) {
            out[kForms[pos]].append(other.toLower());
            out[GlossIndex::Bare].append(other.toLower());
        }
    }
    return out;
}

// The character its phrases share is a meaning of the word only where CC-CEDICT vouches for it:
// a gloss of the character holds the word or a synonym of it ("病": "to fall ill", and "sick" is
// "ill"; "小": "small", and "little" is "small"), or the character is part of one of the word's
// own meanings ("死" of "死者", "the dead"). Else it is shared by chance or by grammar ("不" of
// the phrases of "nothing", "日" of those of "passing").
QString EnglishChineseBuilder::sharedMeaning(const QString& word, int pos,
                                             const QList<GlossIndex::Meaning>& own) const {
    const QString shared = m_index.sharedCharacter(word);
    if (shared.isEmpty())
        return QString();
    for (const GlossIndex::Meaning& meaning : own) {
        if (meaning.exact && meaning.chinese.contains(shared))
            return shared;
    }
    return m_index.glossesHold(shared, QStringList{word} + m_wordnet.synonyms(word, pos)) ? shared
                                                                                          : QString();
}

void EnglishChineseBuilder::collect(int regularForms, SkipCounts& skips) {
    QStringList words = m_wordnet.spellings();
    QSet<QString> known(words.begin(), words.end());
    for (const QString& word : m_index.singleWords()) {
        if (!known.contains(word)) {
            words.append(word);
            known.insert(word);
        }
    }
    // Frequent words are inflected regularly as well.
    QStringList byFrequency = words;
    std::stable_sort(byFrequency.begin(), byFrequency.end(), [this](const QString& a, const QString& b) {
        return m_wordnet.frequency(a.toLower()) > m_wordnet.frequency(b.toLower());
    });
    const QSet<QString> regular(byFrequency.begin(),
                                byFrequency.begin() + qMin(regularForms, byFrequency.size()));
    int without = 0;
    for (const QString& word : words) {
        if (word.contains(QLatin1Char(','))) {
            skips.add(QStringLiteral("English headwords holding \",\""));
            continue;
        }
        QList<int> pos = m_wordnet.partsOfSpeech(word);
        Headword headword{word, meanings(word, pos), {}, {}};
        if (headword.parts.isEmpty()) {
            ++without;
            continue;
        }
        QList<int> inflected;
        for (const DictionaryWriter::Part& part : headword.parts) {
            for (int p = 0; p < 3; ++p) {
                if (part.code == QLatin1String(kPartCodes[p]))
                    inflected.append(p);
            }
        }
        headword.forms = WordForms::forms(m_wordnet, m_usage, word, inflected, regular.contains(word));
        if (inflected.contains(kNounPart))
            headword.readPlurals = WordForms::listedPlurals(m_wordnet, m_usage, word);
        m_headwordAt.insert(word, m_headwords.size());
        m_headwords.append(headword);
    }
    skips.add(QStringLiteral("English words without a Chinese meaning (left out)"), without);
    addForms(skips);
}

void EnglishChineseBuilder::addForms(SkipCounts&) {
    QSet<QString> made;
    for (const Headword& headword : m_headwords) {
        for (int f = 0; f < WordForms::FormCount; ++f) {
            const QString code = QLatin1String(kPartCodes[WordForms::partOfSpeech(WordForms::Form(f))]);
            QStringList base;
            for (const DictionaryWriter::Part& part : headword.parts) {
                if (part.code == code)
                    base = part.meanings.mid(0, 4);
            }
            const QStringList forms =
                headword.forms.value(f) + (f == WordForms::Plural ? headword.readPlurals : QStringList());
            for (const QString& form : forms) {
                if (form == headword.word || m_headwordAt.contains(form) || made.contains(form))
                    continue;
                made.insert(form);
                const QString note =
                    headword.word + QStringLiteral("的") + QString::fromUtf8(WordForms::kFormNames[f]);
                m_formEntries.append({form, {{code, QStringList{note} + base}}, {}, {}});
            }
        }
    }
}

QStringList EnglishChineseBuilder::meaningsShown(const QString& word) const {
    QStringList out;
    const int at = m_headwordAt.value(word, -1);
    for (const DictionaryWriter::Part& part :
         at < 0 ? QList<DictionaryWriter::Part>() : m_headwords.at(at).parts)
        out += part.meanings;
    return out;
}

QStringList EnglishChineseBuilder::spokenWords() const {
    QStringList words;
    for (const Headword& headword : m_headwords)
        words.append(headword.word);
    for (const Headword& form : m_formEntries)
        words.append(form.word);
    return words;
}

QStringList EnglishChineseBuilder::frequentWords(int count) const {
    static const QRegularExpression word(QStringLiteral("^[a-z]+$"));
    QStringList words;
    for (const Headword& headword : m_headwords) {
        if (word.match(headword.word).hasMatch() && m_wordnet.frequency(headword.word) > 0)
            words.append(headword.word);
    }
    std::stable_sort(words.begin(), words.end(), [this](const QString& a, const QString& b) {
        return m_wordnet.frequency(a) > m_wordnet.frequency(b);
    });
    return words.mid(0, count);
}

void EnglishChineseBuilder::build(const QHash<QString, QString>& british,
                                  const QHash<QString, QString>& american, DictionaryWriter& writer,
                                  SkipCounts& skips) const {
    const auto add = [&](const Headword& headword) {
        DictionaryWriter::BaseEntry entry;
        const QString gb = british.value(headword.word), us = american.value(headword.word);
        if (gb.isEmpty() && us.isEmpty())
            entry.parts = headword.parts;
        else
            entry.pronunciations.append({{gb, us}, headword.parts});
        bool anyForm = false;
        for (const QStringList& forms : headword.forms)
            anyForm = anyForm || !forms.isEmpty();
        if (anyForm)
            entry.wordForms = headword.forms;
        if (!writer.addBaseEntry(headword.word, entry))
            skips.add(QStringLiteral("English–Chinese entries the writer refused"));
    };
    for (const Headword& headword : m_headwords)
        add(headword);
    for (const Headword& form : m_formEntries)
        add(form);
}
