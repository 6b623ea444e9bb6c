/*
 * Maps a rolled number to a table row and that row to an award, keeping no state of its own.
 */
#include "server/rules/draw/DrawRoll.h"

#include <iterator>

namespace gameserver {

namespace {

// The award types of take_target 1, 2 and 3.
constexpr int kByTarget[] = {AwardApplier::kCard, AwardApplier::kChip, AwardApplier::kItem};

}  // namespace

const Json::Value* DrawRoll::pick(const GameTables& tables, int takeType, int roll) {
    for (const Json::Value& row : tables.rows("card_take_object")) {
        if (GameTables::value(&row, "take_type") != takeType) continue;
        // The end is exclusive: with ranges 0-100 and 100-300, a roll of 100 picks the second. If
        // ranges overlap, the first row in table order wins.
        if (GameTables::value(&row, "start_prob") <= roll && roll < GameTables::value(&row, "end_prob")) return &row;
    }
    return nullptr;
}

AwardApplier::Award DrawRoll::awardOf(const Json::Value& row) {
    AwardApplier::Award award;
    const int target = GameTables::value(&row, "take_target");
    // Targets count from 1, so 2 reads index 1, kChip.
    if (target >= 1 && target <= static_cast<int>(std::size(kByTarget))) award.type = kByTarget[target - 1];
    award.object = GameTables::value(&row, "object_type");
    award.count = GameTables::value(&row, "count");
    award.row = GameTables::value(&row, "id");
    return award;
}

}  // namespace gameserver
