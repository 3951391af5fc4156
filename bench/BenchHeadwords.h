#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// Every headword of a dictionary folder, read from its numbered block lists, for the
// benchmarks that measure an installed dictionary instead of a generated one.
inline QStringList headwordsIn(const QString& folder) {
    QStringList words;
    for (int block = 0;; ++block) {
        QFile file(QStringLiteral("%1/%2.lix").arg(folder).arg(block));
        if (!file.open(QIODevice::ReadOnly))
            return words;
        words += QString::fromUtf8(file.readAll()).split(QLatin1Char(','));
    }
}
