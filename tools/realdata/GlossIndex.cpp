#include "tools/realdata/GlossIndex.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Below this share of the best meaning's uses a Chinese word is too rare to be shown.
constexpr double kRare = 0.1;
// Past this count a word's count is mostly its grammatical uses ("是", "把", "得") and says no
// more about any one of its senses.
constexpr qint64 kCountCap = 20000;
// A single character's count holds its uses in all its senses and as part of words the
// segmenter did not know, and its later glosses are mostly literary: it claims half for its
// first gloss, less for the later ones. Below kCommonCharacter uses it is a literary or
// archaic character, whose glosses count as marked.
constexpr double kCharacter = 0.5;
constexpr qint64 kCommonCharacter = 2000;
// A gloss narrowed by a note ("(of mountains) high"), or marked as archaic, slang and the like.
constexpr double kNarrowed = 0.5;
constexpr double kMarked = 0.1;
// Words (of more than one character) used less often than this are rarely used.
constexpr qint64 kRareWord = 300;
// The character that a word's phrases share: at least this many of their Chinese words hold it,
// and at least one in kSharedPart of them.
constexpr int kSharedWords = 5;
constexpr int kSharedPart = 6;
// A character that a longer word holds in one in kBoundPart of the phrases that share it is
// part of that word; longer words are looked for up to kLongestPart characters.
constexpr int kBoundPart = 3;
constexpr int kLongestPart = 4;

// The runs of [a-z0-9'] of the text in lower case.
QStringList tokensOf(const QString& text) {
    const QString lower = text.toLower();
    QStringList out;
    int from = -1;
    for (int i = 0; i <= lower.size(); ++i) {
        const QChar c = i < lower.size() ? lower.at(i) : QChar();
        const bool inWord = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('\'');
        if (inWord && from < 0)
            from = i;
        else if (!inWord && from >= 0) {
            out.append(lower.mid(from, i - from));
            from = -1;
        }
    }
    return out;
}

QString withoutNotes(const QString& gloss) {
    static const QRegularExpression notes(QStringLiteral("\\([^()]*\\)"));
    return QString(gloss).remove(notes).simplified();
}

bool containsRun(const QStringList& haystack, const QStringList& needle) {
    if (needle.isEmpty() || needle.size() > haystack.size())
        return false;
    for (int i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + i))
            return true;
    }
    return false;
}

// The form of a gloss by its first words, which are taken off `key`.
GlossIndex::Form formOf(QString& key) {
    static const struct {
        const char* prefix;
        GlossIndex::Form form;
    } kPrefixes[] = {{"to be ", GlossIndex::Adjective},
                     {"to ", GlossIndex::Verb},
                     {"a ", GlossIndex::Noun},
                     {"an ", GlossIndex::Noun},
                     {"the ", GlossIndex::Noun}};
    for (const auto& prefix : kPrefixes) {
        if (key.startsWith(QLatin1String(prefix.prefix))) {
            key = key.mid(int(qstrlen(prefix.prefix)));
            return prefix.form;
        }
    }
    return GlossIndex::Bare;
}
} // namespace

GlossIndex::GlossIndex(const CedictSource& cedict, const ChineseWordFrequency& frequency,
                       const QSet<QString>& phrases)
    : m_frequency(frequency), m_phrases(phrases) {
    const QSet<uint> traditional = traditionalOnly(cedict);
    const QList<CedictSource::Entry>& entries = cedict.entries();
    QList<QList<Own>> own;
    QHash<QString, int> glossesOfWord;
    for (const CedictSource::Entry& entry : entries) {
        QList<Own> glosses;
        const QVector<uint> characters = entry.simplified.toUcs4();
        const bool usable =
            !variantSpelling(entry) && std::none_of(characters.begin(), characters.end(),
                                                    [&](uint c) { return traditional.contains(c); });
        for (const QStringList& sense : entry.senses) {
            // A note qualifies the whole sense: "to engage in (business etc); to run".
            double weight = 1.0;
            QStringList texts, keys;
            for (const QString& gloss : sense) {
                weight = qMin(weight, noteWeight(gloss));
                texts.append(withoutNotes(gloss));
                QString key = texts.last().toLower();
                formOf(key);
                keys.append(key);
            }
            for (int i = 0; i < sense.size(); ++i) {
                if (usable && !CedictSource::isReference(sense.at(i)))
                    glosses.append({texts.at(i), weight, keys});
            }
        }
        own.append(glosses);
        glossesOfWord[entry.simplified] += int(glosses.size());
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString& word = entries.at(i).simplified;
        index(entries.at(i), own.at(i), m_frequency.count(word), glossesOfWord.value(word));
    }
}

// Zipf's law inside an entry: its i-th gloss stands for 1/i of what the entry is used for;
// the entry stands for its share of the word's glosses.
void GlossIndex::index(const CedictSource::Entry& entry, const QList<Own>& own, qint64 count,
                       int glossesOfWord) {
    static const QSet<QString> kPrepositions = {QStringLiteral("to"), QStringLiteral("at"),
                                                QStringLiteral("for"), QStringLiteral("with"),
                                                QStringLiteral("of")};
    double harmonic = 0;
    for (int i = 1; i <= own.size(); ++i)
        harmonic += 1.0 / i;
    for (int i = 0; i < own.size(); ++i) {
        Gloss gloss;
        gloss.chinese = entry.simplified;
        gloss.key = own.at(i).text;
        gloss.form = m_phrases.contains(gloss.key.toLower()) ? Bare : formOf(gloss.key);
        gloss.tokens = tokensOf(gloss.key);
        if (gloss.tokens.isEmpty() || gloss.chinese.contains(QLatin1Char(';')))
            continue;
        if (gloss.form != Bare && gloss.form != Noun && gloss.tokens.size() > 1 &&
            kPrepositions.contains(gloss.tokens.last())) {
            gloss.headKey = gloss.key.left(gloss.key.lastIndexOf(QLatin1Char(' '))).trimmed();
            gloss.headTokens = gloss.tokens.mid(0, gloss.tokens.size() - 1);
        }
        const double share = double(own.size()) / qMax(1, glossesOfWord) / (i + 1) / harmonic;
        gloss.uses = double(qMin(count, kCountCap)) * share * own.at(i).weight;
        const bool single = entry.simplified.toUcs4().size() == 1;
        if (single)
            gloss.uses *= kCharacter / (i + 1) * (count < kCommonCharacter ? kMarked : 1.0);
        gloss.plain = own.at(i).weight > kMarked && count >= (single ? kCommonCharacter : kRareWord);
        gloss.narrowed = own.at(i).weight == kNarrowed;
        gloss.senseKeys = own.at(i).senseKeys;
        QSet<QString> seen;
        for (const QString& token : gloss.tokens) {
            if (!seen.contains(token))
                m_byToken[token].append(int(m_glosses.size()));
            seen.insert(token);
        }
        m_byChinese[gloss.chinese].append(int(m_glosses.size()));
        m_glosses.append(gloss);
    }
}

QSet<uint> GlossIndex::traditionalOnly(const CedictSource& cedict) {
    QSet<uint> traditional, simplified;
    for (const CedictSource::Entry& entry : cedict.entries()) {
        const QVector<uint> t = entry.traditional.toUcs4(), s = entry.simplified.toUcs4();
        if (t.size() == 1 && s.size() == 1) {
            traditional.insert(t.first());
            simplified.insert(s.first());
        }
    }
    return traditional.subtract(simplified);
}

bool GlossIndex::variantSpelling(const CedictSource::Entry& entry) {
    static const QRegularExpression variant(
        QStringLiteral("variant of (?:[^\\s|\\[]+\\|)?([^\\s|\\[,;()]+)"));
    if (entry.traditional == entry.simplified)
        return false;
    for (const QStringList& sense : entry.senses) {
        for (const QString& gloss : sense) {
            const QRegularExpressionMatch match = variant.match(gloss);
            if (match.hasMatch() && match.captured(1) == entry.simplified)
                return true;
        }
    }
    return false;
}

double GlossIndex::noteWeight(const QString& gloss) {
    static const QRegularExpression note(QStringLiteral("\\(([^()]*)\\)"));
    static const QRegularExpression marked(
        QStringLiteral("^(archaic|old|obsolete|dated|dialect|slang|Internet|coll\\.|colloquial|literary|"
                       "classical|Classical Chinese|Cantonese|Taiwan|Tw|loanword|transliteration|honorific|"
                       "humble|polite|euphemism|euphemistic|derog|vulgar|formal|lit\\.|fig\\.|onom\\.|"
                       "Buddhism|Daoism|Taoism|used |mostly used|as in)|\\p{Han}"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression figure(QStringLiteral("^(lit|fig)\\. "));
    double weight = figure.match(gloss).hasMatch() ? kMarked : 1.0;
    for (auto it = note.globalMatch(gloss); it.hasNext();) {
        const QString text = it.next().captured(1).trimmed();
        if (text.startsWith(QLatin1String("CL:")) || text == QLatin1String("bound form"))
            continue;
        weight = qMin(weight, marked.match(text).hasMatch() ? kMarked : kNarrowed);
    }
    return weight;
}

QList<GlossIndex::Match> GlossIndex::matches(const QString& word) const {
    const QStringList tokens = tokensOf(word);
    if (tokens.isEmpty())
        return {};
    QString rarest = tokens.first();
    for (const QString& token : tokens) {
        if (m_byToken.value(token).size() < m_byToken.value(rarest).size())
            rarest = token;
    }
    QList<Match> out;
    for (int at : m_byToken.value(rarest)) {
        const Gloss& gloss = m_glosses.at(at);
        if (gloss.key == word || gloss.headKey == word)
            out.append({0, gloss.uses, at, gloss.plain, gloss.uses});
        else if (gloss.tokens == tokens || gloss.headTokens == tokens)
            out.append({1, gloss.uses, at, gloss.plain, gloss.uses});
        else if (containsRun(gloss.tokens, tokens))
            out.append({2, gloss.uses, at, gloss.plain, gloss.uses});
    }
    return out;
}

QList<GlossIndex::Meaning> GlossIndex::meanings(const QString& word,
                                                const std::function<QList<QStringList>()>& mainSense) const {
    QList<Match> found = matches(word);
    const bool exact = std::any_of(found.begin(), found.end(), [](const Match& m) { return m.tier < 2; });
    const QList<QStringList> others = exact && mainSense ? mainSense() : QList<QStringList>();
    // Which sense a gloss is shown to mean orders the meanings; what is left out as rarely used
    // goes by use alone, which that does not change.
    for (Match& m : found) {
        const Gloss& gloss = m_glosses.at(m.at);
        if (m.tier == 2 || gloss.form >= others.size())
            continue;
        const QStringList& main = others.at(gloss.form);
        if (std::any_of(gloss.senseKeys.begin(), gloss.senseKeys.end(),
                        [&main](const QString& key) { return main.contains(key); }))
            m.order = m.uses / kNarrowed / (gloss.narrowed ? kNarrowed : 1.0);
    }
    // The best uses of verbs and of other words in each tier: 0 where the frequency list
    // knows none of their words.
    double best[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    const auto group = [this](const Match& m) { return m_glosses.at(m.at).form == Verb ? 1 : 0; };
    for (const Match& m : found)
        best[m.tier][group(m)] = qMax(best[m.tier][group(m)], m.uses);
    const double bestExact = qMax(qMax(best[0][0], best[0][1]), qMax(best[1][0], best[1][1]));
    const bool anyKnown = exact ? bestExact > 0 : qMax(best[2][0], best[2][1]) > 0;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Match& m) {
                                   if (exact && m.tier == 2)
                                       return true;
                                   if (m_frequency.count(m_glosses.at(m.at).chinese) == 0)
                                       return anyKnown;
                                   return m.uses < best[m.tier][group(m)] * kRare;
                               }),
                found.end());
    std::stable_sort(found.begin(), found.end(), [this](const Match& a, const Match& b) {
        if (a.tier != b.tier)
            return a.tier < b.tier;
        // Phrases holding the word: the shorter ones first.
        const int la = m_glosses.at(a.at).key.size(), lb = m_glosses.at(b.at).key.size();
        if (a.tier == 2 && la != lb)
            return la < lb;
        return a.order > b.order;
    });
    QList<Meaning> out;
    for (const Match& m : found)
        out.append({m_glosses.at(m.at).chinese, m_glosses.at(m.at).form, m.tier < 2, m.plain});
    return out;
}

QString GlossIndex::sharedCharacter(const QString& word) const {
    QSet<QString> phrases;
    QHash<uint, int> holding;
    for (const Match& m : matches(word)) {
        const QString& chinese = m_glosses.at(m.at).chinese;
        if (m.tier < 2 || phrases.contains(chinese))
            continue;
        phrases.insert(chinese);
        const QVector<uint> characters = chinese.toUcs4();
        for (uint c : QSet<uint>(characters.begin(), characters.end()))
            ++holding[c];
    }
    uint best = 0;
    int most = 0;
    const auto usedMore = [this](uint a, uint b) {
        const qint64 ca = m_frequency.count(QString::fromUcs4(&a, 1)),
                     cb = m_frequency.count(QString::fromUcs4(&b, 1));
        return ca != cb ? ca > cb : a < b;
    };
    for (auto it = holding.cbegin(); it != holding.cend(); ++it) {
        if (it.value() > most || (it.value() == most && usedMore(it.key(), best))) {
            best = it.key();
            most = it.value();
        }
    }
    const QString character = QString::fromUcs4(&best, 1);
    if (most < kSharedWords || most * kSharedPart < phrases.size() || !m_byChinese.contains(character) ||
        m_frequency.count(character) < kRareWord)
        return QString();
    // Shared as a part of a longer word that many of them hold ("咖" of "咖啡" for "coffee"), it is
    // no word of its own.
    QHash<QString, int> longer;
    for (const QString& phrase : phrases) {
        QSet<QString> seen;
        for (int from = 0; from < phrase.size(); ++from) {
            for (int length = 2; length <= kLongestPart && from + length <= phrase.size(); ++length) {
                const QString part = phrase.mid(from, length);
                if (part.contains(character) && m_byChinese.contains(part) && !seen.contains(part)) {
                    seen.insert(part);
                    if (++longer[part] * kBoundPart >= most)
                        return QString();
                }
            }
        }
    }
    return character;
}

bool GlossIndex::glossesHold(const QString& chinese, const QStringList& english) const {
    static const QSet<QString> kPrepositions = {
        QStringLiteral("in"),  QStringLiteral("on"),   QStringLiteral("at"), QStringLiteral("by"),
        QStringLiteral("for"), QStringLiteral("with"), QStringLiteral("of"), QStringLiteral("from")};
    for (int at : m_byChinese.value(chinese)) {
        const QStringList& tokens = m_glosses.at(at).tokens;
        if (kPrepositions.contains(tokens.first()))
            continue;
        for (const QString& word : english) {
            if (containsRun(tokens, tokensOf(word)))
                return true;
        }
    }
    return false;
}

QStringList GlossIndex::singleWords() const {
    static const QRegularExpression oneWord(QStringLiteral("^[A-Za-z][A-Za-z'-]*$"));
    QStringList out;
    QSet<QString> seen;
    for (const Gloss& gloss : m_glosses) {
        if (oneWord.match(gloss.key).hasMatch() && !seen.contains(gloss.key)) {
            out.append(gloss.key);
            seen.insert(gloss.key);
        }
    }
    return out;
}
