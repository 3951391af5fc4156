#include "tools/realdata/WordForms.h"

#include <QPair>
#include <QRegularExpression>
#include <algorithm>

namespace {
bool isVowel(QChar c) {
    return QStringLiteral("aeiou").contains(c);
}

// A short word ending consonant-vowel-consonant doubles its last letter: run, running.
bool doubles(const QString& w) {
    static const QRegularExpression cvc(QStringLiteral("^[^aeiou]*[aeiou][^aeiouwxy]$"));
    return w.size() <= 4 && cvc.match(w).hasMatch();
}

bool consonantY(const QString& w) {
    return w.size() > 1 && w.endsWith(QLatin1Char('y')) && !isVowel(w.at(w.size() - 2));
}

int syllables(const QString& w) {
    int groups = 0;
    bool inVowels = false;
    for (const QChar c : w) {
        const bool v = isVowel(c) || c == QLatin1Char('y');
        groups += v && !inVowels;
        inVowels = v;
    }
    return groups;
}
} // namespace

const char* const WordForms::kFormNames[FormCount] = {"现在分词",     "复数",   "过去式", "过去分词",
                                                      "第三人称单数", "比较级", "最高级"};

int WordForms::partOfSpeech(Form form) {
    switch (form) {
    case Plural:
        return 0;
    case Er:
    case Est:
        return 2;
    default:
        return 1;
    }
}

QString WordForms::plural(const QString& w) {
    static const QRegularExpression sibilant(QStringLiteral("(s|x|z|ch|sh)$"));
    if (consonantY(w))
        return w.chopped(1) + QStringLiteral("ies");
    return w + (sibilant.match(w).hasMatch() ? QStringLiteral("es") : QStringLiteral("s"));
}

QString WordForms::ing(const QString& w) {
    if (w.endsWith(QStringLiteral("ie")))
        return w.chopped(2) + QStringLiteral("ying");
    if (w.endsWith(QLatin1Char('e')) && !w.endsWith(QStringLiteral("ee")) && w.size() > 2)
        return w.chopped(1) + QStringLiteral("ing");
    return (doubles(w) ? w + w.back() : w) + QStringLiteral("ing");
}

QString WordForms::past(const QString& w) {
    if (w.endsWith(QLatin1Char('e')))
        return w + QLatin1Char('d');
    if (consonantY(w))
        return w.chopped(1) + QStringLiteral("ied");
    return (doubles(w) ? w + w.back() : w) + QStringLiteral("ed");
}

QString WordForms::comparative(const QString& w, const QString& ending) {
    if (w.endsWith(QLatin1Char('e')))
        return w + ending.mid(1);
    if (consonantY(w))
        return w.chopped(1) + QLatin1Char('i') + ending;
    return (doubles(w) ? w + w.back() : w) + ending;
}

namespace {
// Below this share of the most used form's uses a form of the same slot is left out.
constexpr int kRarerForm = 4;

// How much English text uses a form. A form that is a word of its own in WordNet ("cola" of
// "colon", "men", "wrought") or the lemma itself counts once: its uses are mostly the other word's.
int usesOf(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& lemma,
           const QString& form) {
    return form == lemma || !wordnet.partsOfSpeech(form).isEmpty() ? 1 : usage.uses(form) + 1;
}

// The forms used most, in order, with those used more than a kRarerForm-th as much.
QStringList mostUsed(QList<QPair<QString, int>> ranked) {
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const QPair<QString, int>& a, const QPair<QString, int>& b) { return a.second > b.second; });
    QStringList out;
    for (const auto& [form, uses] : ranked) {
        if (uses * kRarerForm > ranked.first().second && !out.contains(form))
            out.append(form);
    }
    return out;
}
} // namespace

bool WordForms::ingForm(const QString& w, const QString& form) {
    return form == ing(w) || form == ing(w) + QLatin1Char('s');
}

QStringList WordForms::listedPlurals(const WordNetSource& wordnet, const EnglishUsage& usage,
                                     const QString& w) {
    QStringList out;
    for (const QString& form : wordnet.exceptions(0, w)) {
        if (form != w && !ingForm(w, form) && usage.isWord(form))
            out.append(form);
    }
    return out;
}

// The irregular plurals that the word lists know, and the regular one where English text uses it,
// the most used first ("brothers" before "brethren", "pennies" with "pence").
QStringList WordForms::plurals(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& w,
                               bool regular) {
    const QString made = plural(w);
    QStringList irregular;
    // WordNet reads "-men" back by rule, so "women" is in no list of its forms; "humen" is no word.
    const QString men = w.endsWith(QStringLiteral("man")) ? w.chopped(2) + QStringLiteral("en") : QString();
    if (!men.isEmpty() && usage.isWord(men))
        irregular.append(men);
    for (const QString& form : wordnet.exceptions(0, w)) {
        if (!ingForm(w, form))
            irregular.append(form);
    }
    if (irregular.isEmpty())
        return regular && usage.isWord(made) ? QStringList{made} : QStringList();
    QList<QPair<QString, int>> ranked;
    for (const QString& form : irregular) {
        if (form == w || usage.isWord(form))
            ranked.append({form, usesOf(wordnet, usage, w, form)});
    }
    // A regular plural that is a word of its own ("taxis") is weighed by its uses only where they
    // are fewer than the lemma's; else they are mostly the other word's ("genus" of "genu").
    const bool ownWord = !wordnet.partsOfSpeech(made).isEmpty();
    if (!irregular.contains(made) && usage.isWord(made) && usage.uses(made) > 0 &&
        (!ownWord || usage.uses(made) < usage.uses(w)))
        ranked.append({made, usage.uses(made) + 1});
    const QStringList chosen = mostUsed(ranked);
    return chosen.isEmpty() ? irregular : chosen;
}

// WordNet lists a verb's irregular pasts and participles together: a participle ends in n ("gone",
// "shown", "borne"), or has u where a past has a ("sung" beside "sang").
void WordForms::participlesApart(const QString& w, QStringList& pasts, QStringList& participles) {
    const auto endsIn = [&w](const QString& form, const char* ending) {
        return form.endsWith(QLatin1String(ending)) && !w.endsWith(QLatin1String(ending));
    };
    const auto vowelOf = [](const QString& participle, const QString& past) {
        if (participle == past || participle.size() != past.size())
            return false;
        for (int i = 0; i < past.size(); ++i) {
            if (participle.at(i) != past.at(i) &&
                (past.at(i) != QLatin1Char('a') || participle.at(i) != QLatin1Char('u')))
                return false;
        }
        return true;
    };
    QStringList rest;
    for (const QString& form : pasts)
        (endsIn(form, "n") || endsIn(form, "ne") ? participles : rest).append(form);
    pasts.clear();
    for (const QString& form : rest) {
        const bool participle =
            std::any_of(rest.begin(), rest.end(), [&](const QString& past) { return vowelOf(form, past); });
        (participle ? participles : pasts).append(form);
    }
}

namespace {
// The two auxiliaries keep forms that no rule tells apart from their pasts.
struct Auxiliary {
    const char* lemma;
    const char* third;
    const char* pasts;
    const char* participle;
};
const Auxiliary kAuxiliaries[] = {{"be", "is", "was;were", "been"}, {"have", "has", "had", "had"}};

// Whether the past changes only an o or a u of the lemma into an a (come, came; run, ran), where the
// participle is the lemma; other changes keep it (sit, sat; win, won; hold, held).
bool participleIsLemma(const QString& w, const QString& past) {
    if (past.size() != w.size())
        return false;
    int changed = 0;
    for (int i = 0; i < w.size(); ++i) {
        if (w.at(i) == past.at(i))
            continue;
        if (past.at(i) != QLatin1Char('a') || (w.at(i) != QLatin1Char('o') && w.at(i) != QLatin1Char('u')))
            return false;
        ++changed;
    }
    return changed == 1;
}
} // namespace

void WordForms::verbForms(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& w,
                          bool regular, QList<QStringList>& out) {
    const auto known = [&usage](const QString& form) {
        return usage.isWord(form) ? QStringList{form} : QStringList();
    };
    for (const Auxiliary& auxiliary : kAuxiliaries) {
        if (w == QLatin1String(auxiliary.lemma)) {
            out[Ing] = QStringList{ing(w)};
            out[Third] = QStringList{QLatin1String(auxiliary.third)};
            out[Past] = QString::fromLatin1(auxiliary.pasts).split(QLatin1Char(';'));
            out[Done] = QStringList{QLatin1String(auxiliary.participle)};
            return;
        }
    }
    QStringList pasts, participles;
    for (const QString& form : wordnet.exceptions(1, w)) {
        if (form.endsWith(QStringLiteral("ing")))
            out[Ing].append(form);
        else if (form.endsWith(QLatin1Char('s')) && form.startsWith(w))
            out[Third].append(form);
        else
            pasts.append(form);
    }
    participlesApart(w, pasts, participles);
    // WordNet lists every doubled form ("stopped", "stopping"): a doubled -ing with no past listed
    // belongs to a verb whose past is the lemma (put, set, cut).
    const bool unchanged =
        pasts.isEmpty() && participles.isEmpty() && out[Ing].contains(w + w.back() + QStringLiteral("ing"));
    const bool irregular = !pasts.isEmpty() || !participles.isEmpty() || unchanged;
    if (!irregular && !regular)
        return;
    // Only a participle listed ("shown", "proven", "swollen"): the past is regular.
    if (pasts.isEmpty())
        pasts = unchanged ? QStringList{w} : known(past(w));
    if (participles.isEmpty())
        participles = pasts.size() == 1 && participleIsLemma(w, pasts.first()) ? QStringList{w} : pasts;
    out[Past] = pasts;
    out[Done] = participles;
    if (out[Ing].isEmpty())
        out[Ing] = known(ing(w));
    // "goes", "does", "echoes" beside "radios": the lists know which.
    if (out[Third].isEmpty() && w.endsWith(QLatin1Char('o')))
        out[Third] = known(w + QStringLiteral("es"));
    if (out[Third].isEmpty())
        out[Third] = known(plural(w));
}

QList<QStringList> WordForms::forms(const WordNetSource& wordnet, const EnglishUsage& usage, const QString& w,
                                    const QList<int>& partsOfSpeech, bool regular) {
    QList<QStringList> out;
    for (int i = 0; i < FormCount; ++i)
        out.append(QStringList());
    static const QRegularExpression word(QStringLiteral("^[a-z]+$"));
    if (!word.match(w).hasMatch())
        return out;
    if (partsOfSpeech.contains(0))
        out[Plural] = plurals(wordnet, usage, w, regular);
    if (partsOfSpeech.contains(1))
        verbForms(wordnet, usage, w, regular, out);
    if (partsOfSpeech.contains(2)) {
        const QStringList irregular = wordnet.exceptions(2, w);
        for (const QString& form : irregular)
            out[form.endsWith(QStringLiteral("st")) ? Est : Er].append(form);
        if (irregular.isEmpty() && regular && syllables(w) == 1) {
            for (const auto& [form, ending] : {std::make_pair(Er, "er"), std::make_pair(Est, "est")}) {
                const QString made = comparative(w, QLatin1String(ending));
                if (usage.isWord(made))
                    out[form] = QStringList{made};
            }
        }
    }
    return out;
}
