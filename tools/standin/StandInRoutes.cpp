#include "tools/standin/StandInRoutes.h"

#include "tools/standin/StandInServer.h"

namespace StandInRoutes {
void registerAll(StandInServer& server) {
    Q_UNUSED(server);
}
} // namespace StandInRoutes
