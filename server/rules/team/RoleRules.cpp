// The role skills (union skills) and the stamina and activity purchases.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

constexpr int kSetRoleSkill = kinds::action("set_role_skill");
constexpr int kUpgradeRoleSkill = kinds::action("upgrade_role_skill");
constexpr int kAddStamina = kinds::action("add_stamina");
constexpr int kAddActivity = kinds::action("add_activity");

// A daily purchase of stamina or activity with diamonds. The role
// detail keeps the time of the last purchase and the count of its local
// day; a purchase on another local day counts from 1 again.
struct Purchase {
    int diamonds;       // the price of one
    int dailyLimit;     // purchases a local day
    const char* gives;  // the role key it raises
    int amount;         // by how much
    const char* timeKey;
    const char* countKey;
};

// A stamina purchase gives 60: ten story battles at 5 to 7 stamina a
// section, a little over half of a new role's cap.
constexpr Purchase kStamina{
    120, 30, keys::role::kStamina, 60, keys::detail::kLastAddStamina, keys::detail::kLastAddStaminaCount};
// An activity purchase gives 20, two fifths of a new role's cap.
constexpr Purchase kActivity{
    80, 99, keys::role::kActivity, 20, keys::detail::kLastAddActivity, keys::detail::kLastAddActivityCount};

// The role skill record of the skill type the role owns; 0 when none.
int ownedSkill(const RoleState& role, int skillType) {
    for (const auto& [id, skill] : role.roleSkills.records())
        if (skill[keys::roleSkill::kType].isInt() && skill[keys::roleSkill::kType].asInt() == skillType) return id;
    return 0;
}

// set_role_skill: the owned skill of that type becomes the one the role uses.
Json::Value setRoleSkill(RoleEdit& edit, const Json::Value& params) {
    const auto skillType = RuleParams::integer(params, "role_skill_id");
    if (!skillType || *skillType <= 0) return RoleEdit::refuse(kRetParamError);
    if (ownedSkill(edit.state(), *skillType) == 0) return RoleEdit::refuse(kRetNoSuchObject);
    edit.state().detail.set(keys::detail::kRoleSkill, *skillType);
    return edit.commit();
}

// upgrade_role_skill: the owned skill of that type goes up a level. The row of its
// level holds what leaving that level asks: the role's level and title
// and the prestige, stone and gold it costs. The client asks for the skill
// list again after the reply.
Json::Value upgradeRoleSkill(RoleEdit& edit, const Json::Value& params) {
    const auto skillType = RuleParams::integer(params, "role_skill_id");
    if (!skillType || *skillType <= 0) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const int skillId = ownedSkill(role, *skillType);
    if (skillId == 0) return RoleEdit::refuse(kRetNoSuchObject);
    const Json::Value& skill = *role.roleSkills.find(skillId);
    const int level = JsonField::integer(skill, keys::roleSkill::kLevel);
    const Json::Value* row = edit.tables().roleSkillLevel(*skillType, level);
    if (row == nullptr || level == INT_MAX || edit.tables().roleSkillLevel(*skillType, level + 1) == nullptr)
        return RoleEdit::refuse(kRetMaxLevel);
    // A cost below 0 in the table costs nothing rather than paying out.
    auto cost = [row](const char* key) { return std::max(0, GameTables::value(row, key)); };
    const int title = GameTables::value(row, "req_role_title");
    if (role.role.get(keys::role::kLevel) < GameTables::value(row, "req_role_level"))
        return RoleEdit::refuse(kRetLevelShort);
    if ((title != 0 && role.role.get(keys::role::kTitle) < title) ||
        role.role.get(keys::role::kPrestige) < cost("cost_prestige") ||
        role.role.get(keys::role::kStone) < cost("cost_stone"))
        return RoleEdit::refuse(kRetConditions);
    if (role.role.get(keys::role::kGold) < cost("cost_gold")) return RoleEdit::refuse(kRetGoldShort);
    role.role.add(keys::role::kPrestige, -cost("cost_prestige"));
    role.role.add(keys::role::kStone, -cost("cost_stone"));
    role.role.add(keys::role::kGold, -cost("cost_gold"));
    (*role.roleSkills.modify(skillId))[keys::roleSkill::kLevel] = level + 1;
    return edit.commit();
}

Json::Value buy(RoleEdit& edit, const Purchase& purchase, int64_t now) {
    RoleState& role = edit.state();
    const bool sameDay = GameWorld::localDay(role.detail.seconds(purchase.timeKey)) == GameWorld::localDay(now);
    const int done = sameDay ? std::max(0, role.detail.get(purchase.countKey)) : 0;
    if (done >= purchase.dailyLimit) return RoleEdit::refuse(kRetDailyLimit);
    if (role.role.get(keys::role::kDiamonds) < purchase.diamonds) return RoleEdit::refuse(kRetDiamondShort);
    // A purchase may lift the value past its cap, which bounds only what
    // comes back with time; it may not run past what the record holds.
    if (role.role.get(purchase.gives) > INT_MAX - purchase.amount) return RoleEdit::refuse(kRetConditions);
    role.role.add(keys::role::kDiamonds, -purchase.diamonds);
    role.role.add(purchase.gives, purchase.amount);
    role.detail.set(purchase.timeKey, static_cast<Json::Int64>(now));
    role.detail.set(purchase.countKey, done + 1);
    return edit.commit();
}

}  // namespace

void installRoleRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kSetRoleSkill, setRoleSkill);
    RoleEdit::addAction(handlers, world, kUpgradeRoleSkill, upgradeRoleSkill);
    for (const auto& [kind, purchase] : {std::pair{kAddStamina, &kStamina}, std::pair{kAddActivity, &kActivity}}) {
        const Purchase* bought = purchase;
        RoleEdit::addAction(handlers, world, kind, [&world, bought](RoleEdit& edit, const Json::Value&) {
            return buy(edit, *bought, world.now());
        });
    }
}

}  // namespace gameserver
