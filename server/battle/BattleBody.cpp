/*
 * Builds the JSON description of a battle from its header and the two sides. The player's cards
 * form a single list, while the enemy gets one list for each stage up to the current one. The
 * stage is clamped once at the start, and that value drives both sides' stage numbers and the
 * enemy lists, so they agree.
 */
#include "server/battle/BattleBody.h"

#include <algorithm>

namespace gameserver {

namespace {
constexpr int kPlayerCards = 1;  // a side's team kind
}

Json::Value BattleBody::card(const BattleFighter& fighter) {
    Json::Value entry(Json::objectValue);
    entry["i"] = fighter.id;
    entry["tp"] = fighter.type;
    entry["po"] = fighter.position;
    entry["hp"] = fighter.fullHp;
    entry["lv"] = fighter.level;
    entry["sk_tp"] = fighter.skillType;
    entry["tim"] = 0;
    return entry;
}

Json::Value BattleBody::build(const Head& head, const BattleSides& sides, int stage) {
    const int stages = static_cast<int>(sides.stages.size());
    // The inner max keeps the upper bound at 0 when there are no stages, as std::clamp needs
    // bounds in order. With 3 stages, a request for stage 5 becomes index 2 and is sent as
    // "curr_s" 3.
    const int current = std::clamp(stage, 0, std::max(0, stages - 1));
    Json::Value body(Json::objectValue);
    body["i"] = head.battle;
    body["toi"] = head.node;
    body["tim"] = static_cast<Json::Int64>(head.time);
    body["tp"] = head.type;

    Json::Value& attack = body["ar"];
    attack["i"] = head.role;
    attack["n"] = head.name;
    attack["sk_tp"] = sides.roleSkill;
    attack["sk_lv"] = sides.roleSkillLevel;
    attack["tp"] = kPlayerCards;
    attack["stage"] = stages;
    attack["curr_s"] = current + 1;
    attack["sg_i"] = 0;
    Json::Value team(Json::arrayValue);
    for (const BattleFighter& fighter : sides.player) team.append(card(fighter));
    // "s_c" is a list of card lists, so the team is appended as one element.
    attack["s_c"].append(team);

    Json::Value& defend = body["dr"];
    defend["i"] = sides.enemyRole != 0 ? static_cast<Json::Int64>(sides.enemyRole) : sides.npc;
    defend["n"] = sides.enemyName;
    defend["sk_tp"] = 0;
    defend["sk_lv"] = 0;
    defend["tp"] = sides.enemyKind;
    defend["stage"] = stages;
    defend["curr_s"] = current + 1;
    // An empty stage list has no row to read, hence the test before indexing.
    defend["sg_i"] = stages > 0 ? sides.stages[current].row : 0;
    defend["f_t"] = 0;
    defend["s_c"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < stages && i <= current; ++i) {
        Json::Value enemies(Json::arrayValue);
        for (const BattleFighter& fighter : sides.stages[i].enemies) enemies.append(card(fighter));
        defend["s_c"].append(enemies);
    }
    return body;
}

}  // namespace gameserver
