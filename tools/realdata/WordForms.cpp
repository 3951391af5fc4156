#include "tools/realdata/WordForms.h"

#include <QRegularExpression>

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

QList<QStringList> WordForms::forms(const WordNetSource& wordnet, const QString& w,
                                    const QList<int>& partsOfSpeech, bool regular) {
    QList<QStringList> out;
    for (int i = 0; i < FormCount; ++i)
        out.append(QStringList());
    static const QRegularExpression word(QStringLiteral("^[a-z]+$"));
    if (!word.match(w).hasMatch())
        return out;
    if (partsOfSpeech.contains(0)) {
        const QStringList irregular = wordnet.exceptions(0, w);
        out[Plural] = !irregular.isEmpty() ? irregular : regular ? QStringList{plural(w)} : QStringList();
    }
    if (partsOfSpeech.contains(1)) {
        QStringList pasts, participles;
        for (const QString& form : wordnet.exceptions(1, w)) {
            if (form.endsWith(QStringLiteral("ing")))
                out[Ing].append(form);
            else if (form.endsWith(QLatin1Char('s')) && form.startsWith(w))
                out[Third].append(form);
            else if (form.endsWith(QLatin1Char('n')) && !w.endsWith(QLatin1Char('n')))
                participles.append(form);
            else
                pasts.append(form);
        }
        const bool irregular = !pasts.isEmpty() || !participles.isEmpty();
        if (irregular || regular) {
            if (pasts.isEmpty())
                pasts = participles.isEmpty() ? QStringList{past(w)} : QStringList{};
            // One vowel changed (run, ran; come, came): the participle is the lemma itself.
            const bool vowelShift = pasts.size() == 1 && pasts.first().size() == w.size() &&
                                    pasts.first().left(1) == w.left(1) &&
                                    pasts.first().right(1) == w.right(1);
            if (participles.isEmpty())
                participles = vowelShift && irregular ? QStringList{w} : pasts;
            out[Past] = pasts.isEmpty() ? participles : pasts;
            out[Done] = participles;
            if (out[Ing].isEmpty())
                out[Ing] = QStringList{ing(w)};
            if (out[Third].isEmpty())
                out[Third] = QStringList{plural(w)};
        }
    }
    if (partsOfSpeech.contains(2)) {
        const QStringList irregular = wordnet.exceptions(2, w);
        for (const QString& form : irregular)
            out[form.endsWith(QStringLiteral("st")) ? Est : Er].append(form);
        if (irregular.isEmpty() && regular && syllables(w) == 1) {
            out[Er] = QStringList{comparative(w, QStringLiteral("er"))};
            out[Est] = QStringList{comparative(w, QStringLiteral("est"))};
        }
    }
    return out;
}
