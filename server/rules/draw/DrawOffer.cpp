/*
 * Turns a draw request into a checked offer: which rows to roll from, how many draws, and what
 * they cost in which balance. The kind selects the balance and the refusal code, then the
 * card_take row supplies the price of one draw. Nothing is charged here; the caller gets the
 * figures to do so.
 */
#include "server/rules/draw/DrawOffer.h"

#include <algorithm>
#include <optional>

#include "server/base/ServerCodes.h"
#include "server/rules/RuleParams.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

constexpr int kOne = 0;
constexpr int kTen = 1;
constexpr int kTenDraws = 10;
// Ten diamond draws at once cost this much less than ten single ones.
constexpr int64_t kTenDiamondRebate = 200;

// The price of one draw of a kind's card_take row; a price below 0 in the
// table costs nothing rather than paying out. Null without the row.
std::optional<int64_t> onePrice(const GameTables& tables, int kind) {
    const Json::Value* row = tables.find("card_take", "id", kind);
    if (row == nullptr) return std::nullopt;
    return std::max(0, GameTables::value(row, "cost"));
}

}  // namespace

int DrawOffer::read(const GameTables& tables, const Json::Value& params, DrawOffer& offer) {
    const std::optional<int> kind = RuleParams::integer(params, "id");
    if (!kind) return kRetParamError;
    int count = kOne;
    if (params.isObject() && params.isMember("id2")) {
        const std::optional<int> id2 = RuleParams::integer(params, "id2");
        if (!id2 || (*id2 != kOne && *id2 != kTen)) return kRetParamError;
        count = *id2;
    }
    const bool ten = count == kTen;
    // Built apart from `offer`, which therefore stays untouched on every refusal.
    DrawOffer made;
    made.kind = *kind;
    made.draws = ten ? kTenDraws : 1;
    made.takeType = *kind;
    switch (*kind) {
        case kFriendDraw:
            made.balance = keys::role::kRelationPoints;
            made.shortRefusal = kRetConditions;
            break;
        case kDiamondDraw:
            made.balance = keys::role::kDiamonds;
            made.shortRefusal = kRetDiamondShort;
            break;
        case kStoneDraw:
            if (ten) return kRetParamError;
            made.balance = keys::role::kStone;
            made.shortRefusal = kRetConditions;
            break;
        case kFreeDraw:
            if (ten) return kRetParamError;
            // The balance stays null, so the price remains 0, yet the diamond row must still
            // exist.
            made.takeType = kDiamondDraw;
            break;
        default: return kRetParamError;
    }
    const std::optional<int64_t> one = onePrice(tables, made.takeType);
    if (!one) return kRetParamError;
    if (made.balance != nullptr) {
        // At a cost of 100, ten diamond draws come to 1000 - 200 = 800; at a cost of 15, 150 - 200
        // is held at 0.
        made.price = *one * made.draws;
        if (ten && *kind == kDiamondDraw) made.price = std::max<int64_t>(0, made.price - kTenDiamondRebate);
    }
    offer = made;
    return kRetOk;
}

// Without a row for the kind the answer is 0.
int64_t DrawOffer::oneFriendDraw(const GameTables& tables) { return onePrice(tables, kFriendDraw).value_or(0); }

}  // namespace gameserver
