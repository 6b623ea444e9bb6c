/*
 * Creates and maintains the cards, card skills, handbook entries and stacks of the role held by an
 * edit. New ids come from the edit, and changes go through the role's record lists, which note
 * them; nothing is saved until the edit commits. A new card is put in the list first, then given
 * its skills and handbook entry. Crediting a stack first merges duplicates of the type, then
 * raises the one left or starts a new one.
 */
#include "server/store/RoleRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "server/store/GameTables.h"
#include "server/store/RecordKeys.h"
#include "server/store/RecordList.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleState.h"

namespace gameserver {

namespace {
// The handbook states of a card type: the role has had a card of it and
// has none now, and the role owns a card of it.
constexpr int kExhibitSeen = 1;
constexpr int kExhibitOwned = 2;
// The skill slots of a card type row ("skill_type1".."skill_type4").
constexpr int kSkillSlots = 4;

// A stack's count stays a number the client holds (32 bits).
int clampedCount(int64_t count) { return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max())); }
}  // namespace

Json::Value RoleRecords::record(std::initializer_list<std::pair<const char*, Json::Value>> values, Json::Value base) {
    // Values overwrite the base, so a key not named here keeps what the base holds, such as a zero
    // from zeroed().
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
    // Needs the card already in the list: it searches the role's cards, and without this one a
    // first card's type would be noted as seen instead of owned.
    noteExhibit(edit, cardType);
    return id;
}

void RoleRecords::resetCardSkills(RoleEdit& edit, int cardId, const Json::Value& type) {
    namespace skill = keys::cardSkill;
    RecordList& skills = edit.state().cardSkills;
    // The old ids are gathered before any skill is added, since the new skills carry the same card
    // id and would otherwise be removed with the old ones at the end.
    std::vector<int> old;
    for (const auto& [id, owned] : skills.records())
        if (owned[skill::kCard].asInt() == cardId) old.push_back(id);
    for (int slot = 1; slot <= kSkillSlots; ++slot) {
        const std::string key = "skill_type" + std::to_string(slot);
        const int skillType = GameTables::value(&type, key.c_str());
        // The slot gets no new skill, and an old one in it is still removed below.
        if (skillType == 0) continue;
        int level = std::max(1, GameTables::value(&type, (key + "_level").c_str()));
        // A level carries over only for the same skill type in the same slot: level 5 held against
        // 1 in the row gives 5, while the same skill moved to another slot starts at the row's
        // level.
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
    // Removed last, as the loop above still reads their levels.
    for (int id : old) skills.remove(id);
}

void RoleRecords::noteExhibit(RoleEdit& edit, int cardType) {
    namespace exhibit = keys::exhibit;
    RoleState& role = edit.state();
    bool owned = false;
    for (const auto& [id, card] : role.cards.records())
        if (card[keys::card::kType].asInt() == cardType) owned = true;
    const int state = owned ? kExhibitOwned : kExhibitSeen;
    for (const auto& [id, seen] : role.exhibits.records()) {
        if (seen[exhibit::kCardType].asInt() != cardType) continue;
        // Writing only on a difference keeps an unchanged entry from being marked modified.
        // modify() neither adds nor erases records, so the loop's iterator stays valid.
        if (seen[exhibit::kState].asInt() != state) (*role.exhibits.modify(id))[exhibit::kState] = state;
        return;
    }
    role.exhibits.add(record({{exhibit::kId, edit.newId(keys::stored::kExhibits)},
                              {exhibit::kAccount, static_cast<Json::Int64>(edit.account())},
                              {exhibit::kCardType, cardType},
                              {exhibit::kState, state}}));
}

int RoleRecords::addStack(RoleEdit& edit, RecordList RoleState::*list, const char* kind, int type, int count) {
    namespace stack = keys::stack;
    RecordList& stacks = edit.state().*list;
    // 0 can stand for no stack because newId() starts at 1.
    if (const int id = gatherStacks(stacks, type); id != 0) {
        Json::Value& held = *stacks.modify(id);
        // Added in 64 bits before clamping: 2147483647 held plus 10 stays at 2147483647 instead of
        // overflowing.
        held[stack::kCount] = clampedCount(static_cast<int64_t>(stackCount(held)) + std::max(0, count));
        return id;
    }
    const int id = edit.newId(kind);
    stacks.add(record({{stack::kId, id},
                       {stack::kAccount, static_cast<Json::Int64>(edit.account())},
                       {stack::kType, type},
                       {stack::kCount, count}}));
    return id;
}

int RoleRecords::gatherStacks(RecordList& stacks, int type) {
    namespace stack = keys::stack;
    std::vector<int> ids;
    int64_t total = 0;
    for (const auto& [id, held] : stacks.records()) {
        if (!held[stack::kType].isInt() || held[stack::kType].asInt() != type) continue;
        ids.push_back(id);
        total += stackCount(held);
    }
    if (ids.empty()) return 0;
    // Records come in id order, so this is the highest id. Stacks 3, 8 and 12 with counts 5, 2 and
    // 4 end as stack 12 with 11.
    const int kept = ids.back();
    // Returns before modify(), so a lone stack gets no change mark from being looked up.
    if (ids.size() == 1) return kept;
    ids.pop_back();
    // Done after the scan, since erasing the record being visited would invalidate the loop's
    // iterator.
    for (int id : ids) stacks.remove(id);
    (*stacks.modify(kept))[stack::kCount] = clampedCount(total);
    return kept;
}

int RoleRecords::stackCount(const Json::Value& stack) {
    const Json::Value& value = stack[keys::stack::kCount];
    // A missing count, the text "5" and -3 all give 0; asInt() runs only on a value that fits an
    // int, so it cannot throw here.
    return value.isInt() ? std::max(0, value.asInt()) : 0;
}

}  // namespace gameserver
