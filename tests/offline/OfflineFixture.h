#pragma once

#include "offline/DictionaryInfo.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class OfflineEngine;

// Dictionaries written by our writer for the offline engine's tests, and the engine's
// installed list put back between cases.
namespace OfflineFixture {
using Entries = QList<QPair<QString, QString>>;

OfflineEngine* engine();
// Writes the entries into `folder`; fails the running test on a writer error.
void writeDictionary(const QString& folder, const QString& info, const Entries& entries, int blockWords = 64);
// Installs the folder: the dictionary it added, or null when it added none.
QSharedPointer<DictionaryInfo> install(const QString& folder);
// Uninstalls every dictionary, then installs the folders again in their order.
void reinstall(const QStringList& folders);
} // namespace OfflineFixture
