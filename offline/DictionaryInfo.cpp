/*
 * Each index setter stores its list and checks its order once, so later readers need not.
 */
#include "offline/DictionaryInfo.h"

#include "offline/OfflineBlockIndex.h"
#include "offline/OfflineFormat.h"

QString DictionaryInfo::capitalIndexPath() const {
    // Without this an empty path would give a folder at the file system root.
    if (m_dictionaryPath.isEmpty())
        return QString();
    return QStringLiteral("%1/%2").arg(m_dictionaryPath, OFFLINE_CAPITAL_FOLDER);
}

void DictionaryInfo::setIndexList(const QStringList& list) {
    m_indexList = list;
    m_indexSorted = OfflineBlockIndex::isSorted(list);
}

void DictionaryInfo::setCapitalIndexList(const QStringList& list) {
    m_capitalIndexList = list;
    m_capitalIndexSorted = OfflineBlockIndex::isSorted(list);
}
