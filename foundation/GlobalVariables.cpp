#include "foundation/GlobalVariables.h"

const QString QT_BRIDGE_NAME = QStringLiteral("qtbridge");

GlobalVariables* GlobalVariables::m_pGlobals = nullptr;

// Never deleted: objects leave the registry in their destructors, which may run during the teardown
// at exit in any order, so it outlives them all.
GlobalVariables* GlobalVariables::getSharedGlobals() {
    if (!m_pGlobals)
        m_pGlobals = new GlobalVariables();
    return m_pGlobals;
}
