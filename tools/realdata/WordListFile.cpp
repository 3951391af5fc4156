/*
 * Splits a UTF-8 text of at most 1 MiB at line ends and tabs, keeping just the lines with the
 * exact number of fields asked for.
 */
#include "tools/realdata/WordListFile.h"

#include <QFile>

namespace {
constexpr qint64 kMaxListBytes = 1024 * 1024;
} // namespace

bool WordListFile::read(const QString& path, int fields, QList<QStringList>& lines, QString& error) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListBytes) {
        error = QStringLiteral("cannot read the word list %1").arg(path);
        return false;
    }
    for (const QString& line : QString::fromUtf8(file.read(kMaxListBytes)).split(QLatin1Char('\n'))) {
        QStringList parts = line.split(QLatin1Char('\t'));
        // Empty fields count: a word followed by two tabs has three fields, and passes when three
        // are asked for.
        if (line.startsWith(QLatin1Char('#')) || parts.size() != fields || parts.at(0).trimmed().isEmpty())
            continue;
        parts[0] = parts.at(0).trimmed();
        lines.append(parts);
    }
    if (lines.isEmpty())
        error = QStringLiteral("the word list %1 holds no word").arg(path);
    return !lines.isEmpty();
}
