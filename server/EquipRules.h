#pragma once
#include "GameWorld.h"
#include "HandlerRegistry.h"

namespace gameserver {

// The equipment actions (wear, take off all, strengthen, sell), a part of
// installItemRules.
void installEquipRules(HandlerRegistry& handlers, GameWorld& world);

}  // namespace gameserver
