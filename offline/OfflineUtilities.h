#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Folders of the offline data and the small text and byte helpers of the offline engine.
class OfflineUtilities : public QObject {
    Q_OBJECT
public:
    static OfflineUtilities* getSharedUtilities();
    ~OfflineUtilities() override = default;

    // The resources folder beside the program, the base dictionaries' folder in it and
    // the Oxford/Collins database file.
    QString getOfflineDictPath() const;
    QString getDictBasicPath() const;
    QString getOxfordOfflineDictPath() const;

    // Up to four bytes as an unsigned little-endian number; further bytes are ignored.
    static unsigned int swapIntLittleToHost(const QByteArray& bytes);

    // Splits an entry into records at every separator, dropping empty records; every
    // record ends with the terminator, and the first loses the marker that the
    // separator carries after its terminator when the text starts with it.
    static QStringList componentsSeparatedByString(const QString& text, const QString& separator,
                                                   const QString& terminator);

    // Deletes a folder with everything listed in it; true when it is gone afterwards.
    static bool removeDirectory(const QString& path);

private:
    friend class TestSeams;
    OfflineUtilities() = default;
    // Points the resources folder elsewhere, before the first use of the offline engine;
    // an empty path restores the folder beside the program.
    static void setResourcesPath(const QString& path);
    static QString s_resourcesPath;
};
