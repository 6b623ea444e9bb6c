/*
 * Turns table rows into awards and adds them to the role state held by an edit. Both row readers
 * produce the same Award form, so crediting does not depend on where a reward came from. The
 * awards are applied one after another to the same state, so each sees what the earlier ones
 * changed. Crediting skips cards that do not fit, which is why a caller that must not lose them
 * asks for the bag refusal first, with the same list.
 */
#include "server/battle/AwardApplier.h"

#include <cstdint>
#include <iterator>

#include "server/base/ServerCodes.h"
#include "server/rules/item/RoleExp.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

AwardApplier::Award AwardApplier::ofRow(const Json::Value& row) {
    Award award;
    award.type = GameTables::value(&row, "drop_type");
    award.object = GameTables::value(&row, "object_type");
    award.count = GameTables::value(&row, "object_count");
    award.row = GameTables::value(&row, "id");
    return award;
}

// The award type is a 1-based index into the array: 6 reads entry 5, kGold. A type outside the
// array leaves Award::type at 0, which creditOne() turns down, and row stays 0 because no drop row
// is involved.
AwardApplier::Award AwardApplier::ofTaskAward(const Json::Value& row) {
    // Award types 1 to 7, as task_award numbers them.
    static constexpr int kByAwardType[] = {kItem, kCard, kPrestige, kFriendPoints, kDiamonds, kGold, kStone};
    const int awardType = GameTables::value(&row, "award_type");
    Award award;
    if (awardType >= 1 && awardType <= static_cast<int>(std::size(kByAwardType)))
        award.type = kByAwardType[awardType - 1];
    award.object = GameTables::value(&row, "object_type");
    award.count = GameTables::value(&row, "object_count");
    return award;
}

// Counts are summed over the whole list, since awards that fit singly may not fit together: with 3
// free slots, two awards of 2 cards make 4 and are refused. The 64-bit sum keeps large counts from
// overflowing.
int AwardApplier::bagRefusal(const RoleState& role, const std::vector<Award>& awards) {
    int64_t cards = 0;
    for (const Award& award : awards)
        if (award.type == kCard && award.count > 0) cards += award.count;
    return cards > cardRoom(role) ? kRetBagFull : kRetOk;
}

Json::Value AwardApplier::credit(RoleEdit& edit, const std::vector<Award>& awards, std::vector<Award>* credited) {
    for (const Award& award : awards)
        if (award.count > 0 && creditOne(edit, award) && credited != nullptr) credited->push_back(award);
    return edit.changeSet();
}

bool AwardApplier::creditOne(RoleEdit& edit, const Award& award) {
    RoleState& role = edit.state();
    const GameTables& tables = edit.tables();
    switch (award.type) {
        case kGold: return RoleEdit::addBalance(role.role, keys::role::kGold, award.count);
        case kDiamonds: return RoleEdit::addBalance(role.role, keys::role::kDiamonds, award.count);
        case kStone: return RoleEdit::addBalance(role.role, keys::role::kStone, award.count);
        case kCardExp: return RoleEdit::addBalance(role.role, keys::role::kCardExp, award.count);
        case kPrestige: return RoleEdit::addBalance(role.role, keys::role::kPrestige, award.count);
        case kFriendPoints: return RoleEdit::addBalance(role.role, keys::role::kRelationPoints, award.count);
        case kRoleExp: return RoleExp::gain(role, tables, award.count) == kRetOk;
        case kCard: return addCards(edit, award);
        case kItem:
            // The type is looked up before the stack is touched, so an unknown item leaves no
            // stack behind and is not reported as credited.
            if (tables.itemType(award.object) == nullptr) return false;
            RoleRecords::addStack(edit, &RoleState::items, keys::stored::kItems, award.object, award.count);
            return true;
        case kChip:
            if (tables.itemChip(award.object) == nullptr) return false;
            RoleRecords::addStack(edit, &RoleState::chips, keys::stored::kChips, award.object, award.count);
            return true;
        case kEquipment: return addEquipment(edit, award);
        default: return false;
    }
}

// Negative when the role holds more cards than its limit; both operands are made signed first,
// because an unsigned subtraction would wrap to a huge room.
int64_t AwardApplier::cardRoom(const RoleState& role) {
    return static_cast<int64_t>(role.detail.get(keys::detail::kMaxCards)) - static_cast<int64_t>(role.cards.size());
}

// All or nothing: type and room are checked before the first card is added, so an award of 3 cards
// with 2 free slots adds none.
bool AwardApplier::addCards(RoleEdit& edit, const Award& award) {
    const Json::Value* type = edit.tables().cardType(award.object);
    if (type == nullptr || cardRoom(edit.state()) < award.count) return false;
    for (int i = 0; i < award.count; ++i) RoleRecords::addCard(edit, *type, keys::card::kNotInTeam);
    return true;
}

bool AwardApplier::addEquipment(RoleEdit& edit, const Award& award) {
    namespace equip = keys::equip;
    if (edit.tables().equip(award.object) == nullptr) return false;
    // Each piece gets an id and a record of its own instead of a shared stack, and no bag limit is
    // checked here.
    for (int i = 0; i < award.count; ++i) {
        const int id = edit.newId(keys::stored::kEquipment);
        edit.state().equipment.add(RoleRecords::record({{equip::kId, id},
                                                        {equip::kAccount, static_cast<Json::Int64>(edit.account())},
                                                        {equip::kType, award.object}},
                                                       RoleRecords::zeroed(equip::kAll)));
    }
    return true;
}

}  // namespace gameserver
