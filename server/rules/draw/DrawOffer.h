#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/GameTables.h"

namespace gameserver {

// What one card-draw request asks for and what it costs: the draw kind
// and the number of draws of the params, the card_take_object rows they
// roll from (take_type) and the price, in the balance of the kind. Kind 1
// is paid in friend points, kind 2 in diamonds (ten at once 200 less than
// ten single draws), kind 3 in stone and only one at a time; kind 100 is
// the free draw of the day, one from kind 2's rows.
class DrawOffer {
public:
    static constexpr int kFriendDraw = 1;
    static constexpr int kDiamondDraw = 2;
    static constexpr int kStoneDraw = 3;
    static constexpr int kFreeDraw = 100;

    // The offer of a request's params {"id": kind, "id2": 0 one, 1 ten};
    // without "id2" one draw (the older take_card request). kRetParamError
    // for any other kind or count, ten of kind 3 or of the free draw, and a
    // kind without its card_take row; kRetOk with `offer` set otherwise.
    static int read(const GameTables& tables, const Json::Value& params, DrawOffer& offer);

    // The friend points one kind-1 draw costs: what a new role starts
    // with, so the newbie guide's draw can be paid.
    static int64_t oneFriendDraw(const GameTables& tables);

    int kind = 0;
    int draws = 0;
    int takeType = 0;
    // The role key charged (null for the free draw), the price and the
    // refusal when the balance is short.
    const char* balance = nullptr;
    int64_t price = 0;
    int shortRefusal = 0;

    bool free() const { return kind == kFreeDraw; }
};

}  // namespace gameserver
