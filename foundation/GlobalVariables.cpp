#include "foundation/GlobalVariables.h"

const QString QT_BRIDGE_NAME = QStringLiteral("qtbridge");

// Owned here, never deleted: objects leave the registry in their destructors, which may run during
// the teardown at exit in any order, so it outlives them all.
GlobalVariables* GlobalVariables::getSharedGlobals() {
    static GlobalVariables* const shared = new GlobalVariables();
    return shared;
}
