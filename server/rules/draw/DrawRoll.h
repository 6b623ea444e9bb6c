#pragma once
#include <json/value.h>

#include "server/battle/AwardApplier.h"
#include "server/store/GameTables.h"

namespace gameserver {

// One roll of a card draw: a number in [0, kRange) picks the
// card_take_object row of the draw's take_type whose [start_prob,
// end_prob) holds it; the row gives its "count" of a card type (take_target
// 1), an item chip (2) or an item type (3).
class DrawRoll {
public:
    static constexpr int kRange = 10000;
    // The purpose of the draws' rolls (RoleRandom).
    static constexpr const char* kPurpose = "card_draw";

    // The row `roll` picks among those of `takeType`; null when none holds it.
    static const Json::Value* pick(const GameTables& tables, int takeType, int roll);
    // What the row gives, for the award applier; an award of type 0 (which
    // credits nothing) for an unknown take_target.
    static AwardApplier::Award awardOf(const Json::Value& row);
};

}  // namespace gameserver
