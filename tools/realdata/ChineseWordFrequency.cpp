/*
 * Loads a word list into a hash of counts in one pass. A file that cannot be opened or is too
 * large fails before the hash is touched, while a bad line costs only itself.
 */
#include "tools/realdata/ChineseWordFrequency.h"

#include <QFile>
#include <QStringList>

namespace {
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxCount = Q_INT64_C(1000000000000);
} // namespace

bool ChineseWordFrequency::read(const QString& path, SkipCounts& skips) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        m_error =
            QStringLiteral("cannot read %1 (missing, or larger than %2 bytes)").arg(path).arg(kMaxFileBytes);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        // Any other number of fields leaves `ok` false, so the test below catches it together with
        // an unparsable count.
        const qint64 count = fields.size() == 3 ? fields.at(1).toLongLong(&ok) : 0;
        if (!ok || count < 0 || count > kMaxCount) {
            skips.add(QStringLiteral("jieba malformed lines"));
            continue;
        }
        // Adds rather than assigns: a word listed twice, with 5 and 7, ends at 12.
        m_counts[fields.at(0)] += count;
    }
    return true;
}
