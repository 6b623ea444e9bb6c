// Items and chips: using and selling item stacks ("game_item"), composing
// chips ("game_item_chip") into a card and selling chips.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/item/ItemRulesSupport.h"
#include "server/rules/item/RoleExp.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

using Support = ItemRulesSupport;

constexpr int kUseItem = kinds::action("use_item");
constexpr int kSellItem = kinds::action("sell_item");
constexpr int kChipCompound = kinds::action("item_chip_compound");
constexpr int kChipSell = kinds::action("item_chip_sell_to_system");

using keys::detail::kMaxCards;
using keys::role::kActivity;
using keys::role::kCardExp;
using keys::role::kDiamonds;
using keys::role::kGold;
using keys::role::kStamina;
using keys::role::kStone;

// Items the bag lets the player use (usage_target); the others are only
// materials for other screens.
constexpr int kUsedFromBag = 1;
// What a used item gives (usage_type), usage_value of it per item.
constexpr int kGivesRoleExp = 6;
constexpr struct {
    int usage;
    const char* key;
} kGivesBalance[] = {{1, kGold}, {2, kDiamonds}, {3, kStone}, {4, kStamina}, {5, kActivity}, {7, kCardExp}};

// An item stack to use or sell: the role's stack named by the param
// `idKey`, of an item type the tables know, and a count (param `countKey`)
// of 1 to what it holds; `refusal` says what is wrong otherwise.
struct Spend {
    int id = 0, count = 0, typeId = 0;
    const Json::Value* type = nullptr;
    int refusal = kRetOk;
};

Spend itemToSpend(RoleEdit& edit, const Json::Value& params, const char* idKey, const char* countKey) {
    Spend spend;
    const auto id = RuleParams::integer(params, idKey);
    const auto count = RuleParams::integer(params, countKey);
    if (!id || !count) {
        spend.refusal = kRetParamError;
        return spend;
    }
    spend.id = *id;
    spend.count = *count;
    const Json::Value* item = edit.state().items.find(*id);
    spend.typeId = item != nullptr ? JsonField::integer(*item, keys::stack::kType) : 0;
    spend.type = item != nullptr ? edit.tables().itemType(spend.typeId) : nullptr;
    if (spend.type == nullptr)
        spend.refusal = kRetNoSuchItem;
    else if (*count < 1 || *count > RoleRecords::stackCount(*item))
        spend.refusal = kRetBadCount;
    return spend;
}

// use_item {"item_id", "item_count"}: usage_value x count of what the item
// gives; only items the bag lets the player use.
Json::Value useItem(RoleEdit& edit, const Json::Value& params) {
    const Spend spend = itemToSpend(edit, params, "item_id", "item_count");
    if (spend.refusal != kRetOk) return RoleEdit::refuse(spend.refusal);
    const int usage = GameTables::value(spend.type, "usage_type");
    const int64_t gain = static_cast<int64_t>(GameTables::value(spend.type, "usage_value")) * spend.count;
    if (GameTables::value(spend.type, "usage_target") != kUsedFromBag || gain <= 0)
        return RoleEdit::refuse(kRetConditions);

    RoleState& role = edit.state();
    int refusal = kRetConditions;  // an item the bag cannot use up
    if (usage == kGivesRoleExp) {
        refusal = RoleExp::gain(role, edit.tables(), gain);
    } else {
        for (const auto& balance : kGivesBalance)
            if (balance.usage == usage)
                refusal = RoleEdit::addBalance(role.role, balance.key, gain) ? kRetOk : kRetBadCount;
    }
    if (refusal != kRetOk) return RoleEdit::refuse(refusal);
    Support::take(role.items, spend.typeId, spend.count);
    return edit.commit();
}

// sell_item {"id": item stack, "id2": count}: the type's sell_price x count in gold.
Json::Value sellItem(RoleEdit& edit, const Json::Value& params) {
    const Spend spend = itemToSpend(edit, params, "id", "id2");
    if (spend.refusal != kRetOk) return RoleEdit::refuse(spend.refusal);
    RoleState& role = edit.state();
    if (!Support::addBalance(role.role, kGold, std::max(0, GameTables::value(spend.type, "sell_price")), spend.count))
        return RoleEdit::refuse(kRetBadCount);
    Support::take(role.items, spend.typeId, spend.count);
    return edit.commit();
}

// item_chip_compound {"id": compound row, also the card type made}: takes
// need_chip_count chips of the row's chip type and adds a card of that
// type outside the team, when the card bag has room.
Json::Value composeChips(RoleEdit& edit, const Json::Value& params) {
    const auto id = RuleParams::integer(params, "id");
    if (!id) return RoleEdit::refuse(kRetParamError);
    const Json::Value* recipe = edit.tables().chipCompound(*id);
    const Json::Value* cardType = edit.tables().cardType(*id);
    const int need = GameTables::value(recipe, "need_chip_count");
    if (recipe == nullptr || cardType == nullptr || need < 1) return RoleEdit::refuse(kRetNoSuchObject);

    RoleState& role = edit.state();
    const int chipType = GameTables::value(recipe, "item_chip_type");
    if (Support::held(role.chips, chipType) < need) return RoleEdit::refuse(kRetChipsShort);
    if (static_cast<int64_t>(role.cards.size()) >= role.detail.get(kMaxCards)) return RoleEdit::refuse(kRetBagFull);
    Support::take(role.chips, chipType, need);
    RoleRecords::addCard(edit, *cardType, 0);
    return edit.commit();
}

// item_chip_sell_to_system {"id": chip type, "id2": count}: the chip type's
// sell_price x count in gold.
Json::Value sellChips(RoleEdit& edit, const Json::Value& params) {
    const auto chipType = RuleParams::integer(params, "id");
    const auto count = RuleParams::integer(params, "id2");
    if (!chipType || !count) return RoleEdit::refuse(kRetParamError);
    const Json::Value* row = edit.tables().itemChip(*chipType);
    RoleState& role = edit.state();
    const int64_t held = Support::held(role.chips, *chipType);
    if (row == nullptr || held == 0) return RoleEdit::refuse(kRetNoSuchItem);
    if (*count < 1) return RoleEdit::refuse(kRetBadCount);
    if (*count > held) return RoleEdit::refuse(kRetChipsShort);
    if (!Support::addBalance(role.role, kGold, std::max(0, GameTables::value(row, "sell_price")), *count))
        return RoleEdit::refuse(kRetBadCount);
    Support::take(role.chips, *chipType, *count);
    return edit.commit();
}

}  // namespace

void installItemRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kUseItem, useItem);
    RoleEdit::addAction(handlers, world, kSellItem, sellItem);
    RoleEdit::addAction(handlers, world, kChipCompound, composeChips);
    RoleEdit::addAction(handlers, world, kChipSell, sellChips);
}

}  // namespace gameserver
