#include "offline/DictionaryInfo.h"

#include "offline/OfflineEngine.h"

QString DictionaryInfo::capitalIndexPath() const {
    if (m_dictionaryPath.isEmpty())
        return QString();
    return QStringLiteral("%1/%2").arg(m_dictionaryPath, OFFLINE_CAPITAL_FOLDER);
}
