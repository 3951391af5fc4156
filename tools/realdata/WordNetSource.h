#pragma once

#include "tools/realdata/SkipCounts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The WordNet 3.0 database files of a dict/ folder: data.* (synsets, their words and
// glosses), index.* (each lemma's senses, most frequent first), *.exc (irregular forms)
// and cntlist.rev (how often each sense was seen in the tagged texts).
class WordNetSource {
public:
    // Parts of speech in the order they are listed: noun, verb, adjective, adverb.
    static constexpr int kPosCount = 4;
    static const char kPosCodes[kPosCount];

    struct Sense {
        int pos = 0;
        QString definition;
        QStringList examples;
    };

    // False with errorString() when a file is missing; malformed lines are counted.
    bool read(const QString& folder, SkipCounts& skips);
    QString errorString() const { return m_error; }

    // Every spelling of every lemma, with blanks for underscores ("New York").
    QStringList spellings() const;
    // The senses that the spelling is a word of, by part of speech, most frequent first.
    QList<Sense> senses(const QString& spelling) const;
    // The parts of speech of a spelling, the most often tagged first (by tags, then by
    // tagged senses).
    QList<int> partsOfSpeech(const QString& spelling) const;
    // The other words of the synsets that the spelling is a word of in one part of speech.
    QStringList synonyms(const QString& spelling, int pos) const;
    // The other words of the spelling's most frequent sense in each part of speech.
    QList<QStringList> mainSynonyms(const QString& spelling) const;
    // How often the lemma was tagged in all its senses (cntlist), by lower-case lemma.
    int frequency(const QString& lowerLemma) const { return m_frequency.value(lowerLemma); }
    // The irregular forms of a lower-case lemma in one part of speech (the .exc files).
    QStringList exceptions(int pos, const QString& lowerLemma) const {
        return m_exceptions[pos].value(lowerLemma);
    }
    // Every synset's gloss: its definition and examples.
    QStringList glosses() const;

    // A gloss as its definition and its quoted examples.
    static Sense splitGloss(const QString& gloss);

private:
    struct Synset {
        int pos = 0;
        QString gloss;
        QStringList words;
    };
    bool readData(const QString& path, int pos, SkipCounts& skips);
    bool readIndex(const QString& path, int pos, SkipCounts& skips);
    bool readExceptions(const QString& path, int pos);
    bool readCounts(const QString& path, SkipCounts& skips);
    bool fail(const QString& path);

    // Synsets by part of speech and offset; a spelling's synsets by part of speech.
    QHash<quint32, Synset> m_synsets[kPosCount];
    QHash<QString, QList<quint32>> m_spellings;
    // Per lower-case lemma and part of speech: the synset offsets in frequency order and
    // the number of tagged senses.
    QHash<QString, QList<quint32>> m_senseOrder[kPosCount];
    QHash<QString, int> m_tagged[kPosCount];
    // How often each lower-case lemma was tagged in each part of speech (cntlist).
    QHash<QString, int> m_taggedCount[kPosCount];
    QHash<QString, int> m_frequency;
    QHash<QString, QStringList> m_exceptions[kPosCount];
    QString m_error;
};
