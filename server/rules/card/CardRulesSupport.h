#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <json/value.h>

#include "server/network/HandlerRegistry.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// What the card actions pay: gold, stone, card experience from the role's
// pool and item stacks. Negative amounts in a table row
// count as nothing to pay.
struct CardCost {
    int64_t gold = 0;
    int64_t stone = 0;
    int64_t cardExp = 0;
    std::vector<std::pair<int, int64_t>> items;  // item type, count

    void addItem(int type, int64_t count);
    // kRetOk when the role can pay all of it; otherwise what is short:
    // kRetGoldShort, kRetConditions (stone or card experience) or
    // kRetMaterialsShort (items), in that order.
    int shortfall(const RoleState& role) const;
    // Takes it (the caller has checked shortfall()) from the one stack of
    // each item type (ItemRulesSupport::take): a stack brought to 0 goes.
    void charge(RoleState& role) const;
};

// One of the role's own cards named by a request.
struct OwnCard {
    int id = 0;
    const Json::Value* record = nullptr;
    const Json::Value* type = nullptr;  // its card_type row
    int level = 0;
    int quality = 0;
};

// What the card rules share: the role action they register, reading cards
// and their types, team marks, and a card leaving the role.
class CardRulesSupport {
public:
    // The card named by the integer param `name`: nothing with `refusal`
    // set when the param is missing or not an integer (kRetParamError), the
    // role has no such card (kRetNoSuchCard) or its card type has no row
    // (kRetNoSuchObject).
    static std::optional<OwnCard> ownCard(RoleEdit& edit, const Json::Value& params, const char* name, int& refusal);
    static std::optional<OwnCard> ownCard(RoleEdit& edit, int id, int& refusal);

    // Why the card cannot leave the role or be spent: kRetCaptain for the
    // captain, kRetInTeam for a battle-team member, a guard or a card that
    // holds a team slot; kRetOk when it is free.
    static int teamRefusal(const RoleState& role, int cardId);

    // The card leaves the role: its skills go with it and the equipment it
    // wears goes back to the bag (wearer 0, position 0), and the handbook
    // entry of its type is brought up to date.
    static void removeCard(RoleEdit& edit, int cardId);
};

}  // namespace gameserver
