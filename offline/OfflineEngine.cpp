/*
 * Answers lookups from the installed dictionary folders and voice packages. Installing a folder
 * reads its info and index files into a DictionaryInfo. A lookup first turns the typed word into a
 * spelling through the capital index, then finds the block that could hold it, its position in
 * that block and the entry text there, and hands the text to the parser that the dictionary's name
 * selects. Results follow the order of installation. Block files are reached through the private
 * object, which takes over the cache thread's files once that thread has announced them.
 */
#include "offline/OfflineEngine.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEnginePrivate.h"
#include "offline/OfflinePronounciationReader.h"
#include "offline/OfflineUtilities.h"
#include "offline/OxfordDataModel.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The path is joined as plain text and not normalised, because held files are looked up by path
// and the cache thread joins its paths the same way.
QString filePath(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

bool isBaseDictionary(const QString& name) {
    return name == OFFLINE_DICT_EC || name == OFFLINE_DICT_CE || name == OFFLINE_DICT_CE_FULL ||
           name == OFFLINE_DICT_EC_FULL;
}

// The two types differ in more than pronunciation: OfflineDictBaseOnly also asks the two full
// dictionaries, while OfflineDictBaseAndPronounciation asks only the two plain ones. Any other
// type asks every installed dictionary.
bool typeAsks(OfflineDictType type, const QString& name) {
    switch (type) {
    case OfflineDictBaseOnly:
        return isBaseDictionary(name);
    case OfflineDictBaseAndPronounciation:
        return name == OFFLINE_DICT_EC || name == OFFLINE_DICT_CE;
    default:
        return true;
    }
}

// A list is an answer even when empty: an entry with neither synonyms nor antonyms was found.
bool isAnswer(const OfflineDictionary& answer) {
    return answer.isVector() || (answer.isDict() && answer.dictionary());
}

// The block index of a folder: its entries, or none when the file is missing, empty or
// holds more entries than a dictionary can use.
QStringList readIndexList(const QString& path) {
    return OfflineBlockIndex::splitWordList(OfflineFormat::readText(path));
}
} // namespace

// Owned here; dies at exit, after QApplication, waiting for its cache thread to end.
OfflineEngine* OfflineEngine::getSharedOfflineEngine() {
    // The constructor runs inside this initialisation and installs the base dictionaries, so
    // nothing it calls may ask for the shared engine again: entering the initialisation of a
    // static a second time is undefined.
    static const QSharedPointer<OfflineEngine> shared(new OfflineEngine);
    return shared.data();
}

OfflineEngine::OfflineEngine()
    : d(new OfflineEnginePrivate(this, OfflineUtilities::getSharedUtilities()->getDictBasicPath())) {
    // Connected before the thread starts, so its announcement cannot be missed.
    connect(&d->cacheThread(), &OfflineDictionaryCacheThread::cacheFinish, this,
            &OfflineEngine::on_cache_finish);
    d->cacheThread().start();
    loadDictionaryFromMainBundle();
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// OfflineEnginePrivate, which the header only declares.
OfflineEngine::~OfflineEngine() = default;

OfflineEnginePrivate& OfflineEnginePrivate::of(OfflineEngine& engine) {
    return *engine.d;
}

// --- installing ---

bool OfflineEngine::installDictionaryFrom(const QString& path) {
    const QString infoPath = filePath(path, OFFLINE_INFO_FILE);
    if (!QFileInfo::exists(infoPath))
        return false;
    const QString description = stringWithContentsOfFile(infoPath);
    if (description.isEmpty())
        return false;
    QSharedPointer<DictionaryInfo> info = createDictionaryInfoFromInfoString(description);
    if (!info)
        return false;
    info->setDictionaryPath(path);
    // The list and the lines below share one record, so the index lists set further down also
    // reach the listed dictionary. Nothing is listed before the info text has been parsed.
    m_dictionaries.append(info);

    const QStringList index = readIndexList(filePath(path, OFFLINE_INDEX_FILE));
    if (index.isEmpty())
        return false;
    info->setIndexList(index);

    const QString capitalIndex = filePath(info->capitalIndexPath(), OFFLINE_INDEX_FILE);
    // The capital index is optional. Without it queryCapitalWord() finds no spellings and lookups
    // fall back to the word in lower case.
    if (!QFileInfo::exists(capitalIndex))
        return true;
    const QStringList capitals = readIndexList(capitalIndex);
    if (capitals.isEmpty())
        return false;
    info->setCapitalIndexList(capitals);
    return true;
}

QSharedPointer<DictionaryInfo> OfflineEngine::createDictionaryInfoFromInfoString(const QString& text) {
    const QStringList fields = text.split(QLatin1Char('|'));
    // With at least five fields the reads up to index 4 below stay in range, and index 5 is read
    // only when there are six.
    if (fields.size() != 5 && fields.size() != 6)
        return {};
    QSharedPointer<DictionaryInfo> info(new DictionaryInfo());
    info->setDictName(fields.at(0));
    info->setVersionName(fields.at(1));
    info->setVersionCode(fields.at(2).toInt());
    // Six fields with a version code other than 1 carry both languages as numbers: "a|b|2|0|1|m"
    // casts 0 and 1 and takes "m" as misc. With five fields, or version code 1, field 3 alone
    // gives the direction: in "a|b|1|1|m" the "1" means English to Chinese, and any other text
    // means the reverse. A version that is no number becomes 0 through toInt(), so six such fields
    // are read as the first form.
    if (fields.size() == 6 && info->versionCode() != 1) {
        info->setSrcLanguage(static_cast<ELanguageSet>(fields.at(3).toInt()));
        info->setDstLanguage(static_cast<ELanguageSet>(fields.at(4).toInt()));
        info->setMisc(fields.at(5));
    } else {
        const bool fromEnglish = fields.at(3) == QLatin1String("1");
        info->setSrcLanguage(fromEnglish ? LanguageEnglish : LanguageChinese);
        info->setDstLanguage(fromEnglish ? LanguageChinese : LanguageEnglish);
        info->setMisc(fields.at(4));
    }
    return info;
}

bool OfflineEngine::uninstallDictionary(const QString& name) {
    for (int i = 0; i < m_dictionaries.size(); ++i) {
        if (m_dictionaries.at(i)->dictName() == name) {
            // The loop ends here, so the shifted indexes after the removal do no harm. Only the
            // first dictionary of that name goes; its files stay on disk, and callers that hold
            // the record keep it.
            m_dictionaries.removeAt(i);
            return true;
        }
    }
    return false;
}

bool OfflineEngine::loadDictionaryFromMainBundle() {
    const QString basic = OfflineUtilities::getSharedUtilities()->getDictBasicPath();
    // mkdir() creates only the last folder of the path, so its parent has to exist.
    if (!QFileInfo::exists(basic))
        QDir().mkdir(basic);
    // "ec" is installed before "ce", so lookups ask it first and its answers come first.
    installDictionaryFrom(filePath(basic, QStringLiteral("ec")));
    installDictionaryFrom(filePath(basic, QStringLiteral("ce")));
    return true;
}

// --- reading files ---

QString OfflineEngine::stringWithContentsOfFile(const QString& path) {
    return OfflineFormat::readText(path);
}

QByteArray OfflineEngine::readByteArray(const QString& path) {
    return OfflineFormat::readBytes(path);
}

// --- lookup ---

QString OfflineEngine::queryRawExplanation(const QString& word, DictionaryInfo& info, bool capital) {
    // List, folder and sort flag have to come from the same index: the block number found in the
    // list names a file in that folder.
    const QStringList index = capital ? info.capitalIndexList() : info.indexList();
    const QString folder = capital ? info.capitalIndexPath() : info.dictionaryPath();
    const bool sorted = capital ? info.capitalIndexSorted() : info.indexSorted();
    // A word before the first block, or an empty index, has no block.
    const int block = OfflineBlockIndex::blockOfWord(index, sorted, word);
    if (block < 0)
        return QString();

    // The index tells only which block could hold the word. The block itself decides: a negative
    // position means the word is not there, and the entry text is fetched only after it has been
    // found.
    const qint64 position = d->positionInBlock(folder, block, word);
    if (position < 0)
        return QString();

    return d->entryOfBlock(folder, block, position);
}

QStringList OfflineEngine::getLixContentFromCache(const QString& path) const {
    return d->listContent(path);
}

QByteArray OfflineEngine::getIdxContentFromCache(const QString& path) const {
    return d->offsetsContent(path);
}

QString OfflineEngine::getDixContentFromCache(const QString& path) const {
    return d->textContent(path);
}

// The engine lives in another thread than the worker that announces, so the signal is queued and
// this slot runs from the event loop of the engine's thread. The handover therefore cannot fall
// into the middle of a lookup made on that thread.
void OfflineEngine::on_cache_finish() {
    d->takeOwnCache();
}

OfflineDictionaryVector OfflineEngine::queryOffline(const QString& word, OfflineDictType type) {
    OfflineDictionaryVector results;
    if (word.isEmpty())
        return results;
    // The copy is cheap, as QList shares its data, and it keeps the records alive and the loop
    // valid even if the installed list changes meanwhile.
    const QList<QSharedPointer<DictionaryInfo>> dictionaries = m_dictionaries;
    for (const QSharedPointer<DictionaryInfo>& info : dictionaries) {
        if (!typeAsks(type, info->dictName()))
            continue;
        // spellingsToAsk() returns one spelling at most, so a dictionary adds no more than one
        // answer.
        for (const QString& spelling : spellingsToAsk(word, *info)) {
            const QSharedPointer<OfflineDictionary> answer = queryOffline(spelling, *info);
            if (answer && isAnswer(*answer))
                results.append(answer);
        }
    }
    // Voice records come after all dictionary answers and are asked for the word as typed, not for
    // the spelling chosen above.
    if (type == OfflineDictBaseAndPronounciation || type == OfflineDictAll)
        results += queryPronounciationOffline(word);
    return results;
}

// Chooses the spelling to look up. If the capital index lists "polish,Polish", then "Polish"
// matches exactly and is kept, while "POLISH" matches neither and becomes "polish". A single
// listed spelling replaces what was typed: "china" with the line "China" asks for "China".
QStringList OfflineEngine::spellingsToAsk(const QString& word, DictionaryInfo& info) {
    QStringList spellings = queryCapitalWord(word, info);
    if (spellings.size() > 1) {
        QString chosen = word.toLower();
        for (const QString& spelling : spellings) {
            if (!spelling.isEmpty() && spelling == word) {
                chosen = spelling;
                break;
            }
        }
        spellings = QStringList{chosen};
    }
    if (spellings.isEmpty())
        spellings.append(word.toLower());
    // An empty spellings line splits into one empty string. It is dropped here so that no lookup
    // is made for an empty word.
    spellings.removeAll(QString());
    return spellings;
}

QSharedPointer<OfflineDictionary> OfflineEngine::queryOffline(const QString& word, DictionaryInfo& info) {
    const QString raw = queryRawExplanation(word, info, false);
    if (raw.isEmpty())
        return {};
    return offlineDictionaryFromRawExplanation(raw, info, word);
}

QSharedPointer<OfflineDictionary> OfflineEngine::offlineDictionaryFromRawExplanation(const QString& raw,
                                                                                     DictionaryInfo& info,
                                                                                     const QString& word) {
    QSharedPointer<OfflineDictionary> answer(new OfflineDictionary());
    answer->setIsDict(true);
    const QString name = info.dictName();
    // The name from the info file selects the parser, whatever its letter case.
    const auto named = [&name](const QString& constant) {
        return name.compare(constant, Qt::CaseInsensitive) == 0;
    };
    if (named(OFFLINE_DICT_EC) || named(OFFLINE_DICT_CE) || named(OFFLINE_DICT_CE_FULL) ||
        named(OFFLINE_DICT_EC_FULL)) {
        answer->setDictionary(offlineDictionaryBasicInfoFromRawExplanation(raw, info, word));
    } else if (named(OFFLINE_DICT_CE_SENTENCES) || named(OFFLINE_DICT_EC_SENTENCES)) {
        answer->setDictionary(offlineDictionarySentencesFromRawExplanation(raw, info, word));
    } else if (named(OFFLINE_DICT_PHRASES)) {
        answer->setDictionary(offlineDictionaryPhraseFromRawExplanation(raw, info, word));
    } else if (named(OFFLINE_DICT_EE)) {
        answer->setDictionary(offlineDictionaryEEFromRawExplanation(raw, info, word));
    } else if (named(OFFLINE_DICT_STEMS)) {
        answer->setDictionary(offlineDictionaryStemsAffixesFromRawExplanation(raw, info, word));
    } else if (named(OFFLINE_DICT_TONGFAN)) {
        // This parser gives a list and not one model, so the flag set at the top is taken back.
        // isAnswer() reads these flags to decide what counts as found.
        answer->setIsDict(false);
        answer->setIsVector(true);
        answer->setDictionaryVector(offlineDictionaryTongFanFromRawExplanation(raw, info, word));
    }
    // Every other name (the Chinese-Chinese and wiki dictionaries among them) has no
    // parser: its answer carries no model.
    return answer;
}

// The capital index is asked in lower case and its entry lists the real spellings. From
// "china\n#China,CHINA\nx" the first line is cut off, the line break in the rest is at 12, and
// mid(1, 11) gives "China,CHINA", hence two spellings.
QStringList OfflineEngine::queryCapitalWord(const QString& word, DictionaryInfo& info) {
    if (info.capitalIndexList().isEmpty())
        return {};
    const QString raw = queryRawExplanation(word.toLower(), info, true);
    if (raw.isEmpty())
        return {};
    const int firstBreak = raw.indexOf(QLatin1Char('\n'));
    const QString rest = firstBreak < 0 ? raw : raw.mid(firstBreak + 1);
    // The second line: a marker, then the spellings.
    const int lineEnd = rest.indexOf(QLatin1Char('\n'));
    // The lower bound of 0 matters when the second line is empty: lineEnd is then 0, and a length
    // of -1 would make mid() return everything up to the end of the entry.
    const QString line = lineEnd < 0 ? rest.mid(1) : rest.mid(1, qMax(lineEnd - 1, 0));
    return line.split(QLatin1Char(','));
}

// --- pronunciation packages ---

bool OfflineEngine::installPronounciationFrom(const QString& path, const QString& name) {
    const auto package = OfflinePronounciationReader::installPronounciationFrom(path, name);
    if (!package)
        return false;
    m_pronounciations.append(package);
    return true;
}

bool OfflineEngine::uninstallPronounciation(const QString& name) {
    for (int i = 0; i < m_pronounciations.size(); ++i) {
        if (m_pronounciations.at(i) && m_pronounciations.at(i)->dictName() == name) {
            // This drops the engine's reference only. The file closes when the last holder of the
            // record lets go of it.
            m_pronounciations.removeAt(i);
            return true;
        }
    }
    return false;
}

OfflineDictionaryVector OfflineEngine::queryPronounciationOffline(const QString& word) {
    OfflineDictionaryVector results;
    const auto packages = m_pronounciations;
    for (const auto& package : packages) {
        if (const auto result = queryPronounciationOffline(word, package))
            results.append(result);
    }
    return results;
}

QSharedPointer<OfflineDictionary> OfflineEngine::queryPronounciationOffline(
    const QString& word, const QSharedPointer<OfflineDictionaryPronounciationInfo>& package) {
    return OfflinePronounciationReader::queryPronounciationOffline(word, package);
}

QMap<QString, unsigned int>
OfflineEngine::queryWordListOffset(const QString& word,
                                   const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                                   unsigned int count, unsigned int level, unsigned int depth) {
    return OfflinePronounciationReader::queryWordListOffset(word, package, count, level, depth);
}

QMap<QString, unsigned int>
OfflineEngine::queryPronounciationOffset(const QString& word,
                                         const QSharedPointer<OfflineDictionaryPronounciationInfo>& package,
                                         unsigned int count) {
    return OfflinePronounciationReader::queryPronounciationOffset(word, package, count);
}

QString
OfflineEngine::readToEndOfStringFromDict(const QSharedPointer<OfflineDictionaryPronounciationInfo>& package) {
    return OfflinePronounciationReader::readToEndOfStringFromDict(package);
}

// Each query opens the Oxford/Collins database and closes it again before it returns.
QSharedPointer<Dictionary> OfflineEngine::queryOxfordOffline(const QString& word) {
    OxfordDataModel database;
    return database.fecthOxfordByWord(word);
}

QSharedPointer<Dictionary> OfflineEngine::queryCollinsOffline(const QString& word) {
    OxfordDataModel database;
    return database.fecthCollinsByWord(word);
}

// One opening of the file for both: opening it and reading its schema cost more than the two reads.
QPair<QSharedPointer<Dictionary>, QSharedPointer<Dictionary>>
OfflineEngine::queryOxfordAndCollinsOffline(const QString& word) {
    OxfordDataModel database;
    // A braced list is evaluated from left to right, so the Oxford read is done before the Collins
    // read starts on the same object.
    return {database.fecthOxfordByWord(word), database.fecthCollinsByWord(word)};
}

QString OfflineEngine::attributeNameFromCompressedAttribute(const QString& code) {
    return OfflineEntryParser::attributeName(code);
}
