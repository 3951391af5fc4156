#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

// A file kept open for reading in small pieces at absolute offsets.
class FileHandle : public QObject {
public:
    FileHandle() = default;
    ~FileHandle() override { closeFile(); }

    bool openFile(const QString& path);
    void closeFile();
    // Up to `length` bytes at the current position: fewer at the end of the file, none
    // for a length below 1. Never allocates more than the file still holds.
    QByteArray readDataOfLength(qint64 length);
    // False, and the position unchanged, for an offset outside the file.
    bool seekToFileOffset(qint64 offset);
    qint64 fileSize() const { return m_file.size(); }

private:
    QFile m_file;
};
