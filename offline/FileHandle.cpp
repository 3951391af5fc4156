/*
 * Reads stay within the size taken at opening; opening another file closes the previous one first.
 */
#include "offline/FileHandle.h"

#include "foundation/FileAccess.h"

bool FileHandle::openFile(const QString& path) {
    closeFile();
    if (!FileAccess::openPlainFile(m_file, path))
        return false;
    m_size = m_file.size();
    return true;
}

void FileHandle::closeFile() {
    if (m_file.isOpen())
        m_file.close();
    m_size = 0;
}

QByteArray FileHandle::readDataOfLength(qint64 length) {
    // At position 90 of 100 bytes, a request for 20 reads 10.
    const qint64 available = m_size - m_file.pos();
    if (!m_file.isOpen() || length < 1 || available < 1)
        return QByteArray();
    return m_file.read(qMin(length, available));
}

bool FileHandle::seekToFileOffset(qint64 offset) {
    // An offset equal to the size is allowed; the next read then returns nothing.
    if (!m_file.isOpen() || offset < 0 || offset > m_size)
        return false;
    return m_file.seek(offset);
}
