/*
 * Derives the numbers stored on equipment, cards and the role from their types, levels and worn
 * pieces. refresh() works in a fixed order: first the pieces, then for each card its own stats,
 * totals, skill chance and fight capacity, and last the role's sums over the team. Values are
 * written only where they differ, so a second run on unchanged data writes nothing. It has to run
 * again after a change to a level, a nature, a wearer or the team.
 */
#include "server/rules/card/CardMath.h"

#include <array>
#include <string>

#include "server/base/JsonField.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace card = keys::card;
namespace equip = keys::equip;

// The six attributes in the order cards and equipment carry them, with
// the names of their columns in card_type and equip rows. Nature types 1
// to 6 raise them by add_value / 100 percent.
using Stats = std::array<int, 6>;
// The index k means the same attribute in both lists and in the key arrays of cards and equipment,
// so an entry moved in one must move in the others.
const char* const kTypeNames[] = {"hp", "att", "def", "crit", "avoid", "speed"};
const char* const kEquipNames[] = {"hp", "attack", "defense", "crit", "avoid", "speed"};

void setIfChanged(RecordList& list, int id, const char* key, int value) {
    const Json::Value* record = list.find(id);
    // A field that is absent or no integer is written even when the new value is 0. An unknown id
    // is ignored.
    if (record == nullptr || (JsonField::isInteger((*record)[key]) && (*record)[key].asInt() == value)) return;
    (*list.modify(id))[key] = value;
}

// A piece's stats: its type's base and add columns, and one strengthen
// column per strengthen level. The detail popup shows the add part apart.
Stats equipStats(const Json::Value& piece, const GameTables& tables) {
    const Json::Value* row = tables.equip(JsonField::integer(piece, equip::kType));
    const int level = JsonField::integer(piece, equip::kStrengthenLevel);
    Stats stats{};
    for (size_t k = 0; k < 6; ++k) {
        const std::string name = kEquipNames[k];
        // With base 100, add 20 and 5 per strengthen level, a piece at level 3 has 100 + 20 + 3 *
        // 5 = 135.
        stats[k] = GameTables::value(row, ("base_" + name).c_str()) + GameTables::value(row, ("add_" + name).c_str()) +
                   level * GameTables::value(row, ("strengthen_" + name).c_str());
    }
    return stats;
}

}  // namespace

int CardMath::fightCapacity(const Json::Value& record) {
    auto total = [&record](size_t k) { return JsonField::integer(record, card::kTotals[k]); };
    // Totals of 503 hp, 80 attack, 60 defense, 10 crit, 5 avoid and 30 speed give 100 + 80 + 60 +
    // 30 + 30 = 300; the hp remainder is dropped.
    return total(0) / 5 + total(1) + total(2) + 2 * (total(3) + total(4)) + total(5);
}

void CardMath::refresh(RoleState& state, const GameTables& tables) {
    for (const auto& [id, piece] : state.equipment.records()) {
        const Stats stats = equipStats(piece, tables);
        for (size_t k = 0; k < 6; ++k) setIfChanged(state.equipment, id, equip::kStats[k], stats[k]);
        // A piece keeps its type's position in the bag too: the switch list
        // offers the bag's pieces of the position it was opened on.
        if (const Json::Value* row = tables.equip(JsonField::integer(piece, equip::kType))) {
            const int position = GameTables::value(row, "position");
            // A position outside 1 to 6 leaves the piece's stored one as it is.
            if (position >= 1 && position <= 6) setIfChanged(state.equipment, id, equip::kPosition, position);
        }
    }

    int teamCapacity = 0;
    int teamCommand = 0;
    for (const auto& [id, owned] : state.cards.records()) {
        const Json::Value* type = tables.cardType(JsonField::integer(owned, card::kType));
        const int level = JsonField::integer(owned, card::kLevel);
        Stats worn{};
        for (const auto& [equipId, piece] : state.equipment.records()) {
            (void)equipId;
            // Each piece names its wearer by card id, so the card's equipment is found by going
            // through all pieces.
            if (JsonField::integer(piece, equip::kWearer) != id) continue;
            const Stats stats = equipStats(piece, tables);
            for (size_t k = 0; k < 6; ++k) worn[k] += stats[k];
        }
        for (size_t k = 0; k < 6; ++k) {
            const std::string name = kTypeNames[k];
            const int own = GameTables::value(type, (name + "_base").c_str()) +
                            level * GameTables::value(type, (name + "_upgrade_factor").c_str());
            // Nature types count from 1 while k counts from 0.
            const Json::Value* nature =
                tables.cardNature(static_cast<int>(k) + 1, JsonField::integer(owned, card::kNatureLevels[k]));
            // The nature raises only the card's own part, not what it wears: 1234 with an
            // add_value of 1500 (15 percent) gains 185. The product is taken in 64 bits because it
            // can exceed an int before the division.
            const int gain =
                static_cast<int>(static_cast<long long>(own) * GameTables::value(nature, "add_value") / 10000);
            setIfChanged(state.cards, id, card::kStats[k], own);
            setIfChanged(state.cards, id, card::kTotals[k], own + worn[k] + gain);
        }
        // The chance is the plain base at level 1, unlike the stats above, which already hold one
        // upgrade factor at that level.
        setIfChanged(state.cards, id, card::kSkillChance,
                     GameTables::value(type, "skill_probability_base") +
                         (level - 1) * GameTables::value(type, "skill_probability_factor"));
        // The capacity is computed from the stored totals, so this must follow the loop that
        // writes them; the record is looked up again to read the new values.
        setIfChanged(state.cards, id, card::kFightCapacity, fightCapacity(*state.cards.find(id)));
        const int inTeam = JsonField::integer(owned, card::kInTeam);
        // Only members and the captain count towards the role's sums, so with no team both end as
        // 0.
        if (inTeam == card::kMember || inTeam == card::kCaptain) {
            teamCapacity += JsonField::integer(*state.cards.find(id), card::kFightCapacity);
            teamCommand += GameTables::value(type, "req_command");
        }
    }
    if (state.role.get(keys::role::kFightCapacity) != teamCapacity)
        state.role.set(keys::role::kFightCapacity, teamCapacity);
    if (state.role.get(keys::role::kTeamCommand) != teamCommand) state.role.set(keys::role::kTeamCommand, teamCommand);
}

}  // namespace gameserver
