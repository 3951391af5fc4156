/*
 * Rewrites eSpeak IPA for one dictionary line by walking the text from left to right and, at each
 * place, taking the first table row whose line, symbols and surroundings fit. A row's position in
 * the table is therefore part of its meaning: a narrow case must stand before the general row for
 * the same symbols. The surroundings are read from the untouched input, so an earlier replacement
 * cannot change a later decision. Symbols without a fitting row are copied, and stress marks keep
 * their place for IpaStress to move afterwards.
 */
#include "tools/realdata/IpaNotation.h"

#include "tools/realdata/IpaStress.h"

#include <QVector>

namespace {
// Line values are bits, so a row's lines can be tested with a single &; kBoth is 1 | 2 = 3.
constexpr int kBoth = IpaNotation::British | IpaNotation::American;
constexpr int kBritish = IpaNotation::British;
constexpr int kAmerican = IpaNotation::American;
// The primary and secondary stress marks and ɹ, the r as it stands in the input, not the r that is
// written out.
const QChar kPrimary(0x02C8), kSecondary(0x02CC), kR(0x0279);

// The first row that applies at a place is used; a symbol no row names is kept.
const IpaNotation::Row kRows[] = {
    {kBoth, "ɐ", "ə", IpaNotation::Anywhere,
     "eSpeak's own weak a (\"about\" ɐbˈaʊt, final in en-gb-x-rp: \"after\" ˈɑːftɐ): dictionaries write "
     "the one weak vowel, /əˈbaʊt/, /ˈɑːftə/"},
    {kBoth, "ᵻ", "ɪ", IpaNotation::Anywhere,
     "eSpeak's vowel between ɪ and ə in weak syllables (\"wanted\" wˈɔntᵻd, \"decide\" dᵻsˈaɪd): "
     "/ˈwɒntɪd/, /dɪˈsaɪd/"},
    {kBoth, "ɪ", "i", IpaNotation::WeakEnd,
     "the weak vowel at the end of \"happy\", \"city\", \"money\" and before another vowel (\"radio\"): "
     "dictionaries write i, /ˈhæpi/, /ˈreɪdiəʊ/; en-gb-x-rp writes ɪ there"},
    {kBoth, "iː", "i", IpaNotation::UnstressedFirst,
     "the same weak vowel where eSpeak writes it long before a stressed one (\"create\" kɹiːˈeɪt): "
     "/kriˈeɪt/"},
    {kBritish, "iə", "ɪə", IpaNotation::Stressed,
     "the vowel of \"near\", written iə by eSpeak: British dictionaries write ɪə, /nɪə/, /aɪˈdɪə/; "
     "unstressed iə (\"area\") is i and ə and stays"},
    {kAmerican, "iə", "iːə", IpaNotation::Stressed,
     "American has no ɪə: a stressed iə is iː and ə, /aɪˈdiːə/, /ˈθiːətər/"},
    {kBoth, "ɛ", "e", IpaNotation::Anywhere,
     "the vowel of \"bed\": learners' dictionaries write e in both lines, /bed/, /ˈveri/, American "
     "/her/"},
    {kAmerican, "ɚ", "ə", IpaNotation::BeforeR,
     "r-coloured schwa before an r that is written anyway (\"camera\" kˈæmɚɹə): /ˈkæmərə/"},
    {kAmerican, "ɚ", "ər", IpaNotation::Anywhere, "r-coloured schwa: /ˈwɔːtər/, /ˈbetər/, /ˈfaɪər/"},
    {kAmerican, "ɜː", "ɜːr", IpaNotation::NotBeforeR,
     "eSpeak leaves the r of \"bird\" to the vowel (bˈɜːd): /bɜːrd/; before a written r (\"hurry\" "
     "hˈɜːɹi) none is added, /ˈhɜːri/"},
    {kAmerican, "oː", "ɔː", IpaNotation::Anywhere,
     "the vowel of \"door\" and \"four\", which eSpeak writes oː before r: /dɔːr/, /fɔːr/"},
    {kAmerican, "ɔ", "ɔː", IpaNotation::Short,
     "eSpeak's short American ɔ (\"coffee\" kˈɔfi, \"orange\"): dictionaries write it long, /ˈkɔːfi/, "
     "/ˈɔːrɪndʒ/"},
    {kAmerican, "ɾ", "d", IpaNotation::SpeltWithDOnly,
     "a flap in a word spelt with d and no t is that d: /ˈlædər/"},
    {kAmerican, "ɾ", "t", IpaNotation::Anywhere,
     "the flap of \"water\", \"city\", \"party\" is written t, /ˈwɔːtər/, /ˈsɪti/ (one dictionary "
     "writes t̬, none ɾ); eSpeak NG 1.51 flaps t only"},
    {kAmerican, "ʔ", "t", IpaNotation::Anywhere,
     "eSpeak's glottal stop before a syllabic n (\"button\" bˈʌʔn̩, \"certain\" sˈɜːʔn̩) is the t "
     "dictionaries write, /ˈbʌtn/, /ˈsɜːrtn/"},
    {kBoth, "\u0329", "", IpaNotation::Anywhere, "dictionaries do not mark a syllabic n or l: /ˈbʌtn/"},
    {kBoth, "ɹ", "r", IpaNotation::Anywhere, "the English r: dictionaries write r, /red/, /ˈveri/"},
    {kBoth, "ː", "ː", IpaNotation::Anywhere,
     "length marks are kept, in the American line too: /siː/, /fɑːst/, /ˈwɔːtər/"},
    {kBoth, "ˈ", "", IpaNotation::OneSyllable,
     "dictionaries mark no stress in a word of one syllable: /kæt/, /ɡəʊ/ (a syllabic n counts: "
     "/ˈbʌtn/; the words of a phrase keep theirs: /ˈnjuː ˈjɔːk/)"},
    {kBoth, "ˈ", "ˈ", IpaNotation::Anywhere,
     "stress marks are kept; IpaStress moves them to the start of the syllable, /kəmˈpjuːtə/"},
    {kBoth, "ˌ", "", IpaNotation::AfterPrimary,
     "dictionaries mark a secondary stress only before the main one: /ˈeksəsaɪz/, /ˈreɪdiəʊ/, "
     "/ˈɒpəreɪt/"},
    {kBoth, "ˌ", "ˌ", IpaNotation::Anywhere,
     "a secondary stress before the main one is kept: /ˌjuːnɪˈvɜːsəti/"},
    {kBritish, "əʊ", "əʊ", IpaNotation::Anywhere, "the vowel of \"go\" in RP, /ɡəʊ/"},
    {kAmerican, "oʊ", "oʊ", IpaNotation::Anywhere, "the vowel of \"go\" in American, /ɡoʊ/"},
    {kBritish, "ɒ", "ɒ", IpaNotation::Anywhere,
     "the vowel of \"hot\" in RP, /hɒt/; the American line has ɑː there, /hɑːt/, as eSpeak writes it"},
    {kBoth, "ɑː", "ɑː", IpaNotation::Anywhere,
     "\"father\", and in RP \"fast\", \"ask\", \"dance\" (the en-gb-x-rp voice; en-gb's northern "
     "accent says a): /fɑːst/"},
    {kBritish, "ɜː", "ɜː", IpaNotation::Anywhere, "the vowel of \"bird\" in RP, without r, /bɜːd/"},
    {kBritish, "eə", "eə", IpaNotation::Anywhere, "the vowel of \"hair\" in RP, /heə/ (American /her/)"},
    {kBoth, "ə", "ə", IpaNotation::Anywhere,
     "a weak vowel before a final l or n is kept, /ˈæpəl/, /ˈbʌtən/, as Longman and Cambridge write "
     "them (Oxford's /ˈæpl/ is the same syllable)"},
};

struct Symbols {
    QString espeak;
    QString written;
};

// The table's strings decoded from UTF-8 once, on first use. Entry n belongs to kRows[n], and
// written() uses one index for both, so no row may be skipped or reordered here.
const QVector<Symbols>& symbols() {
    static const QVector<Symbols> out = [] {
        QVector<Symbols> rows;
        for (const IpaNotation::Row& row : kRows)
            rows.append({QString::fromUtf8(row.espeak), QString::fromUtf8(row.written)});
        return rows;
    }();
    return out;
}

bool isStressMark(QChar c) {
    return c == kPrimary || c == kSecondary;
}

// Vowels that make one syllable with the vowel before them.
bool closesDiphthong(QChar first, QChar second) {
    static const QStringList kDiphthongs = {QStringLiteral("aɪ"), QStringLiteral("aʊ"), QStringLiteral("eɪ"),
                                            QStringLiteral("oʊ"), QStringLiteral("əʊ"), QStringLiteral("ɔɪ"),
                                            QStringLiteral("eə"), QStringLiteral("ɪə"), QStringLiteral("ʊə"),
                                            QStringLiteral("iə")};
    return kDiphthongs.contains(QString(first) + second);
}

// The syllables of eSpeak's text of a single word: its vowels, long ones and diphthongs counted
// once, and its syllabic consonants; 0 for a phrase, whose words keep their stress marks.
int syllables(const QString& text) {
    // With 0 the OneSyllable test fails for each phrase, which is how its words keep their marks.
    if (text.contains(QLatin1Char(' ')))
        return 0;
    int count = 0;
    bool opened = false; // the last symbol is a vowel that a second one may join
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!IpaStress::isVowel(c)) {
            count += c == QChar(0x0329) ? 1 : 0;
            opened = false;
        } else if (opened && closesDiphthong(text.at(i - 1), c)) {
            // The pair is complete, so a third vowel starts a new syllable: in "aɪə" the a counts,
            // ɪ joins it and ə counts again, giving 2.
            opened = false;
        } else {
            ++count;
            opened = true;
        }
    }
    return count;
}

// The symbol after `from`, past stress marks; a null character at the end.
QChar following(const QString& text, int from) {
    while (from < text.size() && isStressMark(text.at(from)))
        ++from;
    return from < text.size() ? text.at(from) : QChar();
}
} // namespace

// The prefix match is case-sensitive; a voice that does not begin with "en-us", even an empty
// name, gets the British line.
IpaNotation::Line IpaNotation::lineOf(const QString& voice) {
    return voice.startsWith(QLatin1String("en-us")) ? American : British;
}

bool IpaNotation::applies(const Row& row, const QString& symbols, const QString& espeak, int at,
                          const QString& word) {
    // An empty symbol would match everywhere and advance written() by nothing, so its loop would
    // never end. Near the end of the text midRef returns a shorter piece, which simply fails to
    // match.
    if (symbols.isEmpty() || espeak.midRef(at, symbols.size()) != symbols)
        return false;
    const bool stressed = at > 0 && isStressMark(espeak.at(at - 1));
    const int end = at + int(symbols.size());
    // `next` looks past stress marks, so in "kɹiːˈeɪt" the iː is seen to stand before the vowel e.
    // `adjacent` is the very next character, a stress mark included, or null at the end.
    const QChar next = following(espeak, end);
    const QChar adjacent = end < espeak.size() ? espeak.at(end) : QChar();
    switch (row.where) {
    case Anywhere:
        return true;
    case Stressed:
        return stressed;
    case WeakEnd:
        // In "hˈæpɪ" the ɪ follows p and nothing comes after it, so it becomes i. A space or the
        // end is no letter and counts as the end of a word. Requiring a consonant before it leaves
        // the ɪ of a diphthong such as eɪ alone.
        return !stressed && (at == 0 || IpaStress::isConsonant(espeak.at(at - 1))) &&
               (!next.isLetter() || IpaStress::isVowel(next));
    case UnstressedFirst:
        return !stressed && IpaStress::isVowel(next);
    case BeforeR:
        // In "kˈæmɚɹə" the ɚ gives only ə, because the ɹ is turned into r by its own row; the
        // general ɚ row would double the r.
        return adjacent == kR;
    case NotBeforeR:
        return adjacent != kR;
    case Short:
        // Rejects a following length mark, ɪ or combining mark, so ɔː is not lengthened twice and
        // the ɔ of ɔɪ stays as it is.
        return adjacent != QChar(0x02D0) && adjacent != QChar(0x026A) && !adjacent.isMark();
    case AfterPrimary:
        // The search goes back only to the last space, so a primary stress in one word of a phrase
        // does not remove a secondary one in the next.
        for (int i = at - 1; i >= 0 && espeak.at(i) != QLatin1Char(' '); --i) {
            if (espeak.at(i) == kPrimary)
                return true;
        }
        return false;
    case OneSyllable:
        return syllables(espeak) == 1;
    case SpeltWithDOnly:
        // "ladder" passes and its flap becomes d; "water" has no d and "dirty" has both letters,
        // so both fall through to the next ɾ row and get t.
        return word.contains(QLatin1Char('d'), Qt::CaseInsensitive) &&
               !word.contains(QLatin1Char('t'), Qt::CaseInsensitive);
    }
    return false;
}

QString IpaNotation::written(const QString& espeak, Line line, const QString& word) {
    QString out;
    const QVector<Symbols>& rows = symbols();
    // "wˈɔːɾɚ" for "water" in the American line: w, ɔ and ː pass unchanged, ˈ stays because there
    // are two syllables, ɾ becomes t and ɚ becomes ər, giving "wˈɔːtər".
    for (int at = 0; at < espeak.size();) {
        int used = 0;
        while (used < rows.size() &&
               !((kRows[used].lines & line) && applies(kRows[used], rows.at(used).espeak, espeak, at, word)))
            ++used;
        if (used == rows.size()) {
            out += espeak.at(at++);
            continue;
        }
        out += rows.at(used).written;
        // Advances by the length of the symbols read, not of those written, which may be longer,
        // shorter or empty. The replacement is not matched again, so the r added by a row is
        // final.
        at += int(rows.at(used).espeak.size());
    }
    return out;
}
