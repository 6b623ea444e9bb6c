#pragma once
#include <functional>
#include <vector>

#include <json/value.h>

#include "server/battle/AwardApplier.h"
#include "server/battle/BattleSides.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// The rewards of a battle and its final result record ("data" of the
// result push): a win gives the gold and stone of its stages, the role and
// card experience of its battle_npc row and one roll of the row's drop; a
// loss gives nothing. Every reward is credited in the caller's edit, and
// the result shows exactly what was credited.
class WinRewards {
public:
    // A number in [0, bound), from the role's random source of drops.
    using Roll = std::function<int(int bound)>;

    struct Result {
        Json::Value record;   // {"i", "ty", "rst", "n", "o_i", "g", "stn", "d", "p", "r_ex", "c_ex", "d_o_l", ...}
        Json::Value changes;  // the edit's change set (AwardApplier::credit); empty for a loss
    };

    static Result close(RoleEdit& edit, const BattleSides& sides, int battle, int type, bool won, const Roll& roll);

    // The result of a battle of `type` that pays `awards` when won: every
    // award is credited and the record shows what was, gold, stone,
    // diamonds, prestige and experience under their own keys and drop rows in
    // "d_o_l"; the other awards of no drop row come in the change set only.
    static Result pay(RoleEdit& edit, int battle, int type, bool won, const std::vector<AwardApplier::Award>& awards);

    // What a win against the enemy of `sides` gives, not yet credited: the
    // gold and the stone of its stages, its battle_npc row's role and card
    // experience, and the drop row `roll` picks, when one.
    static std::vector<AwardApplier::Award> awardsOf(const GameTables& tables, const BattleSides& sides,
                                                     const Roll& roll);

    // The drop_object row of `drop` that `roll` picks over [start_prob,
    // end_prob); null when it falls in none.
    static const Json::Value* drawDrop(const GameTables& tables, int drop, const Roll& roll);
};

}  // namespace gameserver
