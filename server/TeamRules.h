#pragma once
#include <functional>

#include <json/value.h>

#include "GameWorld.h"
#include "HandlerRegistry.h"
#include "RoleEdit.h"

namespace gameserver {

// The role skills and the stamina and activity purchases (TeamRulesRole.cpp).
void installRoleRules(HandlerRegistry& handlers, GameWorld& world);

}  // namespace gameserver
