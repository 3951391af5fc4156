/*
 * Keeps the description of one voice package together with the handle its data is read through.
 */
#pragma once

#include "offline/FileHandle.h"

#include <QSharedPointer>
#include <QString>

// One installed pronunciation package, its file open for reading while the record lives.
class OfflineDictionaryPronounciationInfo {
public:
    OfflineDictionaryPronounciationInfo() = default;
    virtual ~OfflineDictionaryPronounciationInfo();

    QString dictName() const { return m_dictName; }
    void setDictName(QString v) { m_dictName = std::move(v); }
    int versionCode() const { return m_versionCode; }
    void setVersionCode(int v) { m_versionCode = v; }
    int indexLevel() const { return m_indexLevel; }
    void setIndexLevel(int v) { m_indexLevel = v; }
    // The caller shares the handle, but the record's destructor closes the file whoever else still
    // holds it. Keep the record alive for as long as you read through the handle.
    QSharedPointer<FileHandle> fileHandle() const { return m_fileHandle; }
    void setFileHandle(QSharedPointer<FileHandle> v) { m_fileHandle = std::move(v); }

private:
    QString m_dictName;
    int m_versionCode = 0;
    int m_indexLevel = 0;
    QSharedPointer<FileHandle> m_fileHandle;
};
