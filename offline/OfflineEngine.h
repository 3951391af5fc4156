#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "offline/DictionaryInfo.h"
#include "offline/OfflineDictionary.h"
#include "offline/OfflineDictionaryPronounciationInfo.h"
#include "offline/OfflineEntryParser.h"
#include "offline/OfflineFormat.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>
#include <memory>

class OfflineEnginePrivate;

using OfflineDictionaryVector = QVector<QSharedPointer<OfflineDictionary>>;

// Answers lookups without a network from the dictionary folders installed beside the
// program: finds a word's raw entry through the sorted block indexes and parses it into
// the same models that the online answer gives.
//
// A lookup result never holds a null model: queryOffline(word, type) leaves out the
// answer of a dictionary whose name no parser serves, so callers may pass its models on
// as they are. The single-dictionary queries still report such an answer, as an
// OfflineDictionary whose model is null.
class OfflineEngine : public QObject {
    Q_OBJECT
public:
    static OfflineEngine* getSharedOfflineEngine();
    // Stops the cache thread if it still reads.
    ~OfflineEngine() override;

    // Installing dictionary folders.
    bool installDictionaryFrom(const QString& path);
    QSharedPointer<DictionaryInfo> createDictionaryInfoFromInfoString(const QString& info);
    bool uninstallDictionary(const QString& name);
    bool loadDictionaryFromMainBundle();
    QList<QSharedPointer<DictionaryInfo>> installedDictionaries() const { return m_dictionaries; }

    // Dictionary files: text decoded from UTF-8 (or the Unicode form its byte-order
    // mark names) without carriage returns, and raw bytes; empty when the file cannot be
    // read, is no plain file or is larger than OfflineFormat::kMaxFileSize.
    static QString stringWithContentsOfFile(const QString& path);
    static QByteArray readByteArray(const QString& path);

    // The raw entry of a word in the main or the capital-word index; empty when absent.
    QString queryRawExplanation(const QString& word, DictionaryInfo& info, bool capital);

    OfflineDictionaryVector queryOffline(const QString& word, OfflineDictType type);
    QSharedPointer<OfflineDictionary> queryOffline(const QString& word, DictionaryInfo& info);
    QSharedPointer<OfflineDictionary>
    offlineDictionaryFromRawExplanation(const QString& raw, DictionaryInfo& info, const QString& word);
    QStringList queryCapitalWord(const QString& word, DictionaryInfo& info);

    // Pronunciation packages (read by OfflinePronounciationReader). Installing the same
    // file twice makes two packages; uninstalling removes the first of that name.
    bool installPronounciationFrom(const QString& path, const QString& name);
    bool uninstallPronounciation(const QString& name);
    QList<QSharedPointer<OfflineDictionaryPronounciationInfo>> installedPronounciations() const {
        return m_pronounciations;
    }
    // One record per installed package that holds the word exactly as given, in install order.
    OfflineDictionaryVector queryPronounciationOffline(const QString& word);
    QSharedPointer<OfflineDictionary>
    queryPronounciationOffline(const QString& word,
                               const QSharedPointer<OfflineDictionaryPronounciationInfo>& package);
    // The steps of a package search, each reading from the package file's current position:
    // one level of the index, the word list, and one word of a list.
    QMap<QString, unsigned int>
    queryWordListOffset(const QString& word,
                        const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                        unsigned int count, unsigned int level, unsigned int depth);
    QMap<QString, unsigned int>
    queryPronounciationOffset(const QString& word,
                              const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                              unsigned int count);
    QString readToEndOfStringFromDict(const QSharedPointer<OfflineDictionaryPronounciationInfo>& package);

    QSharedPointer<Dictionary> queryOxfordOffline(const QString& word);
    QSharedPointer<Dictionary> queryCollinsOffline(const QString& word);
    QPair<QSharedPointer<Dictionary>, QSharedPointer<Dictionary>>
    queryOxfordAndCollinsOffline(const QString& word);

    // Raw entry parsers.
    QString attributeNameFromCompressedAttribute(const QString& code);
    QSharedPointer<DictionaryModelBaseInfo>
    offlineDictionaryBasicInfoFromRawExplanation(const QString& raw, DictionaryInfo&, const QString& word) {
        return OfflineEntryParser::baseInformation(raw, word);
    }
    QSharedPointer<DictionaryModelSentences>
    offlineDictionarySentencesFromRawExplanation(const QString& raw, DictionaryInfo&, const QString& word) {
        return OfflineEntryParser::sentences(raw, word);
    }
    QSharedPointer<DictionaryModelEE>
    offlineDictionaryEEFromRawExplanation(const QString& raw, DictionaryInfo&, const QString& word) {
        return OfflineEntryParser::englishEnglish(raw, word);
    }
    QSharedPointer<DictionaryModelPhrases>
    offlineDictionaryPhraseFromRawExplanation(const QString& raw, DictionaryInfo&, const QString& word) {
        return OfflineEntryParser::phrases(raw, word);
    }
    QSharedPointer<DictionaryModelStemsAffixes>
    offlineDictionaryStemsAffixesFromRawExplanation(const QString& raw, DictionaryInfo&,
                                                    const QString& word) {
        return OfflineEntryParser::stemsAffixes(raw, word);
    }
    DictionaryVector offlineDictionaryTongFanFromRawExplanation(const QString& raw, DictionaryInfo&,
                                                                const QString& word) {
        return OfflineEntryParser::synonymsAntonyms(raw, word);
    }

    // Completion lists: the typed word, when it is a headword of 英汉词典 or 汉英词典,
    // and the headwords after it, `count` in all; the count is kept for the next calls.
    QSharedPointer<QStringList> queryWordIndex(const QString& word, int count);
    QStringList queryOfflineWordIndex(const QString& word, DictionaryInfo& info);
    QStringList queryWordIndexes(const QString& word, DictionaryInfo& info, bool capital);
    QStringList resultOtherArray(int block, unsigned int need, DictionaryInfo& info);
    int completionCount() const { return m_completionCount; }
    // The first headword of 英汉词典; empty when it is not installed.
    QString firstEnglishHeadword() const;

    // The base dictionaries' files as the cache thread holds them, read by the path
    // lookups build; empty until the thread has handed them over, and for other paths.
    QStringList getLixContentFromCache(const QString& path) const;
    QByteArray getIdxContentFromCache(const QString& path) const;
    QString getDixContentFromCache(const QString& path) const;

public slots:
    // Takes the cache thread's files over once it has held them all.
    void on_cache_finish();

private:
    friend class OfflineEnginePrivate;
    OfflineEngine();
    QStringList spellingsToAsk(const QString& word, DictionaryInfo& info);
    static QStringList completionBlockWords(const QString& path);

    QList<QSharedPointer<DictionaryInfo>> m_dictionaries;
    QList<QSharedPointer<OfflineDictionaryPronounciationInfo>> m_pronounciations;
    int m_completionCount = 6;
    const std::unique_ptr<OfflineEnginePrivate> d;
};
