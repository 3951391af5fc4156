#include "offline/OfflineEngine.h"

#include "foundation/FileAccess.h"
#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineBlockStore.h"
#include "offline/OfflineDictionaryCacheThread.h"
#include "offline/OfflineEngineIndexCache.h"
#include "offline/OfflinePronounciationReader.h"
#include "offline/OfflineUtilities.h"
#include "offline/OxfordDataModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QVarLengthArray>
#include <cstring>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

const QString OFFLINE_CAPITAL_FOLDER = QStringLiteral("capword");
const QString OFFLINE_INFO_FILE = QStringLiteral("info.txt");
const QString OFFLINE_INDEX_FILE = QStringLiteral("index.lix");
const QString OFFLINE_DICT_EC = QStringLiteral("英汉词典");
const QString OFFLINE_DICT_CE = QStringLiteral("汉英词典");
const QString OFFLINE_DICT_CE_SENTENCES = QStringLiteral("汉英例句");
const QString OFFLINE_DICT_EC_SENTENCES = QStringLiteral("英汉例句");
const QString OFFLINE_DICT_EC_FULL = QStringLiteral("英汉词典增强版");
const QString OFFLINE_DICT_CE_FULL = QStringLiteral("汉英词典增强版");
const QString OFFLINE_DICT_PHRASES = QStringLiteral("词组词典");
const QString OFFLINE_DICT_EE = QStringLiteral("英英词典");
const QString OFFLINE_DICT_WIKI = QStringLiteral("维基词典");
const QString OFFLINE_DICT_STEMS = QStringLiteral("词根词典");
const QString OFFLINE_DICT_TONGFAN = QStringLiteral("同反义词");
const QString OFFLINE_DICT_CC = QStringLiteral("汉汉词典");

namespace {
QString filePath(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

QString decodeWithCodec(const char* name, const QByteArray& bytes) {
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec->toUnicode(bytes) : QString();
}

// Text as a UTF-8 text stream reads it: a byte-order mark chooses the encoding and is
// not part of the text; invalid bytes become U+FFFD, and a NUL byte is a character like
// any other instead of the end of the text.
QString decodeText(const QByteArray& bytes) {
    static const QByteArray utf32le("\xFF\xFE\x00\x00", 4);
    static const QByteArray utf32be("\x00\x00\xFE\xFF", 4);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith(utf32le))
        return decodeWithCodec("UTF-32LE", bytes.mid(4));
    if (bytes.startsWith(utf32be))
        return decodeWithCodec("UTF-32BE", bytes.mid(4));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWithCodec("UTF-16LE", bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWithCodec("UTF-16BE", bytes.mid(2));
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// Dictionary files are plain files: a named pipe would hold the reader until some
// writer opened it, and a device gives bytes without end.
bool readDictionaryFile(const QString& path, QByteArray& bytes) {
    return FileAccess::readPlainFile(path, OfflineEngine::kMaxFileSize, bytes);
}

bool isBaseDictionary(const QString& name) {
    return name == OFFLINE_DICT_EC || name == OFFLINE_DICT_CE || name == OFFLINE_DICT_CE_FULL ||
           name == OFFLINE_DICT_EC_FULL;
}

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
    return OfflineBlockIndex::splitWordList(OfflineEngine::stringWithContentsOfFile(path));
}

// A 16-bit offset of the table; the bytes that are there when the table is short.
qint64 offsetAt(const QByteArray& table, qint64 bytePosition) {
    if (bytePosition >= table.size())
        return 0;
    return OfflineUtilities::swapIntLittleToHost(table.mid(static_cast<int>(bytePosition), 2));
}

// The entry from code unit start / 2 of the text, length / 2 code units long when bounded,
// else to the end of the text.
QString entryOfText(const QString& text, qint64 start, bool bounded, qint64 length) {
    if (bounded && start + length > 2 * static_cast<qint64>(text.size()) + 2)
        return QString();
    const qint64 from = start / 2;
    const qint64 rest = qMax<qint64>(text.size() - from, 0);
    const qint64 entryLength = bounded ? qMin(length / 2, rest) : rest;
    if (entryLength > OfflineEngine::kMaxEntryLength)
        return QString();
    return text.mid(static_cast<int>(from), static_cast<int>(entryLength));
}

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// In plain UTF-8 text (one code unit per byte that starts a character): the byte at which
// code unit `target` starts, counting on from `position`, which starts unit `units`.
// -1 when the text ends first; `units` then holds the text's length in code units.
qint64 byteOfUnit(const char* data, qint64 size, qint64 position, qint64& units, qint64 target) {
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    while (position + 8 <= size) {
        quint64 word = 0;
        std::memcpy(&word, data + position, 8);
        const qint64 starts = 8 - __builtin_popcountll(word & ~(word << 1) & kHighBits);
        if (units + starts > target)
            break;
        units += starts;
        position += 8;
    }
    for (; position < size; ++position) {
        if (continuationByte(data[position]))
            continue;
        if (units == target)
            return position;
        ++units;
    }
    return units == target ? size : -1;
}

// byteOfUnit from the nearest mark before `target` when that is further on. `read` is
// lowered to the first byte the count reads.
qint64 byteOfUnitFrom(const char* data, qint64 size, const OfflineMappedFile& text, qint64 position,
                      qint64& units, qint64 target, qint64& read) {
    const quint32* marks = text.unitMarks();
    const qint64 mark = qMin<qint64>(target / OfflineMappedFile::kUnitStep, text.unitMarkCount() - 1);
    if (mark >= 0 && mark * OfflineMappedFile::kUnitStep > units && marks[int(mark)] <= size) {
        position = marks[int(mark)];
        units = mark * OfflineMappedFile::kUnitStep;
    }
    read = qMin(read, position);
    return byteOfUnit(data, size, position, units, target);
}

// entryOfText on plain UTF-8 bytes, counted without decoding them: the entry is bytes
// [first, last), or first is -1 when there is none. The bytes read lie in [readFrom, readTo).
void locatePlainEntry(const char* data, qint64 size, const OfflineMappedFile& text, qint64 start,
                      bool bounded, qint64 length, qint64& first, qint64& last, qint64& readFrom,
                      qint64& readTo) {
    const qint64 from = start / 2;
    qint64 units = 0;
    first = -1;
    readFrom = size;
    readTo = size;
    const qint64 begin = byteOfUnitFrom(data, size, text, 0, units, from, readFrom);
    if (begin < 0)
        return;
    const qint64 target = bounded ? from + length / 2 : std::numeric_limits<qint64>::max();
    qint64 end = byteOfUnitFrom(data, size, text, begin, units, target, readFrom);
    if (end < 0) {
        // The text ends first: `units` is its length.
        if (bounded && start + length > 2 * units + 2)
            return;
        end = size;
    }
    // The count reads up to 8 bytes at a time.
    readTo = qMin(end + 8, size);
    if (units - from > OfflineEngine::kMaxEntryLength)
        return;
    first = begin;
    last = end;
}

// The entry in a mapped plain text; none when the file lost the bytes while they were read.
QString entryOfPlainText(OfflineEngine& engine, const OfflineMappedFile& textFile, const QByteArray& bytes,
                         qint64 start, bool bounded, qint64 length) {
    const int skip = textFile.textStart();
    const char* const data = bytes.constData() + skip;
    const qint64 size = bytes.size() - skip;
    qint64 first = -1;
    qint64 last = 0;
    qint64 readFrom = 0;
    qint64 readTo = size;
    auto locate = [&] {
        locatePlainEntry(data, size, textFile, start, bounded, length, first, last, readFrom, readTo);
    };
    QVarLengthArray<char, 4096> entry;
    bool found = OfflineMappedFile::readSafely(locate) && first >= 0;
    if (found) {
        entry.resize(int(last - first));
        char* const to = entry.data();
        auto copy = [&] { std::memcpy(to, data + first, size_t(last - first)); };
        found = OfflineMappedFile::readSafely(copy);
    }
    engine.releaseAfterLookup(textFile, skip + readFrom, skip + readTo);
    return found ? QString::fromUtf8(entry.constData(), entry.size()) : QString();
}

// The entry of the word at `position` of a block: its start and the next word's start
// in the offset table, counted in UTF-16 bytes of the block's text. Base dictionaries'
// files come from the held block files; the pages of a mapped text that the entry's
// reading touched are given back at once.
QString entryOfBlock(OfflineEngine& engine, const QString& folder, int block, qint64 position) {
    const OfflineMappedFile offsetsFile = engine.heldFile(folder, block, OfflineBlockStore::Offsets);
    const QByteArray offsets =
        offsetsFile.isHeld()
            ? offsetsFile.bytes()
            : OfflineEngine::readByteArray(OfflineBlockIndex::blockFilePath(folder, block, ".idx"));
    if (offsets.isEmpty())
        return QString();
    const qint64 start = offsetAt(offsets, 2 * position);
    const bool bounded = 2 * position + 2 < offsets.size();
    const qint64 length = bounded ? offsetAt(offsets, 2 * position + 2) - start : 0;
    if (bounded && length < 1)
        return QString();

    const QString textPath = OfflineBlockIndex::blockFilePath(folder, block, ".dix");
    const OfflineMappedFile textFile = engine.heldFile(folder, block, OfflineBlockStore::Text, textPath);
    if (!textFile.isHeld()) {
        if (!QFileInfo::exists(textPath))
            return QString();
        return entryOfText(OfflineEngine::stringWithContentsOfFile(textPath), start, bounded, length);
    }
    // The file must still stand there, even though its bytes are held.
    bool exists = false;
    const QByteArray bytes = textFile.view(QFile::encodeName(textPath).constData(), &exists);
    if (!exists)
        return QString();
    // A text cut while mapped may end inside a character: read as a text reader would.
    if (!textFile.isPlainText() || bytes.size() != textFile.mappedSize()) {
        const QByteArray copied = OfflineMappedFile::copySafely(bytes);
        engine.releaseAfterLookup(textFile, 0, bytes.size());
        return entryOfText(OfflineEngine::textFromBytes(copied), start, bounded, length);
    }
    return entryOfPlainText(engine, textFile, bytes, start, bounded, length);
}
} // namespace

// Owned here; dies at exit, after QApplication, waiting for its cache thread to end.
OfflineEngine* OfflineEngine::getSharedOfflineEngine() {
    static const QSharedPointer<OfflineEngine> shared(new OfflineEngine);
    return shared.data();
}

OfflineEngine::OfflineEngine()
    : m_basicFolderPrefix(OfflineUtilities::getSharedUtilities()->getDictBasicPath() + QLatin1Char('/')),
      m_cacheThread(
          new OfflineDictionaryCacheThread(OfflineUtilities::getSharedUtilities()->getDictBasicPath())) {
    // Connected before the thread starts, so its announcement cannot be missed.
    connect(m_cacheThread.get(), &OfflineDictionaryCacheThread::cacheFinish, this,
            &OfflineEngine::on_cache_finish);
    m_cacheThread->start();
    loadDictionaryFromMainBundle();
}

OfflineEngine::~OfflineEngine() {
    releaseRead();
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
    m_dictionaries.append(info);

    const QStringList index = readIndexList(filePath(path, OFFLINE_INDEX_FILE));
    if (index.isEmpty())
        return false;
    info->setIndexList(index);

    const QString capitalIndex = filePath(info->capitalIndexPath(), OFFLINE_INDEX_FILE);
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
    if (fields.size() != 5 && fields.size() != 6)
        return {};
    QSharedPointer<DictionaryInfo> info(new DictionaryInfo());
    info->setDictName(fields.at(0));
    info->setVersionName(fields.at(1));
    info->setVersionCode(fields.at(2).toInt());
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
            m_dictionaries.removeAt(i);
            return true;
        }
    }
    return false;
}

bool OfflineEngine::loadDictionaryFromMainBundle() {
    const QString basic = OfflineUtilities::getSharedUtilities()->getDictBasicPath();
    if (!QFileInfo::exists(basic))
        QDir().mkdir(basic);
    installDictionaryFrom(filePath(basic, QStringLiteral("ec")));
    installDictionaryFrom(filePath(basic, QStringLiteral("ce")));
    return true;
}

// --- reading files ---

QString OfflineEngine::stringWithContentsOfFile(const QString& path) {
    QByteArray bytes;
    if (!readDictionaryFile(path, bytes))
        return QString();
    return textFromBytes(bytes);
}

QString OfflineEngine::textFromBytes(const QByteArray& bytes) {
    QString text = decodeText(bytes);
    // Line ends are single line feeds; offsets count the text without carriage returns.
    if (text.contains(QLatin1Char('\r')))
        text.remove(QLatin1Char('\r'));
    return text;
}

QByteArray OfflineEngine::readByteArray(const QString& path) {
    QByteArray bytes;
    readDictionaryFile(path, bytes);
    return bytes;
}

// --- lookup ---

QString OfflineEngine::queryRawExplanation(const QString& word, DictionaryInfo& info, bool capital) {
    const QStringList index = capital ? info.capitalIndexList() : info.indexList();
    const QString folder = capital ? info.capitalIndexPath() : info.dictionaryPath();
    const bool sorted = capital ? info.capitalIndexSorted() : info.indexSorted();
    // A word before the first block, or an empty index, has no block.
    const int block = OfflineBlockIndex::blockOfWord(index, sorted, word);
    if (block < 0)
        return QString();

    const qint64 position = positionInBlock(folder, block, word);
    if (position < 0)
        return QString();

    return entryOfBlock(*this, folder, block, position);
}

// A word's place in a block: searched in the held list, else in the list
// lookupBlockWords gives.
qint64 OfflineEngine::positionInBlock(const QString& folder, int block, const QString& word) {
    const OfflineMappedFile list = heldFile(folder, block, OfflineBlockStore::List);
    if (list.isHeld())
        return OfflineBlockIndex::positionOfWord(list, word);
    return OfflineBlockIndex::positionOfWord(
        lookupBlockWords(OfflineBlockIndex::blockFilePath(folder, block, ".lix")), word);
}

// A block's headwords from the index cache, else read from disk and kept in the index
// cache. Very long lists are read each time, so the index cache stays small whatever
// the files hold.
QStringList OfflineEngine::lookupBlockWords(const QString& path) {
    OfflineEngineIndexCache* cache = OfflineEngineIndexCache::getSharedCache();
    QStringList words = cache->cachedObjectForKey(path);
    if (!words.isEmpty())
        return words;
    const QString text = stringWithContentsOfFile(path);
    words = OfflineBlockIndex::splitWordList(text);
    if (!words.isEmpty() && text.size() <= kMaxIndexCachedListLength)
        cache->cacheObject(words, path);
    return words;
}

namespace {
// A held file of the given kind, by its path.
OfflineMappedFile cachedFile(const OfflineBlockStore* store, const QString& path,
                             OfflineBlockStore::Kind kind) {
    OfflineBlockStore::Kind held = OfflineBlockStore::List;
    if (!store || !OfflineBlockStore::kindOfName(path, held) || held != kind)
        return {};
    return store->find(path);
}
} // namespace

QStringList OfflineEngine::getLixContentFromCache(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::List);
    return file.isHeld() ? OfflineBlockIndex::wordListFromBytes(file.bytes()) : QStringList();
}

QByteArray OfflineEngine::getIdxContentFromCache(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::Offsets);
    return file.isHeld() ? QByteArray(file.bytes().constData(), int(file.mappedSize())) : QByteArray();
}

QString OfflineEngine::getDixContentFromCache(const QString& path) const {
    const OfflineMappedFile file = cachedFile(m_store.get(), path, OfflineBlockStore::Text);
    if (!file.isHeld())
        return QString();
    const QByteArray bytes = file.view(QFile::encodeName(path).constData());
    const QString text = textFromBytes(OfflineMappedFile::copySafely(bytes));
    file.release(0, bytes.size());
    return text;
}

void OfflineEngine::on_cache_finish() {
    if (m_cacheThread)
        takeCache(*m_cacheThread);
}

void OfflineEngine::takeCache(const OfflineDictionaryCacheThread& reader) {
    if (!reader.hasFinishedReading())
        return;
    releaseRead();
    reader.InitMappedCache(m_store);
    m_handedOver = true;
    m_heldBeforeHandOver.reset();
#ifdef __GLIBC__
    // The reading threads allocated and freed much, each in a heap of its own: give their
    // free pages back now that they are done.
    malloc_trim(0);
#endif
}

// Lookups come in bursts (a word in every dictionary, its spellings, the completions
// typed before it): the pages they read are given back once the burst is over, when
// the event loop runs again, or when many are waiting.
void OfflineEngine::releaseAfterLookup(const OfflineMappedFile& file, qint64 from, qint64 to) {
    if (!file.isMapped())
        return;
    if (m_readPages.size() >= kMaxReadRanges)
        releaseRead();
    m_readPages.push_back({file, from, to});
    if (m_readPages.size() == 1)
        QMetaObject::invokeMethod(this, &OfflineEngine::releaseRead, Qt::QueuedConnection);
}

void OfflineEngine::releaseRead() {
    for (const ReadRange& range : m_readPages)
        range.file.release(range.from, range.to);
    m_readPages.clear();
}

OfflineMappedFile OfflineEngine::heldFile(const QString& folder, int block, int kind, const QString& path) {
    const auto which = OfflineBlockStore::Kind(kind);
    if (m_handedOver)
        return m_store ? m_store->find(folder, block, which) : OfflineMappedFile();
    const int basic = m_basicFolderPrefix.size() - 1;
    if (!folder.startsWith(QStringRef(&m_basicFolderPrefix, 0, basic)) ||
        (folder.size() > basic && folder.at(basic) != QLatin1Char('/')))
        return {};
    if (!m_heldBeforeHandOver)
        m_heldBeforeHandOver.reset(new OfflineBlockStore);
    const OfflineMappedFile file =
        path.isNull() ? m_heldBeforeHandOver->find(folder, block, which) : m_heldBeforeHandOver->find(path);
    if (file.isHeld() || m_heldBeforeHandOver->fileCount() >= kMaxHeldBeforeHandOver)
        return file;
    const QString name = QString::number(block) + QLatin1String(OfflineBlockStore::suffixOf(which));
    return OfflineDictionaryCacheThread::holdBlockFile(*m_heldBeforeHandOver, folder, name, 0);
}

OfflineDictionaryVector OfflineEngine::queryOffline(const QString& word, OfflineDictType type) {
    OfflineDictionaryVector results;
    if (word.isEmpty())
        return results;
    const QList<QSharedPointer<DictionaryInfo>> dictionaries = m_dictionaries;
    for (const QSharedPointer<DictionaryInfo>& info : dictionaries) {
        if (!typeAsks(type, info->dictName()))
            continue;
        for (const QString& spelling : spellingsToAsk(word, *info)) {
            const QSharedPointer<OfflineDictionary> answer = queryOffline(spelling, *info);
            if (answer && isAnswer(*answer))
                results.append(answer);
        }
    }
    if (type == OfflineDictBaseAndPronounciation || type == OfflineDictAll)
        results += queryPronounciationOffline(word);
    return results;
}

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
        answer->setIsDict(false);
        answer->setIsVector(true);
        answer->setDictionaryVector(offlineDictionaryTongFanFromRawExplanation(raw, info, word));
    }
    // Every other name (the Chinese-Chinese and wiki dictionaries among them) has no
    // parser: its answer carries no model.
    return answer;
}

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

// Each query opens the Oxford/Collins database and closes it again before it returns.
QSharedPointer<Dictionary> OfflineEngine::queryOxfordOffline(const QString& word) {
    OxfordDataModel database;
    return database.fecthOxfordByWord(word);
}

QSharedPointer<Dictionary> OfflineEngine::queryCollinsOffline(const QString& word) {
    OxfordDataModel database;
    return database.fecthCollinsByWord(word);
}

QString OfflineEngine::attributeNameFromCompressedAttribute(const QString& code) {
    return OfflineEntryParser::attributeName(code);
}
