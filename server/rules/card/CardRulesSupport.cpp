/*
 * Prices and settles what a card action costs, and finds, vets and removes the cards it works on.
 * A caller looks a card up first, fills a CardCost, asks shortfall() and calls charge() only when
 * that returns kRetOk, since charge() checks no balance itself. Both work on the same RoleState
 * and merge the item list the same way, so what was checked is what gets taken.
 */
#include "server/rules/card/CardRulesSupport.h"

#include <algorithm>
#include <limits>
#include <map>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/RuleParams.h"
#include "server/rules/item/ItemRulesSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

using S = CardRulesSupport;

int64_t owned(const Record& record, const char* key) { return record.get(key); }

// The items wanted, one entry per item type.
std::map<int, int64_t> itemsByType(const std::vector<std::pair<int, int64_t>>& items) {
    // Two cost slots may name the same item type, so counts are summed before they are compared
    // with the stock. With slots of 3 and 2 and a stack of 4, each slot would pass alone, but the
    // total of 5 is refused.
    std::map<int, int64_t> wanted;
    for (const auto& [type, count] : items) wanted[type] += count;
    return wanted;
}

}  // namespace

void CardCost::addItem(int type, int64_t count) {
    // Type 0 marks an unused cost slot in a table row.
    if (type != 0 && count > 0) items.emplace_back(type, count);
}

int CardCost::shortfall(const RoleState& state) const {
    if (owned(state.role, keys::role::kGold) < std::max<int64_t>(0, gold)) return kRetGoldShort;
    if (owned(state.role, keys::role::kStone) < std::max<int64_t>(0, stone)) return kRetConditions;
    if (owned(state.role, keys::role::kCardExp) < std::max<int64_t>(0, cardExp)) return kRetConditions;
    for (const auto& [type, count] : itemsByType(items)) {
        if (ItemRulesSupport::held(state.items, type) < count) return kRetMaterialsShort;
    }
    return kRetOk;
}

void CardCost::charge(RoleState& state) const {
    // Only amounts above 0 are booked, so a negative cost cannot credit the role.
    for (const auto& [key, amount] :
         {std::make_pair(keys::role::kGold, gold), std::make_pair(keys::role::kStone, stone),
          std::make_pair(keys::role::kCardExp, cardExp)})
        if (amount > 0) state.role.add(key, -static_cast<int>(amount));
    for (const auto& [type, count] : itemsByType(items))
        ItemRulesSupport::take(state.items, type, static_cast<int>(count));
}

std::optional<OwnCard> CardRulesSupport::ownCard(RoleEdit& edit, const Json::Value& params, const char* name,
                                                 int& refusal) {
    const std::optional<int> id = RuleParams::integer(params, name);
    if (!id) {
        refusal = kRetParamError;
        return std::nullopt;
    }
    return ownCard(edit, *id, refusal);
}

// Level and quality are copied here, so they keep their old values after the caller changes the
// record.
std::optional<OwnCard> CardRulesSupport::ownCard(RoleEdit& edit, int id, int& refusal) {
    OwnCard card;
    card.id = id;
    card.record = edit.state().cards.find(id);
    if (card.record == nullptr) {
        refusal = kRetNoSuchCard;
        return std::nullopt;
    }
    card.type = edit.tables().cardType(JsonField::integer(*card.record, keys::card::kType));
    if (card.type == nullptr) {
        refusal = kRetNoSuchObject;
        return std::nullopt;
    }
    card.level = JsonField::integer(*card.record, keys::card::kLevel);
    card.quality = GameTables::value(card.type, "quality");
    return card;
}

int CardRulesSupport::teamRefusal(const RoleState& role, int cardId) {
    if (const Json::Value* owned = role.cards.find(cardId)) {
        const int mark = JsonField::integer(*owned, keys::card::kInTeam);
        if (mark == keys::card::kCaptain) return kRetCaptain;
        if (mark != keys::card::kNotInTeam) return kRetInTeam;
    }
    // The slots are searched even when the card's own mark says it is free, so a card still held
    // by a slot is refused.
    for (const auto& [id, slot] : role.team.records()) {
        (void)id;
        if (JsonField::integer(slot, keys::team::kCard) == cardId) return kRetInTeam;
    }
    return kRetOk;
}

// Does not look at team marks, so callers ask teamRefusal() first. An unknown id changes nothing.
void CardRulesSupport::removeCard(RoleEdit& edit, int cardId) {
    RoleState& role = edit.state();
    const Json::Value* card = role.cards.find(cardId);
    if (card == nullptr) return;
    const int cardType = JsonField::integer(*card, keys::card::kType);
    // Ids are collected first so that no collection is changed while it is being looped over.
    std::vector<int> skills, worn;
    for (const auto& [id, skill] : role.cardSkills.records())
        if (JsonField::integer(skill, keys::cardSkill::kCard) == cardId) skills.push_back(id);
    for (const auto& [id, piece] : role.equipment.records())
        if (JsonField::integer(piece, keys::equip::kWearer) == cardId) worn.push_back(id);
    for (int id : skills) role.cardSkills.remove(id);
    for (int id : worn) (*role.equipment.modify(id))[keys::equip::kWearer] = 0;
    role.cards.remove(cardId);
    // Runs after the removal, with the type read beforehand, so the handbook sees the role without
    // this card.
    RoleRecords::noteExhibit(edit, cardType);
}

}  // namespace gameserver
