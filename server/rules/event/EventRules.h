#pragma once
// The rules of the events area and the gift code: the daily blessing, the
// two mini games' awards and the redemption of gift codes.
#include <vector>

#include <json/value.h>

#include "server/battle/AwardApplier.h"
#include "server/network/HandlerRegistry.h"
#include "server/store/GameWorld.h"

namespace gameserver {

void installBlessingRules(HandlerRegistry& handlers, GameWorld& world);   // the blessing log and the blessing
void installSmallGameRules(HandlerRegistry& handlers, GameWorld& world);  // the mini games' logs and awards
void installGiftCodeRules(HandlerRegistry& handlers, GameWorld& world);   // redeeming a gift code

// Credits the drop rows `given` to the role of `edit` and puts the rows
// credited, in order, under "drops" of `extra` (the reply's members beside
// the change set); kRetBagFull, crediting nothing, when their cards do not
// fit the card bag.
int giveRows(RoleEdit& edit, const std::vector<AwardApplier::Award>& given, Json::Value& extra);

}  // namespace gameserver
