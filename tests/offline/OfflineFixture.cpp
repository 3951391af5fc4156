/*
 * Gives the offline tests one way to write, install and restore dictionaries, all through the
 * shared engine. Since that engine outlives a single case, a case that changes the installed list
 * needs reinstall() afterwards.
 */
#include "tests/offline/OfflineFixture.h"

#include "offline/OfflineEngine.h"
#include "tools/writers/DictionaryWriter.h"

#include <QtTest>

OfflineEngine* OfflineFixture::engine() {
    return OfflineEngine::getSharedOfflineEngine();
}

void OfflineFixture::writeDictionary(const QString& folder, const QString& info, const Entries& entries,
                                     int blockWords) {
    DictionaryWriter writer(info);
    writer.setMaxBlockWords(blockWords);
    for (const auto& entry : entries)
        QVERIFY2(writer.addEntry(entry.first, entry.second), qPrintable(writer.errorString()));
    QVERIFY2(writer.write(folder), qPrintable(writer.errorString()));
}

QSharedPointer<DictionaryInfo> OfflineFixture::install(const QString& folder) {
    // The list's length decides, not the engine's return value: a folder without index.lix is
    // listed although its installation reports false.
    const int before = engine()->installedDictionaries().size();
    engine()->installDictionaryFrom(folder);
    const auto installed = engine()->installedDictionaries();
    return installed.size() > before ? installed.last() : QSharedPointer<DictionaryInfo>();
}

void OfflineFixture::reinstall(const QStringList& folders) {
    // The list is read anew on each round because every removal shortens it; the loop ends when it
    // is empty.
    while (!engine()->installedDictionaries().isEmpty())
        engine()->uninstallDictionary(engine()->installedDictionaries().first()->dictName());
    for (const QString& folder : folders)
        engine()->installDictionaryFrom(folder);
}
