#pragma once
// Setting up a role straight in the store inside RulesServer::seed(), and
// reading a reply's code: what the rule tests share.
#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace seeds {

// A reply's "ret"; -1 when it has none.
inline int ret(const Json::Value& data) { return data["ret"].isInt() ? data["ret"].asInt() : -1; }

// A card of `type` with team mark `mark`, at `level` (0: the type's first level).
inline int card(gameserver::RoleEdit& edit, int type, int level = 0, int mark = 0) {
    const int id = gameserver::RoleRecords::addCard(edit, *edit.tables().cardType(type), mark);
    if (level != 0) (*edit.state().cards.modify(id))[gameserver::keys::card::kLevel] = level;
    return id;
}

// A piece of equipment, worn at its type's position when `wearer` is a card.
inline int piece(gameserver::RoleEdit& edit, int type, int wearer = 0, int level = 0) {
    namespace equip = gameserver::keys::equip;
    const int id = edit.newId(gameserver::keys::stored::kEquipment);
    const int position = wearer != 0 ? gameserver::GameTables::value(edit.tables().equip(type), "position") : 0;
    const Json::Int64 owner = edit.account();
    edit.state().equipment.add(gameserver::RoleRecords::record({{equip::kId, id},
                                                                {equip::kAccount, owner},
                                                                {equip::kWearer, wearer},
                                                                {equip::kType, type},
                                                                {equip::kStrengthenLevel, level},
                                                                {equip::kPosition, position}},
                                                               gameserver::RoleRecords::zeroed(equip::kAll)));
    return id;
}

// An item or chip stack.
inline int stack(gameserver::RoleEdit& edit, gameserver::RecordList gameserver::RoleState::*list, const char* kind,
                 int type, int count) {
    const int id = edit.newId(kind);
    const Json::Int64 owner = edit.account();
    namespace k = gameserver::keys::stack;
    (edit.state().*list)
        .add(gameserver::RoleRecords::record(
            {{k::kId, id}, {k::kAccount, owner}, {k::kType, type}, {k::kCount, count}}));
    return id;
}
inline int items(gameserver::RoleEdit& edit, int type, int count) {
    return stack(edit, &gameserver::RoleState::items, gameserver::keys::stored::kItems, type, count);
}
inline int chips(gameserver::RoleEdit& edit, int type, int count) {
    return stack(edit, &gameserver::RoleState::chips, gameserver::keys::stored::kChips, type, count);
}

}  // namespace seeds
