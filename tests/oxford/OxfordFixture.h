#pragma once

#include <QByteArray>
#include <QString>

// The tests' own Oxford/Collins database: a few good entries, and one row per way a stored
// entry can be broken, each under a word of its own.
namespace OxfordFixture {
// The source JSON of the good entries; empty for a word without one.
QByteArray oxfordEntry(const QString& word);
QByteArray collinsEntry(const QString& word);
// The cap the reader puts on a stored row.
qint64 cap();
// Writes the database; false, with the writer's error, when that failed.
bool write(const QString& path, QString* error);
} // namespace OxfordFixture
