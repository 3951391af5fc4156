#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for fixtures and checks.
namespace TestFiles {
// The file's bytes; empty when it does not open.
QByteArray readFile(const QString& path);
// Replaces the file's content; fails the running test when that does not work.
void writeFile(const QString& path, const QByteArray& data);
} // namespace TestFiles
