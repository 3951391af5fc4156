#include "tools/standin/StandInRoutes.h"

#include "tools/standin/StandInServer.h"

namespace StandInRoutes {
void registerAll(StandInServer& server) {
    registerDictRoutes(server);
    registerVoiceRoutes(server);
    registerSearchRoutes(server);
    registerPageRoutes(server);
    registerDailySentenceRoutes(server);
}
} // namespace StandInRoutes
