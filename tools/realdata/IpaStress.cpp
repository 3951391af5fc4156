/*
 * Moves each stress mark of an IPA text from its place before the vowel to the front of the
 * consonants that open its syllable. placed() finds a mark and the consonants before it, sounds()
 * splits these into sounds, and isOnset() judges ever shorter tails of them until one may begin a
 * word. The text keeps its length and its other characters.
 */
#include "tools/realdata/IpaStress.h"

#include <QSet>

namespace {
const QChar kPrimary(0x02C8), kSecondary(0x02CC);
const QString kVowels = QStringLiteral("aeiouyæɑɒɔəɚɛɜɝɐɪʊʌɘɵᵻɨʉøœɤɯʏ");
// Clusters that begin English words (British and American), besides single consonants but ŋ; r
// as dictionaries write it (eSpeak's ɹ is read as r).
const QSet<QString> kClusters = {
    QStringLiteral("pl"),  QStringLiteral("pr"),  QStringLiteral("pj"),  QStringLiteral("bl"),
    QStringLiteral("br"),  QStringLiteral("bj"),  QStringLiteral("tr"),  QStringLiteral("tw"),
    QStringLiteral("tj"),  QStringLiteral("dr"),  QStringLiteral("dw"),  QStringLiteral("dj"),
    QStringLiteral("kl"),  QStringLiteral("kr"),  QStringLiteral("kw"),  QStringLiteral("kj"),
    QStringLiteral("ɡl"),  QStringLiteral("ɡr"),  QStringLiteral("ɡw"),  QStringLiteral("ɡj"),
    QStringLiteral("fl"),  QStringLiteral("fr"),  QStringLiteral("fj"),  QStringLiteral("θr"),
    QStringLiteral("θw"),  QStringLiteral("θj"),  QStringLiteral("ʃr"),  QStringLiteral("sl"),
    QStringLiteral("sw"),  QStringLiteral("sp"),  QStringLiteral("st"),  QStringLiteral("sk"),
    QStringLiteral("sm"),  QStringLiteral("sn"),  QStringLiteral("sf"),  QStringLiteral("sj"),
    QStringLiteral("vj"),  QStringLiteral("mj"),  QStringLiteral("nj"),  QStringLiteral("hj"),
    QStringLiteral("lj"),  QStringLiteral("spl"), QStringLiteral("spr"), QStringLiteral("spj"),
    QStringLiteral("str"), QStringLiteral("stj"), QStringLiteral("skl"), QStringLiteral("skr"),
    QStringLiteral("skw"), QStringLiteral("skj")};
} // namespace

bool IpaStress::isVowel(QChar c) {
    return kVowels.contains(c);
}

bool IpaStress::isConsonant(QChar c) {
    // Unicode counts the length and stress marks as letters, so isLetter() alone would let them
    // into a cluster.
    return c.isLetter() && !isVowel(c) && c != QChar(0x02D0) && c != QChar(0x02D1) && c != kPrimary &&
           c != kSecondary;
}

QStringList IpaStress::sounds(const QString& consonants) {
    QStringList out;
    for (int i = 0; i < consonants.size(); ++i) {
        const QChar c = consonants.at(i);
        const bool affricate =
            i + 1 < consonants.size() && ((c == QLatin1Char('t') && consonants.at(i + 1) == QChar(0x0283)) ||
                                          (c == QLatin1Char('d') && consonants.at(i + 1) == QChar(0x0292)));
        // Each piece keeps its own characters, so placed() can add up their sizes to step back
        // over whole sounds.
        out.append(consonants.mid(i, affricate ? 2 : 1));
        i += affricate ? 1 : 0;
    }
    return out;
}

bool IpaStress::isOnset(const QStringList& sounds) {
    if (sounds.size() == 1)
        return sounds.first() != QStringLiteral("ŋ");
    QString joined = sounds.join(QString());
    // The spellings are levelled in a copy for the lookup; the text that placed() returns keeps
    // its own letters.
    joined.replace(QLatin1Char('g'), QChar(0x0261))
        .replace(QChar(0x026B), QLatin1Char('l'))
        .replace(QChar(0x0279), QLatin1Char('r'));
    return kClusters.contains(joined);
}

QString IpaStress::placed(const QString& ipa) {
    QString out = ipa;
    for (int i = 0; i < out.size(); ++i) {
        if (out.at(i) != kPrimary && out.at(i) != kSecondary)
            continue;
        int start = i;
        while (start > 0 && isConsonant(out.at(start - 1)))
            --start;
        const QStringList cluster = sounds(out.mid(start, i - start));
        int onset = cluster.size();
        // At a word's start the whole run is taken, even a cluster that kClusters lacks.
        const bool wordStart = start == 0 || !(out.at(start - 1).isLetter() || out.at(start - 1).isMark());
        // In "kəmpjˈuːtə" the run is m, p, j: "mpj" fails and "pj" passes, so onset is 2 and the
        // mark goes from index 5 to 3. If no tail passes, onset is 0 and the mark stays before the
        // vowel.
        while (!wordStart && onset > 0 && !isOnset(cluster.mid(cluster.size() - onset)))
            --onset;
        int to = i;
        for (int s = 0; s < onset; ++s)
            to -= cluster.at(cluster.size() - 1 - s).size();
        const QChar mark = out.at(i);
        // The mark lands at or before i, so the loop does not meet it again.
        out.remove(i, 1);
        out.insert(to, mark);
    }
    return out;
}
