/*
 * Reads or replaces a file in one go, closing it on return.
 */
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QtTest>

namespace TestFiles {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    // A failed check returns here, so nothing is written to an unopened file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

} // namespace TestFiles
