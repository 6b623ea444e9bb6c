#pragma once
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "server/store/RoleEdit.h"

namespace gameserver {

// Credits rewards given as drop rows (drop_object: "drop_type",
// "object_type", "object_count") or as task award rows (task_award:
// "award_type", "object_type", "object_count") to the role of an edit, in
// the caller's transaction: nothing is saved until the caller commits.
class AwardApplier {
public:
    // The drop types.
    enum Type : int {
        kGold = 1,
        kDiamonds = 2,
        kStone = 3,
        kRoleExp = 4,
        kCardExp = 5,  // to the pool that card level-ups spend
        kCard = 20,
        kItem = 30,
        kChip = 40,
        kEquipment = 50,
        // Only task awards give these; no drop row does.
        kPrestige = 1001,
        kFriendPoints = 1002,
    };
    struct Award {
        int type = 0;
        int object = 0;  // the card, item, chip or equipment type
        int count = 0;
        int row = 0;  // the drop_object id, 0 for an award of no row
    };

    // The award of a drop_object row.
    static Award ofRow(const Json::Value& row);
    // The award of a task_award row: award types 1 item, 2 card, 3
    // prestige, 4 friend points, 5 diamonds, 6 gold, 7 stone; any other
    // type credits nothing.
    static Award ofTaskAward(const Json::Value& row);

    // kRetBagFull when the cards among the awards do not all fit the free
    // slots of the card bag (the detail's card limit); kRetOk otherwise. A
    // claim that gives a card asks this first and refuses, so the card is
    // never lost.
    static int bagRefusal(const RoleState& role, const std::vector<Award>& awards);

    // Credits every award it can: balances (gold, diamonds, stone,
    // prestige, friend points) and the card experience pool up to the
    // largest number the client holds; role experience by the
    // role's level rule (nothing on the last level); `count` new cards of a
    // card type, each with its handbook entry, when the card bag has room
    // for all of them; items and chips onto the type's stack; `count` new
    // pieces of equipment in the bag. An award of an unknown type or
    // object, or a count below 1, credits nothing. Appends to `credited`
    // what was credited, in order, and returns the edit's change set
    // (RoleEdit::changeSet).
    static Json::Value credit(RoleEdit& edit, const std::vector<Award>& awards, std::vector<Award>* credited = nullptr);

private:
    static bool creditOne(RoleEdit& edit, const Award& award);
    // The free slots of the card bag.
    static int64_t cardRoom(const RoleState& role);
    static bool addCards(RoleEdit& edit, const Award& award);
    static bool addEquipment(RoleEdit& edit, const Award& award);
};

}  // namespace gameserver
