// The card actions: level-ups, the quality step, skill and nature upgrades,
// inheritance and the sale of cards to the system.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/card/CardRulesSupport.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

using S = CardRulesSupport;

constexpr int kUpgradeSkill = kinds::action("upgrade_card_skill");
constexpr int kUpgradeNature = kinds::action("upgrade_card_nature");
constexpr int kUpgradeLevel = kinds::action("upgrade_card_level");
constexpr int kUpgradeQuality = kinds::action("upgrade_card_quality");
constexpr int kInherit = kinds::action("card_inherit");
constexpr int kSell = kinds::action("sell_card_to_system");
constexpr int kUpgradeToTop = kinds::action("upgrade_card_level_to_top");

// Nature types 1..6, each with its level key on the card.
constexpr int kNatureTypes = static_cast<int>(std::size(keys::card::kNatureLevels));

Json::Value refuse(int code) { return RoleEdit::refuse(code); }

int value(const Json::Value* row, const std::string& key) { return GameTables::value(row, key.c_str()); }

// The level row whose costs take the card one level up: null, with
// `refusal` kRetMaxLevel, at its type's max level or when the table has no
// row for its quality and level.
const Json::Value* nextLevelCost(const GameTables& tables, const OwnCard& card, int level, int& refusal) {
    const Json::Value* row = level < value(card.type, "max_level") ? tables.cardLevel(card.quality, level) : nullptr;
    if (row == nullptr) refusal = kRetMaxLevel;
    return row;
}

CardCost levelCost(const Json::Value& row) {
    CardCost cost;
    cost.gold = value(&row, "cost_gold");
    cost.cardExp = value(&row, "cost_exp");
    return cost;
}

// The card type of the next quality of the same class: the class id
// followed by the quality + 1 ("%d%d" read back as a number), as the
// quality popup previews it; null when the table has none.
const Json::Value* nextQualityType(const GameTables& tables, const Json::Value& type) {
    const int classId = value(&type, "class_id");
    const int quality = value(&type, "quality");
    if (classId <= 0 || quality < 0) return nullptr;
    const std::string digits = std::to_string(classId) + std::to_string(quality + 1);
    if (digits.size() > 9) return nullptr;  // past what a card type id holds
    return tables.cardType(std::atoi(digits.c_str()));
}

// The gold an inheritance costs per unit of the giving card's halved
// experience, by the giving card's quality.
int inheritFactor(int quality) {
    if (quality == 2) return 2;
    if (quality >= 3 && quality <= 5) return 3;
    if (quality >= 6 && quality <= 9) return 4;
    return 1;
}

int expAll(const GameTables& tables, const OwnCard& card) {
    return std::max(0, GameTables::value(tables.cardLevel(card.quality, card.level), "cost_exp_all"));
}

// The level a card of `quality` stands at with `exp` accumulated
// experience: that of the last level row of the quality, in table order,
// whose accumulated experience it reaches; 0 when it reaches none.
int levelForExp(const GameTables& tables, int quality, int64_t exp) {
    int level = 0;
    for (const Json::Value& row : tables.rows("card_level"))
        if (value(&row, "quality") == quality && value(&row, "cost_exp_all") <= exp) level = value(&row, "level");
    return level;
}

// The card of "card_id" and the integer param `name` that comes with it
// (into `extra`); nothing, with `refusal` set, when either is wrong.
std::optional<OwnCard> cardWith(RoleEdit& edit, const Json::Value& params, const char* name, int& extra, int& refusal) {
    std::optional<OwnCard> card = S::ownCard(edit, params, "card_id", refusal);
    const std::optional<int> value = RuleParams::integer(params, name);
    if (!value) {
        if (card) refusal = kRetParamError;
        return std::nullopt;
    }
    extra = *value;
    return card;
}

// Single level-up: the cost row of the card's level, paid from gold and the
// card-experience pool; "add_exp" is the experience the client showed.
Json::Value upgradeLevel(RoleEdit& edit, const Json::Value& params) {
    int refusal = kRetOk, addExp = 0;
    const std::optional<OwnCard> card = cardWith(edit, params, "add_exp", addExp, refusal);
    if (!card) return refuse(refusal);
    const Json::Value* row = nextLevelCost(edit.tables(), *card, card->level, refusal);
    if (row == nullptr) return refuse(refusal);
    if (addExp != value(row, "cost_exp")) return refuse(kRetParamError);
    const CardCost cost = levelCost(*row);
    if (const int code = cost.shortfall(edit.state())) return refuse(code);
    cost.charge(edit.state());
    (*edit.state().cards.modify(card->id))[keys::card::kLevel] = card->level + 1;
    TaskProgress::cardLevels(edit);
    return edit.commit();
}

// One-key level-up: single level-ups one after the other while gold and
// the pool pay for the next one, up to the type's max level.
Json::Value upgradeLevelToTop(RoleEdit& edit, const Json::Value& params) {
    int refusal = kRetOk;
    const std::optional<OwnCard> card = S::ownCard(edit, params, "card_id", refusal);
    if (!card) return refuse(refusal);
    int level = card->level;
    for (;;) {
        int stop = kRetOk;
        const Json::Value* row = nextLevelCost(edit.tables(), *card, level, stop);
        const CardCost cost = row != nullptr ? levelCost(*row) : CardCost();
        if (row != nullptr) stop = cost.shortfall(edit.state());
        if (stop != kRetOk) {
            refusal = stop;  // why the next level is out of reach
            break;
        }
        cost.charge(edit.state());
        ++level;
    }
    if (level == card->level) return refuse(refusal);
    (*edit.state().cards.modify(card->id))[keys::card::kLevel] = level;
    TaskProgress::cardLevels(edit);
    return edit.commit();
}

// The material cards of a quality step: for each cost_card_type slot of
// the card's type, a card of that type of its own, never the card itself,
// the first free one in id order. Cards in the team are never spent.
std::optional<std::vector<int>> qualityMaterials(const RoleState& role, const OwnCard& card, int& refusal) {
    std::vector<int> chosen;
    for (int slot = 1; slot <= 4; ++slot) {
        const int wanted = value(card.type, "cost_card_type" + std::to_string(slot));
        if (wanted == 0) continue;
        int found = 0;
        bool onlyInTeam = false;
        for (const auto& [id, other] : role.cards.records()) {
            if (id == card.id || JsonField::integer(other, keys::card::kType) != wanted) continue;
            if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) continue;
            if (S::teamRefusal(role, id) != kRetOk) {
                onlyInTeam = true;
                continue;
            }
            found = id;
            break;
        }
        if (found == 0) {
            refusal = onlyInTeam ? kRetInTeam : kRetMaterialsShort;
            return std::nullopt;
        }
        chosen.push_back(found);
    }
    return chosen;
}

// Quality step: at its type's max level the card becomes the next quality
// of its class, for the type's gold, material cards and items.
Json::Value upgradeQuality(RoleEdit& edit, const Json::Value& params) {
    int refusal = kRetOk;
    const std::optional<OwnCard> card = S::ownCard(edit, params, "card_id", refusal);
    if (!card) return refuse(refusal);
    const Json::Value* next = nextQualityType(edit.tables(), *card->type);
    if (next == nullptr) return refuse(kRetMaxLevel);
    if (card->level < value(card->type, "max_level")) return refuse(kRetLevelShort);
    RoleState& role = edit.state();
    const std::optional<std::vector<int>> materials = qualityMaterials(role, *card, refusal);
    if (!materials) return refuse(refusal);
    CardCost cost;
    cost.gold = value(card->type, "cost_gold");
    for (int slot = 1; slot <= 2; ++slot)
        cost.addItem(value(card->type, "cost_item_type" + std::to_string(slot)),
                     value(card->type, "cost_item_count" + std::to_string(slot)));
    if (const int code = cost.shortfall(role)) return refuse(code);

    cost.charge(role);
    const int nextType = value(next, "id");
    const int oldType = JsonField::integer(*card->record, keys::card::kType);
    (*role.cards.modify(card->id))[keys::card::kType] = nextType;
    RoleRecords::resetCardSkills(edit, card->id, *next);
    RoleRecords::noteExhibit(edit, nextType);
    RoleRecords::noteExhibit(edit, oldType);
    std::vector<int> slots;
    for (const auto& [id, slot] : role.team.records())
        if (JsonField::integer(slot, keys::team::kCard) == card->id) slots.push_back(id);
    for (int id : slots) (*role.team.modify(id))[keys::team::kCardType] = nextType;
    for (int id : *materials) S::removeCard(edit, id);
    return edit.commit();
}

// What raising a skill or a nature from its level row `row` costs, while
// `next`, the row of the level above, exists: gold and the stone under
// `stoneKey`. Nothing, with `refusal` set, at the top level (kRetMaxLevel)
// or while the card is below the row's card level (kRetLevelShort).
std::optional<CardCost> stepCost(const OwnCard& card, const Json::Value* row, const Json::Value* next,
                                 const char* stoneKey, int& refusal) {
    if (row == nullptr || next == nullptr) {
        refusal = kRetMaxLevel;
        return std::nullopt;
    }
    if (card.level < value(row, "req_card_level")) {
        refusal = kRetLevelShort;
        return std::nullopt;
    }
    CardCost cost;
    cost.gold = value(row, "cost_gold");
    cost.stone = value(row, stoneKey);
    return cost;
}

// Skill upgrade: one level of a skill of the card, for the costs of its
// current level row, while a next level exists.
Json::Value upgradeSkill(RoleEdit& edit, const Json::Value& params) {
    int refusal = kRetOk, skillId = 0;
    const std::optional<OwnCard> card = cardWith(edit, params, "card_skill_id", skillId, refusal);
    if (!card) return refuse(refusal);
    RoleState& role = edit.state();
    const Json::Value* skill = role.cardSkills.find(skillId);
    if (skill == nullptr) return refuse(kRetNoSuchObject);
    if (JsonField::integer(*skill, keys::cardSkill::kCard) != card->id)
        return refuse(kRetParamError);  // a skill of another card
    const int skillType = JsonField::integer(*skill, keys::cardSkill::kType);
    const int level = JsonField::integer(*skill, keys::cardSkill::kLevel);
    const std::optional<CardCost> cost = stepCost(*card, edit.tables().cardSkill(skillType, level),
                                                  edit.tables().cardSkill(skillType, level + 1), "cost_stone", refusal);
    if (!cost) return refuse(refusal);
    if (const int code = cost->shortfall(role)) return refuse(code);

    cost->charge(role);
    (*role.cardSkills.modify(skillId))[keys::cardSkill::kLevel] = level + 1;
    // The skill list is not part of the change set: the changed card makes
    // the client fetch the card, and its skill page asks for the skills again.
    role.cards.modify(card->id);
    return edit.commit();
}

// Nature upgrade: one level of one of the card's six natures, for the
// costs of its current level row, while a row for the next level exists.
Json::Value upgradeNature(RoleEdit& edit, const Json::Value& params) {
    int refusal = kRetOk, nature = 0;
    const std::optional<OwnCard> card = cardWith(edit, params, "card_nature_type", nature, refusal);
    if (!card) return refuse(refusal);
    if (nature < 1 || nature > kNatureTypes) return refuse(kRetParamError);
    const char* key = keys::card::kNatureLevels[nature - 1];
    const int level = JsonField::integer(*card->record, key);
    const Json::Value* row = edit.tables().cardNature(nature, level);
    std::optional<CardCost> cost =
        stepCost(*card, row, edit.tables().cardNature(nature, level + 1), "req_stone", refusal);
    if (!cost) return refuse(refusal);
    cost->addItem(value(row, "cost_item_type"), value(row, "cost_item_count"));
    RoleState& role = edit.state();
    if (const int code = cost->shortfall(role)) return refuse(code);

    cost->charge(role);
    (*role.cards.modify(card->id))[key] = level + 1;
    return edit.commit();
}

// Inheritance: the giving card's experience joins the receiving card's,
// which climbs to the level the pooled experience reaches (never above
// its type's max level); the giving card leaves the role.
Json::Value inherit(RoleEdit& edit, const Json::Value& params) {
    const std::optional<int> receiverId = RuleParams::integer(params, "card_id");
    const std::optional<int> giverId = RuleParams::integer(params, "card_id_been_inherit");
    if (!receiverId || !giverId || *receiverId == *giverId) return refuse(kRetParamError);
    int refusal = kRetOk;
    const std::optional<OwnCard> receiver = S::ownCard(edit, *receiverId, refusal);
    const std::optional<OwnCard> giver = receiver ? S::ownCard(edit, *giverId, refusal) : std::nullopt;
    if (!receiver || !giver) return refuse(refusal);
    RoleState& role = edit.state();
    if (const int code = S::teamRefusal(role, giver->id)) return refuse(code);
    if (giver->level <= 1) return refuse(kRetLevelShort);  // nothing to give
    const int maxLevel = value(receiver->type, "max_level");
    if (receiver->level >= maxLevel) return refuse(kRetMaxLevel);  // the giver would be spent for nothing

    const GameTables& tables = edit.tables();
    const int given = expAll(tables, *giver);
    CardCost cost;
    cost.gold = static_cast<int64_t>(inheritFactor(giver->quality)) * (given / 2);
    if (const int code = cost.shortfall(role)) return refuse(code);
    const int64_t pooled = static_cast<int64_t>(expAll(tables, *receiver)) + given;
    const int level = std::max(receiver->level, std::min(maxLevel, levelForExp(tables, receiver->quality, pooled)));

    cost.charge(role);
    if (level != receiver->level) (*role.cards.modify(receiver->id))[keys::card::kLevel] = level;
    S::removeCard(edit, giver->id);
    TaskProgress::cardLevels(edit);
    return edit.commit();
}

// Sale to the system: each card for the accumulated gold of its level
// (cost_gold_all of its quality and level, 0 without a row), as the card
// list adds up the price while the player picks.
Json::Value sellCards(RoleEdit& edit, const Json::Value& params) {
    const std::optional<std::vector<int>> ids = RuleParams::integers(params, "card_id_array");
    if (!ids) return refuse(kRetParamError);
    if (ids->empty()) return refuse(kRetBadCount);
    RoleState& role = edit.state();
    std::set<int> seen;
    int64_t price = 0;
    for (int id : *ids) {
        if (!seen.insert(id).second) return refuse(kRetParamError);
        const Json::Value* card = role.cards.find(id);
        if (card == nullptr) return refuse(kRetNoSuchCard);
        if (const int code = S::teamRefusal(role, id)) return refuse(code);
        const int quality =
            GameTables::value(edit.tables().cardType(JsonField::integer(*card, keys::card::kType)), "quality");
        price += std::max(
            0, GameTables::value(edit.tables().cardLevel(quality, JsonField::integer(*card, keys::card::kLevel)),
                                 "cost_gold_all"));
    }
    if (!RoleEdit::addBalance(role.role, keys::role::kGold, price)) return refuse(kRetConditions);  // the purse is full
    for (int id : *ids) S::removeCard(edit, id);
    return edit.commit();
}

}  // namespace

void installCardRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kUpgradeLevel, upgradeLevel);
    RoleEdit::addAction(handlers, world, kUpgradeToTop, upgradeLevelToTop);
    RoleEdit::addAction(handlers, world, kUpgradeQuality, upgradeQuality);
    RoleEdit::addAction(handlers, world, kUpgradeSkill, upgradeSkill);
    RoleEdit::addAction(handlers, world, kUpgradeNature, upgradeNature);
    RoleEdit::addAction(handlers, world, kInherit, inherit);
    RoleEdit::addAction(handlers, world, kSell, sellCards);
}

}  // namespace gameserver
