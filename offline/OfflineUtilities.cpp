/*
 * Locates the offline data folder and the files in it, and offers helpers without state that
 * decode little-endian numbers, split entry text into terminated records and delete folder trees.
 * The path getters build on getOfflineDictPath, so a path set through setResourcesPath moves the
 * base dictionaries and the Oxford database together.
 */
#include "offline/OfflineUtilities.h"

#include "foundation/Utilities.h"

#include <QDir>
#include <QFileInfo>

QString OfflineUtilities::s_resourcesPath;

// Owned here, never deleted: a QObject with nothing to release, kept out of the teardown after
// QApplication.
OfflineUtilities* OfflineUtilities::getSharedUtilities() {
    static OfflineUtilities* const shared = new OfflineUtilities();
    return shared;
}

void OfflineUtilities::setResourcesPath(const QString& path) {
    s_resourcesPath = path;
}

QString OfflineUtilities::getOfflineDictPath() const {
    if (!s_resourcesPath.isEmpty())
        return s_resourcesPath;
    return Utilities::getSharedUtilities()->getApplicationPath() + QStringLiteral("/resources");
}

QString OfflineUtilities::getDictBasicPath() const {
    return getOfflineDictPath() + QStringLiteral("/dictBasicInfo");
}

QString OfflineUtilities::getOxfordOfflineDictPath() const {
    return getOfflineDictPath() + QStringLiteral("/oxford2.db");
}

// Runs from the last used byte down to the first, so byte 0 ends up lowest: 01 02 gives 0x0201, or
// 513. An empty array gives 0, and the cast keeps bytes above 0x7F from being sign-extended.
unsigned int OfflineUtilities::swapIntLittleToHost(const QByteArray& bytes) {
    unsigned int value = 0;
    const int count = qMin(bytes.size(), 4);
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(i));
    return value;
}

QStringList OfflineUtilities::componentsSeparatedByString(const QString& text, const QString& separator,
                                                          const QString& terminator) {
    QString marker;
    // With separator "$#" and terminator "$" the marker is "#". Splitting "#a$#b$" then gives "#a"
    // and "b$", which end as "a$" and "b$".
    const int terminatorAt = separator.indexOf(terminator);
    if (terminatorAt >= 0)
        marker = separator.mid(terminatorAt + 1, separator.size() - terminator.size());
    QStringList parts;
    for (QString part : text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        if (part.isEmpty())
            continue;
        if (!part.endsWith(terminator))
            part += terminator;
        parts.append(part);
    }
    if (!parts.isEmpty() && !marker.isEmpty() && parts.first().startsWith(marker))
        parts.first().remove(0, marker.size());
    return parts;
}

bool OfflineUtilities::removeDirectory(const QString& path) {
    QDir dir(path);
    if (!dir.exists())
        return false;
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link is removed as a link: its target is not ours to empty.
        if (entry.isDir() && !entry.isSymLink()) {
            removeDirectory(entry.absoluteFilePath());
            dir.rmdir(entry.fileName());
        } else {
            dir.remove(entry.fileName());
        }
    }
    QDir().rmdir(dir.absolutePath());
    // Single removals are not checked; whatever stays behind keeps its folder from going, and this
    // test reports it.
    return !QDir(path).exists();
}
