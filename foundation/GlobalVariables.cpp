#include "foundation/GlobalVariables.h"

const QString QT_BRIDGE_NAME = QStringLiteral("qtbridge");

// Process-wide, never deleted: objects leave the registry in their destructors, which may run
// at exit after any static teardown, so it must outlive them all.
GlobalVariables* GlobalVariables::getSharedGlobals() {
    static GlobalVariables* const shared = new GlobalVariables();
    return shared;
}
