#include "foundation/QueryHistoryDatabase.h"

#include "foundation/FileAccess.h"
#include "foundation/LogCategories.h"
#include "foundation/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>
#include <QTextCodec>

const QString QUERY_HISTORY_TABLE_NAME = QStringLiteral("queryhistorydata");
const QString QUERY_HISTORY_TABLE_VERSION = QStringLiteral("2015.03.27");

namespace {
// Longer lines are no entries of ours; they are read past and dropped.
constexpr int kMaxLineBytes = 64 * 1024;

void useUtf8Locale() {
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

// The next line without its line end, or false at the end of the file. A line over the cap
// comes back empty, so that it counts as no entry.
bool readLine(QFile& file, QByteArray& line) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    char chunk[4096];
    for (;;) {
        const qint64 n = file.readLine(chunk, sizeof chunk);
        if (n <= 0)
            break;
        any = true;
        const bool ended = chunk[n - 1] == '\n';
        if (!tooLong) {
            line.append(chunk, static_cast<int>(ended ? n - 1 : n));
            if (line.size() > kMaxLineBytes) {
                tooLong = true;
                line.clear();
            }
        }
        if (ended)
            break;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    // A carriage return within a line is written as a blank, so it reads as one too.
    line.replace('\r', ' ');
    return any;
}

// An entry from a line of valid UTF-8 without NUL that holds "|".
bool parseLine(const QByteArray& line, QueryHistoryItem& item) {
    if (line.isEmpty() || line.contains('\0'))
        return false;
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(line.constData(), line.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    const int bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return false;
    item.word = text.left(bar);
    item.meaning = text.mid(bar + 1);
    return true;
}

// Characters that would end or break a line of the file.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar(0), QLatin1Char(' '));
    return line;
}
} // namespace

// Owned here; dies at exit, after QApplication (every change is already in the file).
QueryHistoryDatabase* QueryHistoryDatabase::getSharedDatabase() {
    static const QSharedPointer<QueryHistoryDatabase> shared(new QueryHistoryDatabase);
    return shared.data();
}

QueryHistoryDatabase::QueryHistoryDatabase()
    : m_path(QStringLiteral("%1/queryhistory.txt").arg(Utilities::getSharedUtilities()->getDataDir())) {
    addIndexColumn(QStringLiteral("index"));
    addColumn(QStringLiteral("word"), ColTypeText, QString(), false, false, false);
    addColumn(QStringLiteral("meaning"), ColTypeText, QString(), false, false, false);
    m_tableName = QUERY_HISTORY_TABLE_NAME;
    m_version = QUERY_HISTORY_TABLE_VERSION;
}

QueryHistoryDatabase::~QueryHistoryDatabase() {
    makeWaitingChange();
}

void QueryHistoryDatabase::moveToNewestSoon(const QString& word, const QString& meaning) {
    // A move of the same word still waiting is replaced: only the newest meaning is written.
    if (!m_changeWaiting || m_waiting.word != word)
        makeWaitingChange();
    m_waiting = QueryHistoryItem(word, meaning);
    m_changeWaiting = true;
    QMetaObject::invokeMethod(this, &QueryHistoryDatabase::makeWaitingChange, Qt::QueuedConnection);
}

void QueryHistoryDatabase::makeWaitingChange() {
    if (!m_changeWaiting)
        return;
    m_changeWaiting = false;
    moveToNewest(m_waiting.word, m_waiting.meaning);
}

bool QueryHistoryDatabase::openFile(QFile& file, bool append) {
    makeWaitingChange();
    file.setFileName(m_path);
    // Read as bytes: text mode drops a carriage return in some places of a line and
    // not in others, so one line would read differently by where it stands.
    const QIODevice::OpenMode mode =
        append ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text : QIODevice::ReadOnly;
    if (!file.open(mode))
        return false;
    useUtf8Locale();
    return true;
}

bool QueryHistoryDatabase::readNewest(const QString* skipWord, HistoryReading& reading) {
    reading = HistoryReading();
    QFile file;
    if (!openFile(file, false))
        return false;
    QByteArray line;
    QueryHistoryItem item;
    while (readLine(file, line)) {
        if (!parseLine(line, item))
            continue;
        ++reading.entries;
        reading.last = item;
        reading.lastSkipped = skipWord && item.word == *skipWord;
        if (reading.lastSkipped) {
            ++reading.skipped;
            continue;
        }
        reading.newest.append(item);
        if (reading.newest.size() > kMaxItems)
            reading.newest.removeFirst();
    }
    return true;
}

bool QueryHistoryDatabase::write(const QList<QueryHistoryItem>& items) {
    QByteArray data;
    for (const QueryHistoryItem& item : items)
        data += (item.word + QLatin1Char('|') + item.meaning + QLatin1Char('\n')).toUtf8();
    QDir().mkpath(QFileInfo(m_path).path());
    if (!FileAccess::writeAtomically(m_path, data))
        return false;
    qCDebug(lcStorage, "history file replaced");
    useUtf8Locale();
    return true;
}

void QueryHistoryDatabase::change(const QString* removed, const QueryHistoryItem* added) {
    HistoryReading reading;
    if (!readNewest(removed, reading)) {
        // A file that is there but cannot be read is left alone rather than overwritten.
        if (!added || QFileInfo::exists(m_path))
            return;
    } else if (reading.entries <= kMaxItems) {
        if (!added && reading.skipped == 0)
            return;
        // The word is already the newest entry, alone and with this meaning: the file
        // would be written as it is.
        if (added && reading.skipped == 1 && reading.lastSkipped && reading.last == *added)
            return;
    }
    if (added)
        reading.newest.append(*added);
    write(reading.newest);
}

bool QueryHistoryDatabase::insertInToDataBase(const QString& word, const QString& meaning) {
    makeWaitingChange();
    // "|" ends the word in the file: such a word would read back as another one.
    if (word.contains(QLatin1Char('|')))
        return true;
    const QueryHistoryItem item(oneLine(word), oneLine(meaning));
    change(nullptr, &item);
    return true;
}

QList<QueryHistoryItem> QueryHistoryDatabase::loadQueryHistory() {
    makeWaitingChange();
    HistoryReading reading;
    readNewest(nullptr, reading);
    return reading.newest;
}

bool QueryHistoryDatabase::deleteQueryHistory(const QString& word, const QString& meaning) {
    makeWaitingChange();
    Q_UNUSED(meaning)
    // The word as it was written: a word with a line break is stored on one line.
    const QString stored = oneLine(word);
    change(&stored, nullptr);
    return true;
}

bool QueryHistoryDatabase::moveToNewest(const QString& word, const QString& meaning) {
    makeWaitingChange();
    const QString stored = oneLine(word);
    const QueryHistoryItem item(stored, oneLine(meaning));
    change(&stored, word.contains(QLatin1Char('|')) ? nullptr : &item);
    return true;
}

bool QueryHistoryDatabase::deleteALLHistory() {
    makeWaitingChange();
    write(QList<QueryHistoryItem>());
    return true;
}
