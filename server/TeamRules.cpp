/*
 * Registers no handler and leaves both the registry and the world untouched.
 */
#include "GameRules.h"

namespace gameserver {

void installTeamRules(HandlerRegistry& handlers, GameWorld& world) {
    (void)handlers;
    (void)world;
}

}  // namespace gameserver
