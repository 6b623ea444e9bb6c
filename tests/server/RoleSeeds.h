#pragma once
// Setting up a role straight in the store inside RulesServer::seed(), and
// reading a reply's code: what the rule tests share.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/login/RoleSeed.h"

#include "server/store/GameTables.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace seeds {

// A seed file's text read against the packaged tables; an unreadable one
// fails the test.
inline gameserver::RoleSeed fromText(const std::string& text) {
    gameserver::GameTables tables;
    std::string error;
    EXPECT_TRUE(tables.load(gameserver::GameTables::defaultDir(), error)) << error;
    gameserver::RoleSeed seed;
    EXPECT_TRUE(gameserver::RoleSeed::read(text, tables, seed, error)) << error;
    return seed;
}

// A reply's "ret"; -1 when it has none.
inline int ret(const Json::Value& data) { return data["ret"].isInt() ? data["ret"].asInt() : -1; }

// A role record's experience from level 1, counting the levels passed.
inline int totalExp(const Json::Value& role, const gameserver::GameTables& tables) {
    namespace k = gameserver::keys::role;
    int total = role[k::kExp].asInt();
    for (int level = 1; level < role[k::kLevel].asInt(); ++level)
        total += gameserver::GameTables::value(tables.roleExp(level), "upgrade_exp");
    return total;
}

// A card of `type` with team mark `mark`, at `level` (0: the type's first level).
inline int card(gameserver::RoleEdit& edit, int type, int level = 0, int mark = 0) {
    const int id = gameserver::RoleRecords::addCard(edit, *edit.tables().cardType(type), mark);
    if (level != 0) (*edit.state().cards.modify(id))[gameserver::keys::card::kLevel] = level;
    return id;
}

// A team record for card `cardId` (of card type `type`) on team place
// `place` (0..5 the formation, 6 and on the guards), no captain; the card's
// team mark is the caller's.
inline void seat(gameserver::RoleEdit& edit, int cardId, int type, int place) {
    namespace team = gameserver::keys::team;
    edit.state().team.add(gameserver::RoleRecords::record({{team::kId, edit.newId(gameserver::keys::stored::kTeam)},
                                                           {team::kAccount, static_cast<Json::Int64>(edit.account())},
                                                           {team::kCard, cardId},
                                                           {team::kCardType, type},
                                                           {team::kPosition, place},
                                                           {team::kIsLeader, 0}}));
}

// A card of `type` in the role's card team: team mark `mark` (member or
// guard) on team place `place`.
inline int teamCard(gameserver::RoleEdit& edit, int type, int mark, int place) {
    const int id = card(edit, type, 0, mark);
    seat(edit, id, type, place);
    return id;
}

// A piece of equipment at its type's position, worn when `wearer` is a card.
inline int piece(gameserver::RoleEdit& edit, int type, int wearer = 0, int level = 0) {
    namespace equip = gameserver::keys::equip;
    const int id = edit.newId(gameserver::keys::stored::kEquipment);
    const int position = gameserver::GameTables::value(edit.tables().equip(type), "position");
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

// Removes every stack of the role's items, the starting ones included (a
// test's counts are then its own).
inline void dropItems(gameserver::RoleEdit& edit) {
    std::vector<int> ids;
    for (const auto& [id, item] : edit.state().items.records()) ids.push_back(id);
    for (int id : ids) edit.state().items.remove(id);
}

// Items or chips credited as the rules credit them: added to the type's
// stack when the role holds one.
inline int items(gameserver::RoleEdit& edit, int type, int count) {
    return gameserver::RoleRecords::addStack(edit, &gameserver::RoleState::items, gameserver::keys::stored::kItems,
                                             type, count);
}
inline int chips(gameserver::RoleEdit& edit, int type, int count) {
    return gameserver::RoleRecords::addStack(edit, &gameserver::RoleState::chips, gameserver::keys::stored::kChips,
                                             type, count);
}

// A stack of its own even when the role holds the type, as a role saved
// before one stack per type may hold.
inline int separateStack(gameserver::RoleEdit& edit, gameserver::RecordList gameserver::RoleState::*list,
                         const char* kind, int type, int count) {
    const int id = edit.newId(kind);
    const Json::Int64 owner = edit.account();
    namespace k = gameserver::keys::stack;
    (edit.state().*list)
        .add(gameserver::RoleRecords::record(
            {{k::kId, id}, {k::kAccount, owner}, {k::kType, type}, {k::kCount, count}}));
    return id;
}
inline int separateItems(gameserver::RoleEdit& edit, int type, int count) {
    return separateStack(edit, &gameserver::RoleState::items, gameserver::keys::stored::kItems, type, count);
}
inline int separateChips(gameserver::RoleEdit& edit, int type, int count) {
    return separateStack(edit, &gameserver::RoleState::chips, gameserver::keys::stored::kChips, type, count);
}

// The role may launch the story node `node`: it has the chapter's level and
// every node on the chain of nodes `node` needs is won, which passes the
// chapters before it and wins the sections on the way.
inline void openNode(gameserver::RoleEdit& edit, int node) {
    using gameserver::GameTables;
    const GameTables& tables = edit.tables();
    const Json::Value* row = tables.find("battle_copy_node", "id", node);
    const Json::Value* section = tables.find("battle_copy_section", "id", GameTables::value(row, "section_id"));
    const Json::Value* chapter = tables.find("battle_copy", "id", GameTables::value(section, "capter_id"));
    edit.state().role.set(gameserver::keys::role::kLevel, GameTables::value(chapter, "req_role_level"));
    for (row = tables.find("battle_copy_node", "id", GameTables::value(row, "req_node_id")); row != nullptr;
         row = tables.find("battle_copy_node", "id", GameTables::value(row, "req_node_id")))
        gameserver::InstanceProgress::noteWin(edit, *row);
}

}  // namespace seeds
