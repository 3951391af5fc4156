/*
 * Closes the package's file when its record is destroyed.
 */
#include "offline/OfflineDictionaryPronounciationInfo.h"

OfflineDictionaryPronounciationInfo::~OfflineDictionaryPronounciationInfo() {
    if (m_fileHandle)
        m_fileHandle->closeFile();
}
