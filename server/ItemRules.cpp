/*
 * Registers nothing and leaves the handler table just as it was.
 */
#include "GameRules.h"

namespace gameserver {

void installItemRules(HandlerRegistry& handlers, GameWorld& world) {
    (void)handlers;
    (void)world;
}

}  // namespace gameserver
