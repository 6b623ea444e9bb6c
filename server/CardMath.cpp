/*
 * Recomputes the derived numbers of a role from its records and the game tables. refresh() first
 * writes the attributes of each piece of equipment, then each card's own values, totals, skill
 * probability and fight capacity, and last the team sums on the role. Within a card the order
 * matters, because the capacity is computed from the totals just stored. Values that already match
 * are not written again.
 */
#include "CardMath.h"

#include <array>
#include <string>

#include "JsonField.h"

namespace gameserver {

namespace {

// The six attributes in the order cards and equipment carry them.
using Stats = std::array<int, 6>;
// The two name lists differ in spelling because they build column names for different tables, but
// index k means the same attribute in every array here.
const char* const kTypeNames[] = {"hp", "att", "def", "crit", "avoid", "speed"};
const char* const kEquipNames[] = {"hp", "attack", "defense", "crit", "avoid", "speed"};
// Card record keys of each attribute and its total.
const char* const kCardKeys[] = {"7", "9", "11", "13", "15", "17"};
const char* const kCardTotalKeys[] = {"8", "10", "12", "14", "16", "18"};
// Equipment record keys "5".."10".
const char* const kEquipKeys[] = {"5", "6", "7", "8", "9", "10"};
// Nature levels "19".."24" of nature types 1..6, which raise hp, attack,
// defence, crit, avoid and speed by add_value / 100 percent.
const char* const kNatureKeys[] = {"19", "20", "21", "22", "23", "24"};

// A missing record is ignored. An equal integer returns before modify() is reached, while a value
// of another type is overwritten.
void setIfChanged(RecordList& list, int id, const char* key, int value) {
    const Json::Value* record = list.find(id);
    if (record == nullptr || (JsonField::isInteger((*record)[key]) && (*record)[key].asInt() == value)) return;
    (*list.modify(id))[key] = value;
}

// Each attribute is base plus level times strengthening: base 10, strengthening 3 and level 4 give
// 22.
Stats equipStats(const Json::Value& equip, const GameTables& tables) {
    const Json::Value* row = tables.equip(JsonField::integer(equip, "3"));
    const int level = JsonField::integer(equip, "4");
    Stats stats{};
    for (size_t k = 0; k < 6; ++k)
        stats[k] = GameTables::value(row, ("base_" + std::string(kEquipNames[k])).c_str()) +
                   level * GameTables::value(row, ("strengthen_" + std::string(kEquipNames[k])).c_str());
    return stats;
}

}  // namespace

// Integer division drops the remainder of hp. Totals of 500, 80, 60, 10, 5 and 30 give 100 + 80 +
// 60 + 2 * 15 + 30 = 300.
int CardMath::fightCapacity(const Json::Value& card) {
    auto total = [&card](size_t k) { return JsonField::integer(card, kCardTotalKeys[k]); };
    return total(0) / 5 + total(1) + total(2) + 2 * (total(3) + total(4)) + total(5);
}

void CardMath::refresh(RoleState& state, const GameTables& tables) {
    for (const auto& [id, equip] : state.equipment.records()) {
        const Stats stats = equipStats(equip, tables);
        for (size_t k = 0; k < 6; ++k) setIfChanged(state.equipment, id, kEquipKeys[k], stats[k]);
    }

    int teamCapacity = 0;
    int teamCommand = 0;
    for (const auto& [id, card] : state.cards.records()) {
        const Json::Value* type = tables.cardType(JsonField::integer(card, "2"));
        const int level = JsonField::integer(card, "4");
        Stats worn{};
        for (const auto& [equipId, equip] : state.equipment.records()) {
            (void)equipId;
            // Field "2" of a piece of equipment holds the id of the card wearing it.
            if (JsonField::integer(equip, "2") != id) continue;
            const Stats stats = equipStats(equip, tables);
            for (size_t k = 0; k < 6; ++k) worn[k] += stats[k];
        }
        for (size_t k = 0; k < 6; ++k) {
            const std::string name = kTypeNames[k];
            const int own = GameTables::value(type, (name + "_base").c_str()) +
                            level * GameTables::value(type, (name + "_upgrade_factor").c_str());
            const Json::Value* nature =
                tables.cardNature(static_cast<int>(k) + 1, JsonField::integer(card, kNatureKeys[k]));
            // The product is widened before the division so that it cannot overflow an int. An own
            // value of 180 with add_value 2500 gains 45; worn equipment is not raised.
            const int gain =
                static_cast<int>(static_cast<long long>(own) * GameTables::value(nature, "add_value") / 10000);
            setIfChanged(state.cards, id, kCardKeys[k], own);
            setIfChanged(state.cards, id, kCardTotalKeys[k], own + worn[k] + gain);
        }
        // The first level adds nothing: base 20 and factor 2 give 26 at level 4.
        setIfChanged(state.cards, id, "5",
                     GameTables::value(type, "skill_probability_base") +
                         (level - 1) * GameTables::value(type, "skill_probability_factor"));
        // The record is looked up again so that the totals written in the loop above are the ones
        // counted.
        setIfChanged(state.cards, id, "25", fightCapacity(*state.cards.find(id)));
        const int inTeam = JsonField::integer(card, "6");
        // Only cards marked 1 or 2 count towards the team's capacity and command.
        if (inTeam == 1 || inTeam == 2) {
            teamCapacity += JsonField::integer(*state.cards.find(id), "25");
            teamCommand += GameTables::value(type, "req_command");
        }
    }
    if (state.role.get("18") != teamCapacity) state.role.set("18", teamCapacity);
    if (state.role.get("16") != teamCommand) state.role.set("16", teamCommand);
}

}  // namespace gameserver
