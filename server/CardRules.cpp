/*
 * Installs no handlers; both arguments are accepted and left unused.
 */
#include "GameRules.h"

namespace gameserver {

void installCardRules(HandlerRegistry& handlers, GameWorld& world) {
    (void)handlers;
    (void)world;
}

}  // namespace gameserver
