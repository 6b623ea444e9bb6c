/*
 * Copies role records and table rows into plain fighter values for the two sides of a battle.
 * ofRole() starts a fresh object with the player's side, and the add functions then work on that
 * object: the guest takes a point still free, and each enemy function appends to the stages
 * already there. The NPC enemies store npc first and share addNpcStages(), which reads it. The
 * role enemies share addRoleCards(), which appends the single stage that addRoleEnemy() goes on to
 * fill.
 */
#include "server/battle/BattleSides.h"

#include <algorithm>
#include <array>
#include <string>

#include "server/base/JsonField.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {
constexpr int kPoints = 5;  // a formation template's points
constexpr int kPlayerSide = 1, kEnemySide = 2;
constexpr int kPlayerCardKind = 1;  // the team kind of a side of player cards

int value(const Json::Value& row, const char* key) { return GameTables::value(&row, key); }
bool byPosition(const BattleFighter& a, const BattleFighter& b) { return a.position < b.position; }

// The card's skill in its lowest slot, with its level.
void firstSkill(const RoleState& role, int cardId, BattleFighter& fighter) {
    namespace skill = keys::cardSkill;
    // Zero means that no skill is taken yet. With slots 3, 1, 2 in record order, 3 is taken, 1
    // replaces it and 2 is passed over; of two equal slots the earlier record stays. A card
    // without a skill keeps skillType 0 and skillLevel 1.
    int slot = 0;
    for (const auto& [id, owned] : role.cardSkills.records()) {
        (void)id;
        if (JsonField::integer(owned, skill::kCard) != cardId) continue;
        const int ownSlot = JsonField::integer(owned, skill::kSlot);
        if (slot != 0 && ownSlot >= slot) continue;
        slot = ownSlot;
        fighter.skillType = JsonField::integer(owned, skill::kType);
        fighter.skillLevel = std::max(1, JsonField::integer(owned, skill::kLevel));
    }
}

// Leaves position at 0 and side at the player's, so a caller must set the position, and the side
// too for an enemy. The skill is looked up among the records of `role`, which must therefore be
// the role that holds the card. HP is at least 1, so a card starts standing, while speed may stay
// negative.
BattleFighter playerCard(const RoleState& role, const GameTables& tables, const Json::Value& card) {
    namespace c = keys::card;
    BattleFighter fighter;
    fighter.side = kPlayerSide;
    fighter.id = JsonField::integer(card, c::kId);
    fighter.type = JsonField::integer(card, c::kType);
    fighter.level = std::max(1, JsonField::integer(card, c::kLevel));
    fighter.fullHp = std::max(1, JsonField::integer(card, c::kHpTotal));
    fighter.attack = std::max(0, JsonField::integer(card, c::kAttackTotal));
    fighter.defense = std::max(0, JsonField::integer(card, c::kDefenseTotal));
    fighter.crit = std::max(0, JsonField::integer(card, c::kCritTotal));
    fighter.avoid = std::max(0, JsonField::integer(card, c::kAvoidTotal));
    fighter.speed = JsonField::integer(card, c::kSpeedTotal);
    fighter.skillChance = std::max(0, JsonField::integer(card, c::kSkillChance));
    fighter.attackEffect = std::max(1, GameTables::value(tables.cardType(fighter.type), "common_attack_effect"));
    firstSkill(role, fighter.id, fighter);
    return fighter;
}

BattleFighter npcCard(const GameTables& tables, int type, int position) {
    const Json::Value* row = tables.find("npc_card_type", "id", type);
    BattleFighter fighter;
    fighter.side = kEnemySide;
    fighter.position = position;
    // Numbered by place and not by type, so two cards of one type in a stage still have different
    // ids.
    fighter.id = position + 1;
    fighter.type = type;
    fighter.fullHp = std::max(1, GameTables::value(row, "hp"));
    fighter.attack = std::max(0, GameTables::value(row, "att"));
    fighter.defense = std::max(0, GameTables::value(row, "def"));
    fighter.crit = std::max(0, GameTables::value(row, "crit"));
    fighter.avoid = std::max(0, GameTables::value(row, "avoid"));
    fighter.speed = GameTables::value(row, "speed");
    fighter.skillType = GameTables::value(row, "skill_type");
    fighter.skillLevel = std::max(1, GameTables::value(row, "skill_level"));
    fighter.skillChance = std::max(0, GameTables::value(row, "skill_probability"));
    fighter.attackEffect = std::max(1, GameTables::value(row, "common_attack_effect"));
    return fighter;
}
}  // namespace

BattleSides BattleSides::ofRole(const RoleState& role, const GameTables& tables) {
    namespace c = keys::card;
    BattleSides sides;
    // Team place of every card in the battle team, by card id.
    std::vector<std::pair<int, const Json::Value*>> members;
    for (const auto& [id, place] : role.team.records()) {
        (void)id;
        const Json::Value* card = role.cards.find(JsonField::integer(place, keys::team::kCard));
        if (card == nullptr) continue;
        const int mark = JsonField::integer(*card, c::kInTeam);
        if (mark != c::kMember && mark != c::kCaptain) continue;
        // Team places count from 1 and points from 0. The range is not checked here, so place 0
        // gives -1 and is sorted out below.
        members.emplace_back(JsonField::integer(place, keys::team::kPosition) - 1, card);
    }
    std::array<bool, kPoints> taken{};
    std::vector<std::pair<int, const Json::Value*>> misplaced;
    // Cards with a valid point claim it in this first pass, before any misplaced card gets one.
    // With places 1, 1 and 7 the points are 0, 0 and 6: the first card takes 0, and the other two
    // wait and then get 1 and 2.
    for (const auto& [point, card] : members) {
        // The range tests come first because `point` indexes `taken`.
        if (point < 0 || point >= kPoints || taken[point]) {
            misplaced.emplace_back(point, card);
            continue;
        }
        taken[point] = true;
        BattleFighter fighter = playerCard(role, tables, *card);
        fighter.position = point;
        sides.player.push_back(fighter);
    }
    for (const auto& [point, card] : misplaced) {
        (void)point;
        auto free = std::find(taken.begin(), taken.end(), false);
        if (free == taken.end()) break;
        *free = true;
        BattleFighter fighter = playerCard(role, tables, *card);
        fighter.position = static_cast<int>(free - taken.begin());
        sides.player.push_back(fighter);
    }
    // The second pass appends cards out of place order, so the side is sorted once both are done.
    // captainPosition then holds a point and not an index into `player`, and stays 0 when no card
    // is marked captain.
    std::sort(sides.player.begin(), sides.player.end(), byPosition);
    for (const BattleFighter& fighter : sides.player)
        if (JsonField::integer(*role.cards.find(fighter.id), c::kInTeam) == c::kCaptain)
            sides.captainPosition = fighter.position;

    // The level stays 0 when the role holds no record of the chosen skill's type.
    sides.roleSkill = role.detail.get(keys::detail::kRoleSkill);
    for (const auto& [id, skill] : role.roleSkills.records()) {
        (void)id;
        if (JsonField::integer(skill, keys::roleSkill::kType) == sides.roleSkill)
            sides.roleSkillLevel = JsonField::integer(skill, keys::roleSkill::kLevel);
    }
    return sides;
}

void BattleSides::addGuestCaptain(const RoleState& guest, const GameTables& tables) {
    namespace c = keys::card;
    std::array<bool, kPoints> taken{};
    // Each position already on the side is used as an index, so it must be 0 to 4, as ofRole()
    // leaves it.
    for (const BattleFighter& fighter : player) taken[fighter.position] = true;
    auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) return;
    for (const auto& [id, card] : guest.cards.records()) {
        (void)id;
        if (JsonField::integer(card, c::kInTeam) != c::kCaptain) continue;
        BattleFighter fighter = playerCard(guest, tables, card);
        fighter.position = static_cast<int>(free - taken.begin());
        player.push_back(fighter);
        // Keeps the side in position order. With points 0, 1 and 3 held, the guest takes 2 and
        // moves ahead of the card on 3; captainPosition is a point, so it stays right.
        std::sort(player.begin(), player.end(), byPosition);
        return;
    }
}

void BattleSides::addInstanceEnemy(const GameTables& tables, int node) {
    npc = GameTables::value(tables.find("battle_copy_node", "id", node), "npc_id");
    addNpcStages(tables);
}

void BattleSides::addTowerEnemy(const GameTables& tables, int floor) {
    npc = GameTables::value(tables.find("battle_pass_level", "id", floor), "npc_id");
    addNpcStages(tables);
}

void BattleSides::addRoleEnemy(const RoleState& rival, int64_t account, const GameTables& tables) {
    // An empty id list still appends one stage, which makes back() valid even for a rival without
    // a team.
    addRoleCards(rival, account, tables, {});
    Stage& stage = stages.back();
    // ofRole() marks its cards as the player's, so each copy is switched to the enemy side. The
    // loop reads a member of a temporary directly, which keeps the whole temporary alive until the
    // loop ends.
    for (BattleFighter fighter : ofRole(rival, tables).player) {
        fighter.side = kEnemySide;
        stage.enemies.push_back(fighter);
    }
}

void BattleSides::addRoleCards(const RoleState& rival, int64_t account, const GameTables& tables,
                               const std::vector<int>& cardIds) {
    enemyRole = account;
    enemyName = rival.role.value()[keys::role::kName].asString();
    enemyKind = kPlayerCardKind;
    Stage stage;
    for (int cardId : cardIds) {
        const Json::Value* card = rival.cards.find(cardId);
        // The position is the number of cards placed so far, so an id not held leaves no gap: for
        // ids 7, 9, 12 with 9 not held, 7 stands on point 0 and 12 on point 1. A repeated id is
        // placed again.
        if (card == nullptr || static_cast<int>(stage.enemies.size()) >= kPoints) continue;
        BattleFighter fighter = playerCard(rival, tables, *card);
        fighter.side = kEnemySide;
        fighter.position = static_cast<int>(stage.enemies.size());
        stage.enemies.push_back(fighter);
    }
    stages.push_back(std::move(stage));
}

void BattleSides::addNpcStages(const GameTables& tables) {
    std::vector<const Json::Value*> rows;
    // An npc of 0 means no enemy was found, so it matches no row, not even one whose npc_id is 0.
    for (const Json::Value& row : tables.rows("battle_npc_stage"))
        if (npc != 0 && value(row, "npc_id") == npc) rows.push_back(&row);
    // Stable, so rows with the same state_index keep their table order and the stages come out the
    // same each time.
    std::stable_sort(rows.begin(), rows.end(), [](const Json::Value* a, const Json::Value* b) {
        return value(*a, "state_index") < value(*b, "state_index");
    });
    for (const Json::Value* row : rows) {
        Stage stage;
        stage.row = value(*row, "id");
        stage.templateType = std::max(1, value(*row, "template_type"));
        stage.gold = std::max(0, value(*row, "award_gold"));
        stage.stone = std::max(0, value(*row, "award_stone"));
        // The columns count from 1, and a zero leaves its point empty without moving the others:
        // with only card_type_2 and card_type_5 set, the enemies stand on points 1 and 4 with ids
        // 2 and 5.
        for (int point = 0; point < kPoints; ++point) {
            const std::string key = "card_type_" + std::to_string(point + 1);
            const int type = value(*row, key.c_str());
            if (type != 0) stage.enemies.push_back(npcCard(tables, type, point));
        }
        stages.push_back(std::move(stage));
    }
}

}  // namespace gameserver
