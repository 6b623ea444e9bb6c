/*
 * Holds the checks and changes that rules about cards share: pricing an action, looking up a
 * role's card, and removing one. A cost is first tested with shortfall(), which changes nothing,
 * and then taken with charge(). Lookups report failure through a refusal code, which is written
 * only when no card is returned.
 */
#include "CardRulesSupport.h"

#include <algorithm>
#include <limits>
#include <map>

#include "ItemRulesSupport.h"
#include "JsonField.h"
#include "RuleParams.h"
#include "ServerCodes.h"

namespace gameserver {

namespace {

using S = CardRulesSupport;

int64_t owned(const Record& role, const char* key) { return role.get(key); }

// The items wanted, one entry per item type.
std::map<int, int64_t> itemsByType(const std::vector<std::pair<int, int64_t>>& items) {
    std::map<int, int64_t> wanted;
    // Entries of one type are summed: (5, 2) and (5, 3) become 5 wanted. Tested singly, a stock of
    // 4 would wrongly cover both.
    for (const auto& [type, count] : items) wanted[type] += count;
    return wanted;
}

}  // namespace

void CardCost::addItem(int type, int64_t count) {
    // Type 0 and counts below 1 are dropped, so callers can pass optional table columns unchecked.
    if (type != 0 && count > 0) items.emplace_back(type, count);
}

int CardCost::shortfall(const RoleState& role) const {
    // A negative price counts as zero here, and charge() skips it likewise. The first shortage
    // found decides the code, with gold tested before the items.
    if (owned(role.role, "9") < std::max<int64_t>(0, gold)) return kRetGoldShort;
    if (owned(role.role, "10") < std::max<int64_t>(0, stone)) return kRetConditions;
    if (owned(role.role, "17") < std::max<int64_t>(0, cardExp)) return kRetConditions;
    for (const auto& [type, count] : itemsByType(items)) {
        int64_t held = 0;
        ItemRulesSupport::stacksOf(role.items, type, held);
        if (held < count) return kRetMaterialsShort;
    }
    return kRetOk;
}

// Does not test the balance again, so shortfall() must have answered kRetOk on the same state.
void CardCost::charge(RoleState& role) const {
    for (const auto& [key, amount] :
         {std::make_pair("9", gold), std::make_pair("10", stone), std::make_pair("17", cardExp)})
        if (amount > 0) role.role.add(key, -static_cast<int>(amount));
    for (const auto& [type, count] : itemsByType(items)) {
        int64_t held = 0;
        const std::vector<int> stacks = ItemRulesSupport::stacksOf(role.items, type, held);
        ItemRulesSupport::take(role.items, stacks, static_cast<int>(count));
    }
}

std::optional<OwnCard> CardRulesSupport::ownCard(RoleEdit& edit, const Json::Value& params, const char* name,
                                                 int& refusal) {
    const std::optional<int> id = RuleParams::integer(params, name);
    if (!id) {
        refusal = kRetParamError;
        return std::nullopt;
    }
    // A parameter that is absent or not an integer was refused above; the overload with the id
    // does the rest.
    return ownCard(edit, *id, refusal);
}

std::optional<OwnCard> CardRulesSupport::ownCard(RoleEdit& edit, int id, int& refusal) {
    OwnCard card;
    card.id = id;
    card.record = edit.state().cards.find(id);
    if (card.record == nullptr) {
        refusal = kRetNoSuchCard;
        return std::nullopt;
    }
    card.type = edit.tables().cardType(JsonField::integer(*card.record, "2"));
    if (card.type == nullptr) {
        refusal = kRetNoSuchObject;
        return std::nullopt;
    }
    card.level = JsonField::integer(*card.record, "4");
    card.quality = GameTables::value(card.type, "quality");
    return card;
}

// Mark 2 is the captain and any other nonzero mark a team member.
int CardRulesSupport::teamRefusal(const RoleState& role, int cardId) {
    if (const Json::Value* card = role.cards.find(cardId)) {
        const int mark = JsonField::integer(*card, "6");
        if (mark == 2) return kRetCaptain;
        if (mark != 0) return kRetInTeam;
    }
    // The slots are searched as well, so a card marked 0 that a slot still names is refused.
    for (const auto& [id, slot] : role.team.records()) {
        (void)id;
        if (JsonField::integer(slot, "2") == cardId) return kRetInTeam;
    }
    return kRetOk;
}

void CardRulesSupport::removeCard(RoleState& role, int cardId) {
    // The ids are collected first, because removing records while looping over them could
    // invalidate the loop.
    std::vector<int> skills, worn;
    for (const auto& [id, skill] : role.cardSkills.records())
        if (JsonField::integer(skill, "1") == cardId) skills.push_back(id);
    for (const auto& [id, equip] : role.equipment.records())
        if (JsonField::integer(equip, "2") == cardId) worn.push_back(id);
    for (int id : skills) role.cardSkills.remove(id);
    for (int id : worn) {
        Json::Value& equip = *role.equipment.modify(id);
        // Equipment outlives its card: clearing the wearer's id leaves it with the role, worn by
        // no card.
        equip["2"] = 0;
        equip["11"] = 0;
    }
    role.cards.remove(cardId);
}

}  // namespace gameserver
