#include "server/testmode/SampleState.h"

#include <array>
#include <initializer_list>
#include <string>

namespace gameserver {

namespace {

constexpr int kAccount = 10001;
constexpr int kRoleId = 1;
// 2026-01-01 and 2027-01-01, 00:00 UTC.
constexpr int kYearStart = 1767225600;
constexpr int kYearEnd = 1798761600;

// A record with the values under "0", "1", ... in the order given.
Json::Value numbered(std::initializer_list<Json::Value> values) {
    Json::Value record(Json::objectValue);
    int key = 0;
    for (const Json::Value& value : values) record[std::to_string(key++)] = value;
    return record;
}

// The six attributes, in the order cards and equipment carry them.
struct Stats {
    int hp, attack, defense, crit, avoid, speed;

    Stats operator+(const Stats& other) const {
        return {hp + other.hp,     attack + other.attack, defense + other.defense,
                crit + other.crit, avoid + other.avoid,   speed + other.speed};
    }
};

// A rough strength figure of a card's totals, shown beside the card and
// summed over the team for the role.
int fightingCapacity(const Stats& total) {
    return total.hp / 5 + total.attack + total.defense + 2 * (total.crit + total.avoid) + total.speed;
}

struct Card {
    int id;
    int type;  // card_type.json
    int level;
    int exp;  // gathered towards the next level
    int skillProbability;
    int inTeam;                  // 0 not in the team, 1 member, 2 captain
    Stats stats;                 // the card type's base values grown by its per-level factors
    std::array<int, 6> natures;  // levels of natures 1..6 (card_nature.json)
};

struct Equip {
    int id;
    int cardId;  // 0: in the bag
    int type;    // equip.json
    int strengthenLevel;
    Stats stats;   // the type's base values plus its strengthen gain per level
    int position;  // the type's position while worn, 0 in the bag
};

struct TeamSlot {
    int id;
    int cardId;
    int position;
};

const Card kCards[] = {
    {1, 10013, 15, 420, 39, 2, {1160, 336, 142, 19, 18, 105}, {2, 1, 0, 0, 0, 0}},
    {2, 10024, 12, 600, 41, 1, {1872, 473, 292, 21, 25, 113}, {1, 0, 1, 0, 0, 0}},
    {3, 10033, 10, 150, 34, 1, {1344, 159, 201, 14, 13, 120}, {0, 0, 0, 0, 0, 0}},
    {4, 10014, 5, 80, 34, 0, {1520, 436, 184, 14, 12, 96}, {0, 0, 0, 0, 0, 0}},
};

const Equip kEquipment[] = {
    {1, 1, 102, 3, {0, 104, 0, 0, 0, 0}, 1},
    {2, 1, 201, 2, {360, 0, 0, 0, 0, 0}, 2},
    {3, 0, 301, 0, {0, 0, 30, 0, 0, 0}, 0},
};

// Sent in the order 3, 1, 2 of their positions: the client sorts them.
const TeamSlot kTeam[] = {
    {3, 3, 3},
    {1, 1, 1},
    {2, 2, 2},
};

Stats wornBy(int cardId) {
    Stats worn{};
    for (const Equip& equip : kEquipment)
        if (equip.cardId == cardId) worn = worn + equip.stats;
    return worn;
}

const Card& cardOf(int cardId) {
    for (const Card& card : kCards)
        if (card.id == cardId) return card;
    return kCards[0];  // the slots name only the cards above
}

// "0" id, "1" account, "2" card type, "3" exp, "4" level, "5" skill
// probability, "6" in team, "7".."18" hp, attack, defense, crit, avoid and
// speed each followed by its total (with what the card wears), "19".."24"
// the nature levels, "25" fighting capacity.
Json::Value cardRecord(const Card& card) {
    const Stats& own = card.stats;
    const Stats total = own + wornBy(card.id);
    const auto& n = card.natures;
    return numbered({card.id,       kAccount,
                     card.type,     card.exp,
                     card.level,    card.skillProbability,
                     card.inTeam,   own.hp,
                     total.hp,      own.attack,
                     total.attack,  own.defense,
                     total.defense, own.crit,
                     total.crit,    own.avoid,
                     total.avoid,   own.speed,
                     total.speed,   n[0],
                     n[1],          n[2],
                     n[3],          n[4],
                     n[5],          fightingCapacity(total)});
}

// "0" id, "1" account, "2" wearer, "3" equipment type, "4" strengthen level,
// "5".."10" hp, attack, defense, crit, avoid, speed, "11" position.
Json::Value equipRecord(const Equip& equip) {
    const Stats& s = equip.stats;
    return numbered({equip.id, kAccount, equip.cardId, equip.type, equip.strengthenLevel, s.hp, s.attack, s.defense,
                     s.crit, s.avoid, s.speed, equip.position});
}

// "0" id, "1" account, "2" card, "3" its card type, "4" position, "5" captain.
Json::Value teamSlotRecord(const TeamSlot& slot) {
    const Card& card = cardOf(slot.cardId);
    return numbered({slot.id, kAccount, slot.cardId, card.type, slot.position, card.inTeam == 2 ? 1 : 0});
}

int teamCapacity() {
    int sum = 0;
    for (const Card& card : kCards)
        if (card.inTeam != 0) sum += fightingCapacity(card.stats + wornBy(card.id));
    return sum;
}

SampleState build() {
    SampleState state;
    // "0" id, "1" account, "2" name, "3" level, "4" exp, "5"/"6" stamina and
    // its cap, "7"/"8" activity and its cap, "9" gold, "10" stone, "11"
    // diamonds, "12" prestige, "13" title, "14" VIP level, "15" union, "16"
    // team command, "17" pooled card exp, "18" fighting capacity, "19"
    // friendship points.
    state.role = numbered({kRoleId, kAccount, "Hero",         12, 900, 96, 122, 40, 62, 52000, 180, 300, 120, 1, 0, 0,
                           39,      1500,     teamCapacity(), 40});
    // "0" id, "1" account, "2" chosen role skill, "3"/"4" last stamina and
    // activity regeneration, "5".."7" card, item and friend capacity, "8"
    // card-draw round, "9".."12" last stamina and activity purchase with the
    // day's counts, "13" last free diamond draw (0: never).
    state.roleDetail = numbered({kRoleId, kAccount, 1, kYearStart, kYearStart, 74, 72, 16, 0, 0, 0, 0, 0, 0});

    for (const Card& card : kCards) state.cards.push_back(cardRecord(card));
    for (const TeamSlot& slot : kTeam) state.teamSlots.push_back(teamSlotRecord(slot));
    for (const Equip& equip : kEquipment) state.equipment.push_back(equipRecord(equip));

    // "0" id, "1" account, "2" item type (item_type.json), "3" count.
    state.items = {numbered({1, kAccount, 31, 5}), numbered({2, kAccount, 33, 2}), numbered({3, kAccount, 39, 12}),
                   numbered({4, kAccount, 42, 8})};
    // "0" id, "1" account, "2" chip type (item_chip.json), "3" count.
    state.chips = {numbered({1, kAccount, 601, 3}), numbered({2, kAccount, 605, 7})};
    // "0" id, "1" card, "2" slot on the card, "3" skill type
    // (card_skill_type.json), "4" level: each card's card-type skills.
    state.cardSkills = {numbered({1, 1, 1, 11, 2}), numbered({2, 2, 1, 21, 2}), numbered({3, 2, 2, 22, 1}),
                        numbered({4, 3, 1, 31, 1}), numbered({5, 4, 1, 11, 2}), numbered({6, 4, 2, 12, 1})};
    // "0" id, "1" account, "2" buff type (3: the world-boss buff), "3"/"4"
    // begin and end, "5" its value.
    state.buffs = {numbered({1, kAccount, 3, kYearStart, kYearEnd, 10})};
    return state;
}

}  // namespace

const SampleState& SampleState::get() {
    static const SampleState state = build();
    return state;
}

}  // namespace gameserver
