#pragma once

#include "dictionary/Dictionary.h"
#include "foundation/QueryHistoryItem.h"
#include "result/Difficulty.h"

#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class DictionaryModelAbbreviation;
class DictionaryModelAntonyms;
class DictionaryModelBaseInfo;
class DictionaryModelCetPastPapers;
class DictionaryModelDerivation;
class DictionaryModelIndustry;
class DictionaryModelNetwork;
class DictionaryModelPhrases;
class DictionaryModelSameAnalysises;
class DictionaryModelSentences;
class DictionaryModelSlang;
class DictionaryModelStemsAffixes;
class DictionaryModelSynonyms;
class DictionarySubModelErrWord;
class DictionarySubModelPart;
class DictionarySubModelSymbol;
class TemplateEngine;

// The base-information page of a lookup result, made apart from any view: the word's
// base-information block followed by one foldable section per further dictionary kind,
// with a quick-navigation list. It keeps what the page it made last needs later: the
// sounds behind its speakers, the key words of its sections and its history entry.
class BaseInfoArticle {
public:
    // The sounds of the page's speakers: British, American, Chinese and text-to-speech.
    struct Speakers {
        QString enPron, enUrl, enWav;
        QString amPron, amUrl, amWav;
        QString chUrl, ttsUrl;
    };

    BaseInfoArticle();

    // The whole page of a result; empty when the frame template cannot be loaded.
    QString page(const QString& word, const DictionaryVector& dictionaries);

    // The base-information block, its error list and its pronunciation row.
    QString baseInfo(const QString& word, QSharedPointer<DictionaryModelBaseInfo> model);
    void errorList(const QVector<QSharedPointer<DictionarySubModelErrWord>>& errWords);
    static QString headWordLines(const QString& text, const QString& separator, int width);
    static QString pronunciation(const DictionarySubModelSymbol* symbol, const QString& enWavPath,
                                 const QString& amWavPath);

    // The sections, one per dictionary kind; the word is the page's.
    QString sentences(const QString& word, QSharedPointer<DictionaryModelSentences> model) const;
    QString cetPastPapers(const QString& word, QSharedPointer<DictionaryModelCetPastPapers> model,
                          bool isCetFour) const;
    QString phrases(const QString& word, QSharedPointer<DictionaryModelPhrases> model) const;
    QString slang(const QString& word, QSharedPointer<DictionaryModelSlang> model) const;
    QString stemsAffixes(const QString& word, QSharedPointer<DictionaryModelStemsAffixes> model) const;
    QString antonyms(const QString& word, QSharedPointer<DictionaryModelAntonyms> model) const;
    QString synonyms(const QString& word, QSharedPointer<DictionaryModelSynonyms> model) const;
    QString sameAnalysises(const QString& word, QSharedPointer<DictionaryModelSameAnalysises> model) const;
    QString derivation(const QString& word, QSharedPointer<DictionaryModelDerivation> model) const;
    QString abbreviations(const QString& word, QSharedPointer<DictionaryModelAbbreviation> model) const;
    QString industries(const QString& word, QSharedPointer<DictionaryModelIndustry> model) const;
    QString webMeanings(const QString& word, QSharedPointer<DictionaryModelNetwork> model) const;
    // Marks the key words in a text already escaped for the page.
    void highlightKeyWords(QString& text) const;
    // Where the English words at the start of a text end; -1 when the text is all English.
    static int englishWordsEnd(const QString& text);
    // A tabbed entry and body instead of a navigation entry and a section; unused.
    void tabContent(const QString& title, int index, TemplateEngine& frame, const QString& html);

    // The looked-up word, lower-cased when the lookup used the lower-cased word.
    QString headWord() const { return m_lowerWord ? m_word.toLower() : m_word; }
    const QString& word() const { return m_word; }
    const Speakers& speakers() const { return m_speakers; }
    void clearSpeakers();
    const QSet<QString>& keyWords() const { return m_keyWords; }
    // What the history records for the last page: false when it shows no word of a
    // dictionary (a machine translation, no base information).
    bool historyEntry(QueryHistoryItem& entry) const;

private:
    void addSection(const QString& title, int index, TemplateEngine& frame, const QString& html);
    void appendHeadWord(TemplateEngine& engine, const QString& shownWord, int width) const;
    void appendExamTags(TemplateEngine& engine, const QString& tags, int headLength, int width) const;
    void appendPronunciation(TemplateEngine& engine, const QSharedPointer<DictionarySubModelSymbol>& symbol);
    void appendWordForms(TemplateEngine& engine, const DictionaryModelBaseInfo& model);
    void takeOfflineWavPaths(const DictionaryVector& dictionaries);

    QString m_word;
    Speakers m_speakers;
    QString m_errListHtml;
    // The sections' own HTML, kept out of the frame until the frame is complete: every block
    // copied into the frame would otherwise search and copy the whole grown page again.
    QStringList m_articleHtml;
    bool m_lowerWord = false;
    QSet<QString> m_keyWords;
    QVector<Difficulty> m_difficulties;
    QueryHistoryItem m_historyEntry;
    bool m_hasHistoryEntry = false;
};
