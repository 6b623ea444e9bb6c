/*
 * Builds new records for a role and adds them to its lists through a RoleEdit, which supplies
 * fresh ids and the state to change. Adding a card also gives it its skills and notes its type
 * among the exhibits.
 */
#include "RoleRecords.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameTables.h"
#include "RoleEdit.h"

namespace gameserver {

// The position of a value is its key, so numbered({7, 40}) gives {"0": 7, "1": 40}; inserting a
// value shifts the keys after it.
Json::Value RoleRecords::numbered(std::initializer_list<Json::Value> values) {
    Json::Value record(Json::objectValue);
    int key = 0;
    for (const Json::Value& value : values) record[std::to_string(key++)] = value;
    return record;
}

int RoleRecords::addCard(RoleEdit& edit, const Json::Value& type, int inTeam) {
    const int id = edit.newId("card");
    const int level = std::max(1, GameTables::value(&type, "init_level"));
    const int cardType = GameTables::value(&type, "id");
    const Json::Int64 owner = edit.account();
    // "0" id, "1" account, "2" card type, "3" exp, "4" level, "5" skill
    // chance, "6" team mark, "7".."18" stats and totals, "19".."24" nature
    // levels, "25" fight capacity.
    edit.state().cards.add(
        numbered({id, owner, cardType, 0, level, 0, inTeam, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    resetCardSkills(edit, id, type);
    noteExhibit(edit, cardType);
    return id;
}

// Rebuilds a card's skills from its type row, keeping levels already gained: if slot 2 had the
// same skill at level 5 and the row says 1, the new record gets 5.
void RoleRecords::resetCardSkills(RoleEdit& edit, int cardId, const Json::Value& type) {
    RecordList& skills = edit.state().cardSkills;
    // Collected before anything is added, so the removal at the end cannot hit the new records.
    std::vector<int> old;
    for (const auto& [id, skill] : skills.records())
        if (skill["1"].asInt() == cardId) old.push_back(id);
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string key = "skill_type" + std::to_string(slot);
        const int skillType = GameTables::value(&type, key.c_str());
        if (skillType == 0) continue;
        int level = std::max(1, GameTables::value(&type, (key + "_level").c_str()));
        for (int id : old) {
            const Json::Value& skill = *skills.find(id);
            if (skill["2"].asInt() == slot && skill["3"].asInt() == skillType)
                level = std::max(level, skill["4"].asInt());
        }
        // "0" id, "1" card, "2" slot, "3" skill type, "4" level.
        skills.add(numbered({edit.newId("card_skill"), cardId, slot, skillType, level}));
    }
    // Removed last because the loop above still reads their levels.
    for (int id : old) skills.remove(id);
}

// Keeps one exhibit per card type; a repeat returns without using up an id.
void RoleRecords::noteExhibit(RoleEdit& edit, int cardType) {
    RecordList& exhibits = edit.state().exhibits;
    for (const auto& [id, exhibit] : exhibits.records())
        if (exhibit["2"].asInt() == cardType) return;
    // "0" id, "1" account, "2" card type, "3" state.
    exhibits.add(numbered({edit.newId("exhibit"), static_cast<Json::Int64>(edit.account()), cardType, 1}));
}

}  // namespace gameserver
