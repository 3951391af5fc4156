#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelPronounciation.h"
#include "offline/DictionaryInfo.h"
#include "offline/OfflineDictionary.h"
#include "offline/OfflineDictionaryPronounciationInfo.h"
#include "offline/OfflineEntryParser.h"
#include "offline/OfflineMappedFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class OfflineBlockStore;
class OfflineDictionaryCacheThread;

using OfflineDictionaryVector = QVector<QSharedPointer<OfflineDictionary>>;

extern const QString OFFLINE_CAPITAL_FOLDER;
extern const QString OFFLINE_INFO_FILE;
extern const QString OFFLINE_INDEX_FILE;
extern const QString OFFLINE_DICT_EC;
extern const QString OFFLINE_DICT_CE;
extern const QString OFFLINE_DICT_CE_SENTENCES;
extern const QString OFFLINE_DICT_EC_SENTENCES;
extern const QString OFFLINE_DICT_EC_FULL;
extern const QString OFFLINE_DICT_CE_FULL;
extern const QString OFFLINE_DICT_PHRASES;
extern const QString OFFLINE_DICT_EE;
extern const QString OFFLINE_DICT_WIKI;
extern const QString OFFLINE_DICT_STEMS;
extern const QString OFFLINE_DICT_TONGFAN;
extern const QString OFFLINE_DICT_CC;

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
    // mark names) without carriage returns, and raw bytes. A file that cannot be read, is
    // no plain file (a folder, a named pipe, a device) or is larger than kMaxFileSize
    // gives an empty value.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    // A block index with more entries than this is not read: its list would take far
    // more memory than any real dictionary needs.
    static constexpr int kMaxIndexEntries = 1 << 20;
    // Block lists read from disk that are longer than this, in characters, are not kept
    // in the index cache: it holds 99 lists, and real blocks are far shorter.
    static constexpr int kMaxIndexCachedListLength = 64 * 1024;
    // An entry longer than this, in characters, is not read: real entries are a few
    // thousand characters, and the parsers' records of a text that runs on for
    // megabytes (the last entry of a block ends only where its text ends) would take
    // far more memory and time than the file itself.
    static constexpr int kMaxEntryLength = 1 << 20;
    // A completion asks at most this many spellings of a capital entry: a word has a
    // handful, and each one asked reads its block of the word list.
    static constexpr int kMaxCompletionSpellings = 16;
    static QString stringWithContentsOfFile(const QString& path);
    static QByteArray readByteArray(const QString& path);
    // A file's bytes as stringWithContentsOfFile reads them.
    static QString textFromBytes(const QByteArray& bytes);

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

    QSharedPointer<Dictionary> queryOxfordOffline(const QString& word);
    QSharedPointer<Dictionary> queryCollinsOffline(const QString& word);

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
    // A base dictionary's block file (`kind` an OfflineBlockStore::Kind) as the cache
    // holds it. Before the hand-over the lookup holds it the same way itself and keeps it
    // until then (at most kMaxHeldBeforeHandOver files); null for other dictionaries'
    // files. The record's bytes stay valid until the hand-over, which only the event loop
    // runs. `path`, when given, is the file's path.
    OfflineMappedFile heldFile(const QString& folder, int block, int kind, const QString& path = QString());
    static constexpr int kMaxHeldBeforeHandOver = 30000;
    // Gives the pages of a mapped file that a lookup read in [from, to) back to the page
    // cache: soon, but not before the lookups of the moment are done.
    void releaseAfterLookup(const OfflineMappedFile& file, qint64 from, qint64 to);
    // Only callers that never give the event loop a turn wait for this many.
    static constexpr int kMaxReadRanges = 65536;

    // Takes over the maps of a cache thread that has finished reading, replacing the
    // engine's; on_cache_finish() does it with the engine's own thread. Open so that a test
    // can read a folder of its own.
    void takeCache(const OfflineDictionaryCacheThread& reader);

public slots:
    // Takes the cache thread's files over once it has held them all.
    void on_cache_finish();
    // Gives back the pages that lookups read.
    void releaseRead();

private:
    OfflineEngine();
    QStringList spellingsToAsk(const QString& word, DictionaryInfo& info);
    QStringList lookupBlockWords(const QString& path);
    qint64 positionInBlock(const QString& folder, int block, const QString& word);
    QStringList completionBlockWords(const QString& path) const;

    QList<QSharedPointer<DictionaryInfo>> m_dictionaries;
    QList<QSharedPointer<OfflineDictionaryPronounciationInfo>> m_pronounciations;
    int m_completionCount = 6;
    std::shared_ptr<const OfflineBlockStore> m_store;
    std::unique_ptr<OfflineBlockStore> m_heldBeforeHandOver;
    struct ReadRange {
        OfflineMappedFile file;
        qint64 from;
        qint64 to;
    };
    std::vector<ReadRange> m_readPages;
    QString m_basicFolderPrefix;
    bool m_handedOver = false;
    std::unique_ptr<OfflineDictionaryCacheThread> m_cacheThread;
};
