#pragma once

#include "tools/realdata/CedictSource.h"
#include "tools/realdata/SpeechSource.h"
#include "tools/realdata/WordNetSource.h"
#include "tools/writers/DictionaryWriter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The English–Chinese dictionary (英汉词典): English headwords from WordNet and from the
// one-word glosses of CC-CEDICT, their Chinese meanings from CC-CEDICT read backwards
// (glosses that are the word itself before glosses that contain it), parts of speech from
// WordNet, British and American IPA from eSpeak NG, word forms from WordNet's irregular
// forms and regular inflection. An inflected form that is no headword gets an entry of
// its own naming its lemma. Words without a Chinese meaning are left out.
class EnglishChineseBuilder {
public:
    static const QString kInfo;
    static constexpr int kMaxMeanings = 8;

    EnglishChineseBuilder(const WordNetSource& wordnet, const CedictSource& cedict);
    // Finds the headwords and their meanings; `regularForms` are inflected regularly too.
    void collect(int regularForms, SkipCounts& skips);
    // The headwords and forms that need IPA.
    QStringList spokenWords() const;
    // The most frequent single-word lower-case headwords, for the pronunciation packages.
    QStringList frequentWords(int count) const;
    // Adds the entries, with IPA from the two tables, to `writer`.
    void build(const QHash<QString, QString>& british, const QHash<QString, QString>& american,
               DictionaryWriter& writer, SkipCounts& skips) const;

private:
    struct Gloss {
        QString key; // the gloss without "to" and notes in brackets
        QStringList tokens;
        bool verb = false;
        int position = 0; // glosses before it in its entry
        QString chinese;
    };
    struct Headword {
        QString word;
        QList<DictionaryWriter::Part> parts;
        QList<QStringList> forms;
    };
    void indexGlosses();
    QList<DictionaryWriter::Part> meanings(const QString& word, QList<int> pos) const;
    void addForms(SkipCounts& skips);

    const WordNetSource& m_wordnet;
    const CedictSource& m_cedict;
    QList<Gloss> m_glosses;
    QHash<QString, QList<int>> m_byToken;
    QList<Headword> m_headwords;
    QHash<QString, int> m_headwordAt;
    QList<Headword> m_formEntries;
};
