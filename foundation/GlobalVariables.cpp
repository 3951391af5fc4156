#include "foundation/GlobalVariables.h"

const QString QT_BRIDGE_NAME = QStringLiteral("qtbridge");

GlobalVariables* GlobalVariables::m_pGlobals = nullptr;

GlobalVariables* GlobalVariables::getSharedGlobals() {
    if (!m_pGlobals)
        m_pGlobals = new GlobalVariables;
    return m_pGlobals;
}
