#pragma once

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "offline/DictionaryInfo.h"
#include "offline/OfflineDictionary.h"
#include "offline/OfflineDictionaryPronounciationInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

using OfflineDictionaryVector = QVector<QSharedPointer<OfflineDictionary>>;

extern const QString OFFLINE_VOICE_BRITISH;
extern const QString OFFLINE_VOICE_AMERICAN;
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
    ~OfflineEngine() override = default;

    // Installing dictionary folders.
    bool installDictionaryFrom(const QString& path);
    QSharedPointer<DictionaryInfo> createDictionaryInfoFromInfoString(const QString& info);
    bool uninstallDictionary(const QString& name);
    bool loadDictionaryFromMainBundle();
    QList<QSharedPointer<DictionaryInfo>> installedDictionaries() const { return m_dictionaries; }

    // Dictionary files: text decoded from UTF-8 (or the Unicode form its byte-order
    // mark names) without carriage returns, and raw bytes. A file that cannot be read or
    // is larger than kMaxFileSize gives an empty value.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    // A block index with more entries than this is not read: its list would take far
    // more memory than any real dictionary needs.
    static constexpr int kMaxIndexEntries = 1 << 20;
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

    QSharedPointer<Dictionary> queryOxfordOffline(const QString& word);
    QSharedPointer<Dictionary> queryCollinsOffline(const QString& word);

    // Raw entry parsers.
    QString attributeNameFromCompressedAttribute(const QString& code);
    QSharedPointer<DictionaryModelBaseInfo> offlineDictionaryBasicInfoFromRawExplanation(const QString& raw,
                                                                                         DictionaryInfo& info,
                                                                                         const QString& word);

private:
    OfflineEngine();
    QStringList spellingsToAsk(const QString& word, DictionaryInfo& info);

    QList<QSharedPointer<DictionaryInfo>> m_dictionaries;
    QList<QSharedPointer<OfflineDictionaryPronounciationInfo>> m_pronounciations;
};
