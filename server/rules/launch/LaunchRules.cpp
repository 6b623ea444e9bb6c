// The battle launch (action 100). Instance battles (type 2) are launched
// here, tower battles (type 3, TowerBattle), snatches (type 1,
// SnatchBattle), arena challenges (type 5, ArenaBattle) and road-to-victory
// stages (type 6, RoadBattle) by their own rules; the world boss's attack
// is an action of its own (56) with no battle to launch.
//
// An instance launch charges the section's stamina and opens the battle
// row with its seed in one transaction; the node's daily count is of wins,
// noted with the outcome.
#include <optional>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/arena/ArenaBattle.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/rules/road/RoadBattle.h"
#include "server/rules/snatch/SnatchBattle.h"
#include "server/rules/social/SocialSupport.h"
#include "server/rules/tower/TowerBattle.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace battle = keys::battle;

constexpr int kLaunch = kinds::action("battle_launch_battle");

bool inFormation(const RoleState& role) {
    for (const auto& [id, card] : role.cards.records()) {
        (void)id;
        const int mark = card[keys::card::kInTeam].asInt();
        if (mark == keys::card::kMember || mark == keys::card::kCaptain) return true;
    }
    return false;
}

// The stages of an instance node: its npc's "battle_npc_stage" rows.
int stagesOf(const GameTables& tables, int npc) {
    int stages = 0;
    for (const Json::Value& row : tables.rows("battle_npc_stage"))
        if (GameTables::value(&row, "npc_id") == npc) ++stages;
    return stages;
}

// Chapter types of the chapter table.
constexpr int kStoryChapter = 1, kActivityChapter = 2, kChallengeChapter = 3;

int value(const Json::Value& row, const char* key) { return GameTables::value(&row, key); }

// A story chapter opens once the chapter it needs is passed, a challenge
// chapter once the story chapter of its index is, an activity chapter at
// its role level. kRetOk or the refusal.
int chapterRefusal(const RoleState& role, const GameTables& tables, const Json::Value& chapter) {
    switch (value(chapter, "type")) {
        case kStoryChapter: {
            const int required = value(chapter, "req_chapter_id");
            return required == 0 || InstanceProgress::chapterPassed(role, required) ? kRetOk : kRetConditions;
        }
        case kChallengeChapter:
            for (const Json::Value& story : tables.rows("battle_copy")) {
                if (value(story, "type") != kStoryChapter ||
                    value(story, "chapter_index") != value(chapter, "chapter_index"))
                    continue;
                return InstanceProgress::chapterPassed(role, value(story, "id")) ? kRetOk : kRetConditions;
            }
            return kRetConditions;
        case kActivityChapter:
            return role.role.get(keys::role::kLevel) >= value(chapter, "req_role_level") ? kRetOk : kRetLevelShort;
        default: return kRetConditions;
    }
}

// The checks of an instance launch, in the order the player meets them;
// a launch that passes pays the section's stamina, win or lose, and opens
// the battle, with the invited friend whose captain fights along.
// kRetOk or the refusal.
int launchInstance(RoleEdit& edit, int nodeId, int64_t invited, int64_t now) {
    const GameTables& tables = edit.tables();
    RoleState& role = edit.state();
    const Json::Value* node = tables.find("battle_copy_node", "id", nodeId);
    const Json::Value* section = tables.find("battle_copy_section", "id", GameTables::value(node, "section_id"));
    const Json::Value* chapter = tables.find("battle_copy", "id", GameTables::value(section, "capter_id"));
    if (node == nullptr || section == nullptr || chapter == nullptr) return kRetNoSuchObject;
    if (const int refusal = chapterRefusal(role, tables, *chapter); refusal != kRetOk) return refusal;
    const int required = value(*section, "req_section_id");
    if (required != 0 && InstanceProgress::passedDifficulty(role, required) < 1) return kRetConditions;
    if (value(*node, "difficulty_type") > InstanceProgress::passedDifficulty(role, value(*section, "id")) + 1)
        return kRetConditions;
    if (InstanceProgress::winsToday(role, nodeId, now) >= value(*node, "challenge_count")) return kRetDailyLimit;
    if (role.role.get(keys::role::kStamina) < value(*section, "cost_stamina")) return kRetStaminaShort;
    if (invited != 0 && SocialSupport::friendRecord(role, invited) == 0) return kRetConditions;
    if (!inFormation(role)) return kRetConditions;
    if (!RoleEdit::addBalance(role.role, keys::role::kStamina, -value(*section, "cost_stamina")))
        return kRetStaminaShort;
    const int id = RunningBattle::open(edit, battle::kInstance, nodeId, stagesOf(tables, value(*node, "npc_id")));
    if (invited != 0) (*role.battles.modify(id))[battle::kInvited] = static_cast<Json::Int64>(invited);
    return kRetOk;
}

// Kinds of battle the server launches, or does not launch at all.
int launchable(int type) {
    switch (type) {
        case battle::kInstance:
        case battle::kTower:
        case battle::kSnatch:
        case battle::kArena:
        case battle::kRoadToVictory: return kRetOk;
        default:  // the world boss (action 56) and values of no battle
            return kRetParamError;
    }
}

// The launch of a battle of `type` by its own rules; kRetOk or the refusal.
int launchOf(RoleEdit& edit, int type, int target, int invited, const Json::Value& params, int64_t now) {
    switch (type) {
        case battle::kTower: return TowerBattle::launch(edit, target, invited);
        case battle::kArena: return ArenaBattle::launch(edit, target, invited);
        case battle::kRoadToVictory: return RoadBattle::launch(edit, invited);
        case battle::kSnatch: {
            const std::optional<int> roleRob = RuleParams::integer(params, "role_rob");
            const std::optional<int> robType = RuleParams::integer(params, "rob_tp");
            if (!roleRob || !robType) return kRetParamError;
            return SnatchBattle::launch(edit, target, invited, *roleRob, *robType);
        }
        default: return launchInstance(edit, target, invited, now);
    }
}

Json::Value launch(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const std::optional<int> type = RuleParams::integer(params, "battle_type");
    const std::optional<int> target = RuleParams::integer(params, "battle_target");
    const std::optional<int> invited = RuleParams::integer(params, "invide_account_id");
    if (!type || !target || !invited) return RoleEdit::refuse(kRetParamError);
    if (launchable(*type) == kRetParamError) return RoleEdit::refuse(kRetParamError);
    if (RunningBattle::find(edit.state()) != nullptr) return RoleEdit::refuse(kRetInBattle);
    const int ret = launchOf(edit, *type, *target, *invited, params, now);
    if (ret != kRetOk) return RoleEdit::refuse(ret);

    Json::Value extra(Json::objectValue);
    extra[keys::reply::kBattleId] = edit.state().meta.get(keys::meta::kBattle);
    Json::Value data = edit.commit(extra);
    if (data["ret"] != kRetOk) return data;
    // The client reads the battle id from the member whose name sorts
    // highest, so the reply carries no change set (every member of one
    // sorts after "battle_id"): the stamina or activity charged comes with
    // the stage start's reply.
    Json::Value reply = RoleEdit::refuse(kRetOk);
    reply[keys::reply::kBattleId] = data[keys::reply::kBattleId];
    return reply;
}

}  // namespace

void installLaunchRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kLaunch, [&world](RoleEdit& edit, const Json::Value& params) {
        return launch(edit, params, world.now());
    });
}

}  // namespace gameserver
