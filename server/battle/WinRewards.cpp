/*
 * Turns a finished battle into credited awards and the record that shows them. close() builds a
 * win's awards with awardsOf(), which draws the drop through drawDrop(), and passes them to pay();
 * a caller with its own list can use pay() directly. pay() fills the record from what AwardApplier
 * reports as credited, not from what was asked for.
 */
#include "server/battle/WinRewards.h"

#include <algorithm>
#include <vector>

#include "server/battle/AwardApplier.h"

namespace gameserver {

// The highest end_prob of the drop's rows is the bound of the roll. With rows [0, 30) and [30,
// 100) the bound is 100 and a roll of 30 picks the second. Where ranges overlap the earlier row
// wins, and a roll in a gap between them gives null.
const Json::Value* WinRewards::drawDrop(const GameTables& tables, int drop, const Roll& roll) {
    std::vector<const Json::Value*> rows;
    int bound = 0;
    for (const Json::Value& row : tables.rows("drop_object")) {
        if (GameTables::value(&row, "drop_id") != drop) continue;
        rows.push_back(&row);
        bound = std::max(bound, GameTables::value(&row, "end_prob"));
    }
    // Tested before the roll, so a battle without a drop takes no number from the random source.
    if (drop == 0 || bound <= 0) return nullptr;
    const int drawn = roll(bound);
    for (const Json::Value* row : rows)
        if (GameTables::value(row, "start_prob") <= drawn && drawn < GameTables::value(row, "end_prob")) return row;
    return nullptr;
}

namespace {

// The record key of an award of no drop row; null for one the record does
// not show.
const char* recordKey(int type) {
    switch (type) {
        case AwardApplier::kGold: return "g";
        case AwardApplier::kStone: return "stn";
        case AwardApplier::kDiamonds: return "d";
        case AwardApplier::kRoleExp: return "r_ex";
        case AwardApplier::kCardExp: return "c_ex";
        case AwardApplier::kPrestige: return "p";
        default: return nullptr;
    }
}

}  // namespace

std::vector<AwardApplier::Award> WinRewards::awardsOf(const GameTables& tables, const BattleSides& sides,
                                                      const Roll& roll) {
    using Award = AwardApplier::Award;
    // Gold, stone, role experience and card experience have fixed places, kept even when their
    // count is 0; a drop comes after them.
    std::vector<Award> awards(4);
    awards[0].type = AwardApplier::kGold;
    awards[1].type = AwardApplier::kStone;
    for (const BattleSides::Stage& stage : sides.stages) {
        awards[0].count += stage.gold;
        awards[1].count += stage.stone;
    }
    const Json::Value* npc = tables.find("battle_npc", "id", sides.npc);
    awards[2] = {AwardApplier::kRoleExp, 0, GameTables::value(npc, "award_role_exp"), 0};
    awards[3] = {AwardApplier::kCardExp, 0, GameTables::value(npc, "award_card_exp"), 0};
    if (const Json::Value* drop = drawDrop(tables, GameTables::value(npc, "drop_id"), roll))
        awards.push_back(AwardApplier::ofRow(*drop));
    return awards;
}

WinRewards::Result WinRewards::close(RoleEdit& edit, const BattleSides& sides, int battle, int type, bool won,
                                     const Roll& roll) {
    if (!won) return pay(edit, battle, type, false, {});
    return pay(edit, battle, type, true, awardsOf(edit.tables(), sides, roll));
}

WinRewards::Result WinRewards::pay(RoleEdit& edit, int battle, int type, bool won,
                                   const std::vector<AwardApplier::Award>& awards) {
    using Award = AwardApplier::Award;
    Result result;
    Json::Value& record = result.record;
    record["i"] = battle;
    record["ty"] = type;
    record["rst"] = won ? 1 : 0;
    record["n"] = "";
    record["o_i"] = 0;
    // Set before the loss returns, so a lost battle's record has the same keys as a won one, with
    // zeros and an empty list.
    for (const char* key : {"g", "stn", "d", "p", "r_ex", "c_ex", "dp_i_tp", "dp_i_c"}) record[key] = 0;
    record["d_o_l"] = Json::Value(Json::arrayValue);
    result.changes = Json::Value(Json::objectValue);
    if (!won) return result;

    std::vector<Award> credited;
    result.changes = AwardApplier::credit(edit, awards, &credited);
    for (const Award& award : credited) {
        // A drop goes into the list by its row id, so several drops can show side by side; an
        // award without a row is written under the key of its type.
        if (award.row != 0) {
            Json::Value dropped(Json::objectValue);
            dropped["drp"] = award.row;
            dropped["cnt"] = award.count;
            record["d_o_l"].append(dropped);
        } else if (const char* key = recordKey(award.type)) {
            record[key] = award.count;
        }
    }
    return result;
}

}  // namespace gameserver
