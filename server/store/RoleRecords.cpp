#include "server/store/RoleRecords.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server/store/GameTables.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {
// The handbook state of a card type the role has owned.
constexpr int kExhibitOwned = 1;
// The skill slots of a card type row ("skill_type1".."skill_type4").
constexpr int kSkillSlots = 4;
}  // namespace

Json::Value RoleRecords::record(std::initializer_list<std::pair<const char*, Json::Value>> values, Json::Value base) {
    for (const auto& [key, value] : values) base[key] = value;
    return base;
}

int RoleRecords::addCard(RoleEdit& edit, const Json::Value& type, int inTeam) {
    namespace card = keys::card;
    const int id = edit.newId(keys::stored::kCards);
    const int cardType = GameTables::value(&type, "id");
    edit.state().cards.add(record({{card::kId, id},
                                   {card::kAccount, static_cast<Json::Int64>(edit.account())},
                                   {card::kType, cardType},
                                   {card::kLevel, std::max(1, GameTables::value(&type, "init_level"))},
                                   {card::kInTeam, inTeam}},
                                  zeroed(card::kAll)));
    resetCardSkills(edit, id, type);
    noteExhibit(edit, cardType);
    return id;
}

void RoleRecords::resetCardSkills(RoleEdit& edit, int cardId, const Json::Value& type) {
    namespace skill = keys::cardSkill;
    RecordList& skills = edit.state().cardSkills;
    std::vector<int> old;
    for (const auto& [id, owned] : skills.records())
        if (owned[skill::kCard].asInt() == cardId) old.push_back(id);
    for (int slot = 1; slot <= kSkillSlots; ++slot) {
        const std::string key = "skill_type" + std::to_string(slot);
        const int skillType = GameTables::value(&type, key.c_str());
        if (skillType == 0) continue;
        int level = std::max(1, GameTables::value(&type, (key + "_level").c_str()));
        for (int id : old) {
            const Json::Value& had = *skills.find(id);
            if (had[skill::kSlot].asInt() == slot && had[skill::kType].asInt() == skillType)
                level = std::max(level, had[skill::kLevel].asInt());
        }
        skills.add(record({{skill::kId, edit.newId(keys::stored::kCardSkills)},
                           {skill::kCard, cardId},
                           {skill::kSlot, slot},
                           {skill::kType, skillType},
                           {skill::kLevel, level}}));
    }
    for (int id : old) skills.remove(id);
}

void RoleRecords::noteExhibit(RoleEdit& edit, int cardType) {
    namespace exhibit = keys::exhibit;
    RecordList& exhibits = edit.state().exhibits;
    for (const auto& [id, seen] : exhibits.records())
        if (seen[exhibit::kCardType].asInt() == cardType) return;
    exhibits.add(record({{exhibit::kId, edit.newId(keys::stored::kExhibits)},
                         {exhibit::kAccount, static_cast<Json::Int64>(edit.account())},
                         {exhibit::kCardType, cardType},
                         {exhibit::kState, kExhibitOwned}}));
}

}  // namespace gameserver
