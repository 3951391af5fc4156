// The history file as it may be found: loading it twice gives the same entries, never
// more than kept; deleting a word it does not hold loses nothing, and a new entry is
// added after the others.
#include "foundation/QueryHistoryDatabase.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString listed(const QList<QueryHistoryItem>& items) {
    QString text;
    for (const QueryHistoryItem& item : items)
        text += item.word + QLatin1Char('|') + item.meaning + QLatin1Char('\n');
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    QueryHistoryDatabase history;
    QDir().mkpath(QFileInfo(history.filePath()).path());
    FuzzSupport::writeFile(history.filePath(),
                           QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    const QList<QueryHistoryItem> before = history.loadQueryHistory();
    FUZZ_CHECK(before.size() <= QueryHistoryDatabase::kMaxItems, QString::number(before.size()));
    FUZZ_CHECK(history.loadQueryHistory() == before, listed(before));

    const QString absent = QStringLiteral("no such word \u00e9");
    bool holds = false;
    for (const QueryHistoryItem& item : before)
        holds = holds || item.word == absent;
    if (!holds) {
        history.deleteQueryHistory(absent, QString());
        FUZZ_CHECK(history.loadQueryHistory() == before, listed(history.loadQueryHistory()));
    }

    history.insertInToDataBase(QStringLiteral("fuzz"), QStringLiteral("n. a meaning"));
    QList<QueryHistoryItem> expected = before;
    expected.append(QueryHistoryItem(QStringLiteral("fuzz"), QStringLiteral("n. a meaning")));
    while (expected.size() > QueryHistoryDatabase::kMaxItems)
        expected.removeFirst();
    FUZZ_CHECK(history.loadQueryHistory() == expected, listed(history.loadQueryHistory()));
    return 0;
}
