#include "foundation/LeftoverFiles.h"

#include "foundation/LogCategories.h"
#include "foundation/ReplacingFile.h"
#include "foundation/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThreadPool>

namespace {
// Set before main: a temporary file of ours changed before it belongs to an earlier run;
// a newer one may be another running instance's, still being written.
const QDateTime kProcessStart = QDateTime::currentDateTimeUtc();

void addNames(QMap<QString, QStringList>& byFolder, const QString& folder, const QString& names) {
    byFolder[QDir::cleanPath(folder)].append(names);
}
} // namespace

QList<LeftoverFiles::Folder> LeftoverFiles::folders() {
    const Utilities* utilities = Utilities::getSharedUtilities();
    const QString cache = utilities->getCacheDir();
    // Without the XDG variables the settings and the history share one folder.
    QMap<QString, QStringList> byFolder;
    addNames(byFolder, utilities->getConfigDir(), QStringLiteral("config\\.json"));
    addNames(byFolder, utilities->getDataDir(), QStringLiteral("queryhistory\\.txt"));
    addNames(byFolder, cache + QStringLiteral("/voice"),
             QStringLiteral("[0-9a-f]{10}-.+|tts-[0-9a-f]{32}\\.wav"));
    addNames(byFolder, cache + QStringLiteral("/temp"),
             QStringLiteral("lexorin_pronounciation_(en|am)_[0-9a-f]{32}\\.(amr|wav)"));
    QList<Folder> list;
    for (auto it = byFolder.constBegin(); it != byFolder.constEnd(); ++it) {
        const QString pattern =
            QStringLiteral("^(%1)%2$")
                .arg(it.value().join(QLatin1Char('|')), ReplacingFile::temporarySuffixPattern());
        list.append({it.key(), QRegularExpression(pattern)});
    }
    return list;
}

int LeftoverFiles::removeIn(const Folder& folder, const QDateTime& before) {
    int removed = 0;
    const QDir dir(folder.path, QString(), QDir::NoSort, QDir::Files | QDir::NoSymLinks);
    for (const QString& name : dir.entryList()) {
        const QString path = dir.filePath(name);
        if (folder.names.match(name).hasMatch() && QFileInfo(path).lastModified() < before &&
            QFile::remove(path))
            ++removed;
    }
    return removed;
}

void LeftoverFiles::removeAtStart() {
    // The toolbox is made here, on the caller's thread; its folder functions may then run on
    // the worker, so that nothing of the listing stays on the way to the first window.
    Utilities::getSharedUtilities();
    QThreadPool::globalInstance()->start([] {
        int removed = 0;
        for (const Folder& folder : folders())
            removed += removeIn(folder, kProcessStart);
        if (removed > 0)
            qCDebug(lcStorage) << "removed temporary files left by an earlier run:" << removed;
    });
}
