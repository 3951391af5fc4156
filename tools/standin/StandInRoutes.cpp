/*
 * Adds the routes of seven service areas to one server; where two routes match equally well, the
 * one registered later wins.
 */
#include "tools/standin/StandInRoutes.h"

#include "tools/standin/StandInServer.h"

namespace StandInRoutes {
void registerAll(StandInServer& server) {
    registerDictRoutes(server);
    registerVoiceRoutes(server);
    registerSearchRoutes(server);
    registerPageRoutes(server);
    registerAssociationRoutes(server);
    registerTranslationRoutes(server);
    registerDailySentenceRoutes(server);
}
} // namespace StandInRoutes
