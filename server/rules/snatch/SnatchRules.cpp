// Treasure snatching: the roles that may be robbed of a rob type's chip
// and the role's enemies. The snatch itself is a battle (SnatchBattle).
#include <cstdint>
#include <optional>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/BattleSides.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/item/ItemRulesSupport.h"
#include "server/rules/snatch/SnatchBattle.h"
#include "server/rules/snatch/SnatchEnemies.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace shown = keys::otherRole;

constexpr int kTargets = kinds::query("query_rob_role");
constexpr int kEnemies = kinds::query("relation_enemy_list");

constexpr int kTargetCount = 10;

// Another role as the snatch lists show it, with its team cards.
Json::Value shownRival(int64_t account, const RoleState& other) {
    Json::Value row = SocialSupport::shownRole(account, other);
    row[shown::kCards] = SocialSupport::teamCards(other);
    return row;
}

bool hasFighters(const RoleState& role, const GameTables& tables) {
    return !BattleSides::ofRole(role, tables).player.empty();
}

// {"ret": 0, "list": [{"role": ...}, ...]}: up to ten other roles that hold
// a chip of the rob type ("id", 1 to 6) and have cards to fight with, in
// the order they were made, each with the rob type under "7".
Json::Value targets(GameWorld& world, int64_t self, const Json::Value& params) {
    const std::optional<int> robType = RuleParams::integer(params, "id");
    if (!robType || *robType < 1 || *robType > SnatchBattle::kRobTypes) return RoleEdit::refuse(kRetParamError);
    const int chip = SnatchBattle::chipOf(*robType);
    std::vector<Json::Value> rows;
    for (int64_t account : world.store().roleAccounts()) {
        if (static_cast<int>(rows.size()) >= kTargetCount) break;
        const RoleState* other = account != self ? world.role(account) : nullptr;
        if (other == nullptr || ItemRulesSupport::held(other->chips, chip) <= 0 || !hasFighters(*other, world.tables()))
            continue;
        Json::Value row = shownRival(account, *other);
        row[shown::kRobType] = *robType;
        rows.push_back(std::move(row));
    }
    return SocialSupport::listOf(keys::member::kOtherRole, rows);
}

// {"ret": 0, "list": [{"role": ...}, ...]}: the role's enemies, the newest
// first; one whose role is gone is left out.
Json::Value enemies(GameWorld& world, const RoleState& role) {
    std::vector<Json::Value> rows;
    for (int64_t account : SnatchEnemies::newestFirst(role))
        if (const RoleState* other = world.role(account)) rows.push_back(shownRival(account, *other));
    return SocialSupport::listOf(keys::member::kOtherRole, rows);
}

}  // namespace

void installSnatchRules(HandlerRegistry& handlers, GameWorld& world) {
    SocialSupport::addQuery(handlers, world, kTargets,
                            [](GameWorld& w, int64_t account, const RoleState&, const Json::Value& params) {
                                return targets(w, account, params);
                            });
    SocialSupport::addQuery(
        handlers, world, kEnemies,
        [](GameWorld& w, int64_t, const RoleState& role, const Json::Value&) { return enemies(w, role); });
}

}  // namespace gameserver
