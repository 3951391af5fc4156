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
    // for a length below 1. Never allocates more than the file held when it was opened.
    QByteArray readDataOfLength(qint64 length);
    // False, and the position unchanged, for an offset outside the file.
    bool seekToFileOffset(qint64 offset);
    // The size the file had when it was opened: asking the file system on every one of
    // a search's many small reads would cost more than the reads themselves. A file cut
    // shorter later only gives shorter reads.
    qint64 fileSize() const { return m_size; }

private:
    QFile m_file;
    qint64 m_size = 0;
};
