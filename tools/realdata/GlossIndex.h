#pragma once

#include "tools/realdata/CedictSource.h"
#include "tools/realdata/ChineseWordFrequency.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// CC-CEDICT read backwards: the Chinese words that an English word translates, best first.
// A gloss means the word where it is the word itself, with "to", "to be", an article, a
// preposition after a verb ("to listen to") or notes in brackets around it. Those meanings
// come first, ordered by how often the Chinese word is used in that sense: its count in the
// frequency list, shared among its glosses with the larger part to the first ones, and
// small for glosses marked archaic, slang, literary and the like. Chinese words the list
// does not know, or that are used far less than the best one, are left out while better
// ones are there. Glosses that merely contain the word are used only where no gloss is the
// word. Traditional spellings and the meanings of variant characters are left out.
// A meaning is plain unless its Chinese word is rarely used, is a single character rarely
// used alone, or its gloss is marked; a word's plain meanings are shown before the others.
// A sense that holds another word of the English word's main sense translates that sense, what
// its notes say notwithstanding ("to close; to shut (a window etc)": "close" and "shut" are one
// sense in WordNet, its first); a gloss that does not may mean any sense of the word ("to
// close"), and is ordered after it as if narrowed.
class GlossIndex {
public:
    // How a gloss reads: "run", "to run", "to be afraid", "a cat".
    enum Form { Bare, Verb, Adjective, Noun };
    struct Meaning {
        QString chinese;
        Form form = Bare;
        bool exact = false; // the gloss is the word, not a phrase holding it
        bool plain = true;
    };

    // `phrases`: English phrases that begin with an article ("a little", "a lot"); a gloss
    // that is one of them means the phrase, not the word after the article.
    GlossIndex(const CedictSource& cedict, const ChineseWordFrequency& frequency,
               const QSet<QString>& phrases = {});
    // `mainSense` gives, indexed by the form of a gloss (Verb, Noun, Adjective; Bare for any), the
    // other words of the English word's most frequent sense in that part of speech, in lower case;
    // it is asked only where a gloss is the word.
    QList<Meaning> meanings(const QString& word,
                            const std::function<QList<QStringList>()>& mainSense = nullptr) const;
    // The character that most of the Chinese words of the phrases holding `word` share, where
    // enough of them share one ("dead body" 死尸, "dead end" 死胡同, "the Dead Sea" 死海: 死);
    // else empty. CC-CEDICT often glosses a common character by another word than the one
    // it translates ("死" as "to die", "病" as "illness").
    QString sharedCharacter(const QString& word) const;
    // Whether a gloss of the Chinese word holds one of the English words, other than as a
    // phrase after a preposition ("in addition" is no gloss of "addition").
    bool glossesHold(const QString& chinese, const QStringList& english) const;
    // The glosses that are a single English word (as written, without "to" or articles).
    QStringList singleWords() const;

private:
    struct Gloss {
        QString key;     // without notes, "to", "to be" and articles
        QString headKey; // the key without a preposition after a verb, or empty
        QStringList tokens;
        QStringList headTokens;
        Form form = Bare;
        QString chinese;
        double uses = 0; // the Chinese word's count in this sense
        bool plain = true;
        bool narrowed = false;
        QStringList senseKeys; // the keys of the glosses of its sense, in lower case
    };
    struct Own {
        QString text;        // without notes
        double weight = 1.0; // by the notes of its sense
        QStringList senseKeys;
    };
    struct Match {
        int tier; // 0 the key as written, 1 the same words, 2 the word inside
        double uses;
        int at;
        bool plain;
        double order; // its uses, by how surely it means the word's main sense
    };
    // Indexes an entry's own glosses.
    void index(const CedictSource::Entry& entry, const QList<Own>& own, qint64 count, int glossesOfWord);
    // Characters that CC-CEDICT writes only as the traditional form of another character.
    static QSet<uint> traditionalOnly(const CedictSource& cedict);
    // An entry for another spelling of its own simplified word ("variant of 杯[bei1]"), whose
    // glosses belong to that spelling.
    static bool variantSpelling(const CedictSource::Entry& entry);
    // How much of the Chinese word's use a gloss may claim, by its notes.
    static double noteWeight(const QString& gloss);
    QList<Match> matches(const QString& word) const;

    const ChineseWordFrequency& m_frequency;
    const QSet<QString> m_phrases;
    QHash<QString, QList<int>> m_byChinese;
    QList<Gloss> m_glosses;
    QHash<QString, QList<int>> m_byToken;
};
