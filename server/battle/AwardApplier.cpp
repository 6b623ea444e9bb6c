#include "server/battle/AwardApplier.h"

#include <cstdint>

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
        case kRoleExp: return RoleExp::gain(role, tables, award.count) == kRetOk;
        case kCard: return addCards(edit, award);
        case kItem:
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

bool AwardApplier::addCards(RoleEdit& edit, const Award& award) {
    const Json::Value* type = edit.tables().cardType(award.object);
    RoleState& role = edit.state();
    const int64_t room =
        static_cast<int64_t>(role.detail.get(keys::detail::kMaxCards)) - static_cast<int64_t>(role.cards.size());
    if (type == nullptr || room < award.count) return false;
    for (int i = 0; i < award.count; ++i) RoleRecords::addCard(edit, *type, keys::card::kNotInTeam);
    return true;
}

bool AwardApplier::addEquipment(RoleEdit& edit, const Award& award) {
    namespace equip = keys::equip;
    if (edit.tables().equip(award.object) == nullptr) return false;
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
