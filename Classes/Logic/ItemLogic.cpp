/*
 * Keeps the role's chip stacks beside two tables loaded at init, and turns replies about chips and
 * items into notifications. A sender only passes its arguments to a request manager; the answer
 * comes to the process_ method that kHandlers pairs with the reply key, which stops on an error,
 * stores or forwards what the reply carries, then posts. The lookups join stacks, chip rows and
 * recipes on demand. Counts are therefore as old as the last chip-list reply: selling or composing
 * chips does not touch the cached stacks here.
 */
#include "Logic/ItemLogic.h"

#include <string>

#include "GameData/CardConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/item_chip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Integer.h"
#include "engine/platform/Log.h"

namespace {

ItemLogic* s_instance = nullptr;

constexpr const char* kChipTable = "item_chip.json";
constexpr const char* kChipMember = "game_item_chip";
// The echoed request parameter that names the recipe or the item.
constexpr const char* kIdParam = "id";

// The member pointer is what failed() and post() search by, so a handler needs its own row here
// before it can use them. The manager must be the one its request is sent through: query for the
// chip list, action for the other three.
const LogicHandler kHandlers[] = {
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_ITEM_CHIP_LIST), sinvocation_selector(ItemLogic::process_item_chip_list),
     ITEMLOGIC_ITEM_CHIP_LIST_NOTIFICATION, LogicError::messageBox},
    {LogicHandler::action, KIND_KEY(ACTION_ITEM_CHIP_SELL_TO_SYSTEM),
     sinvocation_selector(ItemLogic::process_sell_item_chip), ITEMLOGIC_ITEM_CHIP_SELL_NOTIFICATION,
     LogicError::messageBox},
    {LogicHandler::action, KIND_KEY(ACTION_ITEM_CHIP_COMPOUND),
     sinvocation_selector(ItemLogic::process_item_chip_compose), ITEMLOGIC_ITEM_COMPOSE_NOTIFICATION,
     LogicError::messageBox},
    {LogicHandler::action, KIND_KEY(ACTION_SELL_ITEM), sinvocation_selector(ItemLogic::process_item_sell),
     ITEMLOGIC_ITEM_SELL_NOTIFICATION, LogicError::messageBox},
};

// The chip rows of the table file under the decimal text of their chip id.
lumen::Dictionary* chipRowsById() {
    lumen::Dictionary* rows = lumen::Dictionary::create();
    for (lumen::Ref* item : *LoadConfig::loadJsonToArray(kChipTable)) {
        auto* data = lumen::as<lumen::Dictionary>(item);
        // An element that is not a JSON object is skipped, so one bad entry does not stop the
        // load.
        if (data == nullptr) continue;
        item_chipObject* row = item_chipObject::createWithJsonData(data);
        rows->set(lumen::Dictionary::key(row->getitem_chip_id()), row);
    }
    return rows;
}

}  // namespace

const LogicHandlerTable& ItemLogic::handlers() {
    static const LogicHandlerTable table(kHandlers);
    return table;
}

ItemLogic* ItemLogic::share() {
    return Singletons::instance(s_instance, &ItemLogic::clear, [] {
        auto* logic = new ItemLogic();
        logic->init();
        return logic;
    });
}

void ItemLogic::clear() { Singletons::release(s_instance); }

void ItemLogic::init() {
    // Both tables are in place before the first handler is registered, so no reply can reach the
    // object while its lookups have nothing to read.
    set_item_chip_compound_list(LoadConfig::load_item_chip_compound());
    set_item_chip_type_config(chipRowsById());
    handlers().registerAll(this);
}

void ItemLogic::release() {
    // This runs on every call, not only on the one that drops the last count. It comes first
    // because the object may be gone once Ref::release() returns.
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void ItemLogic::set_item_chip_type_config(lumen::Dictionary* config) {
    if (item_chip_type_config_ != config) item_chip_type_config_ = config;
}

void ItemLogic::set_item_chip_list(lumen::Array* list) {
    if (item_chip_list_ != list) item_chip_list_ = list;
}

void ItemLogic::set_item_chip_compound_list(lumen::Array* list) {
    if (item_chip_compound_list_ != list) item_chip_compound_list_ = list;
}

void ItemLogic::query_item_chip_list() { QueryActionManage::shareManager()->query_send_logic_query_item_chip_list(); }

void ItemLogic::action_sell_item_chip(int chip_type, int count) {
    ActionManage::shareManager()->action_send_logic_item_chip_sell_to_system(chip_type, count);
}

void ItemLogic::action_item_chip_compose(int compound_id) {
    ActionManage::shareManager()->action_send_logic_item_chip_compound(compound_id);
}

void ItemLogic::action_item_sell(int item_id, int count) {
    ActionManage::shareManager()->action_send_logic_sell_item(item_id, count);
}

// A failed reply leaves the previous stacks in place. A good one replaces the whole list before
// posting, so listeners already read the new stacks; a payload that is no JSON array leaves them
// an empty list.
void ItemLogic::process_item_chip_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(ItemLogic::process_item_chip_list);
    if (handlers().failed(handler, result)) return;
    set_item_chip_list(logic::records<item_chip_pObject>(logic::replyOf(result)->get_reuslt_data(), kChipMember));
    handlers().post(handler);
}

void ItemLogic::process_sell_item_chip(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(ItemLogic::process_sell_item_chip), result);
}

void ItemLogic::process_item_chip_compose(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(ItemLogic::process_item_chip_compose);
    if (handlers().failed(handler, result)) return;
    // The recipe is named by the echoed request parameters, not by the reply's data: with an id of
    // 7 there, listeners receive an Integer 7 as the payload.
    const std::string params = logic::replyOf(result)->get_reuslt_param();
    lumen::logDebug("%s", params.c_str());
    handlers().post(handler, lumen::Integer::create(NodexJson::parsetToKeyInt(params, kIdParam)));
}

void ItemLogic::process_item_sell(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(ItemLogic::process_item_sell);
    if (handlers().failed(handler, result)) return;
    lumen::Array* ids = lumen::Array::create();
    ids->append(
        lumen::Integer::create(NodexJson::parsetToKeyInt(logic::replyOf(result)->get_reuslt_param(), kIdParam)));
    // The notification below does not wait for this query's answer, so a listener cannot rely on
    // the new count yet.
    QueryActionManage::shareManager()->query_send_logic_role_item_list_ids(ids);
    handlers().post(handler);
}

item_chipObject* ItemLogic::get_item_chip_config(int chip_id) {
    if (!item_chip_type_config_) return nullptr;
    // The key is built the same way as in chipRowsById(): chip 12 is found under "12".
    return item_chip_type_config_->get<item_chipObject>(lumen::Dictionary::key(chip_id));
}

int ItemLogic::get_item_chip_list_for_count(int chip_type) {
    int count = 0;
    if (!item_chip_list_) return count;
    for (lumen::Ref* item : *item_chip_list_) {
        auto* stack = lumen::as<item_chip_pObject>(item);
        // Assigns rather than adds: stacks of 5 and then 8 of the same type give 8, not 13.
        if (stack != nullptr && stack->get_item_type() == chip_type) count = stack->get_item_count();
    }
    return count;
}

lumen::Array* ItemLogic::get_item_chip_compound(int classify) {
    lumen::Array* recipes = lumen::Array::create();
    if (!item_chip_compound_list_) return recipes;
    for (lumen::Ref* item : *item_chip_compound_list_) {
        // Unchecked cast: whatever is set as the compound list may hold nothing but
        // item_chip_compoundObject.
        auto* recipe = static_cast<item_chip_compoundObject*>(item);
        if (recipe->getitem_chip_compound_classify() != classify) continue;
        const int chip_type = recipe->getitem_chip_compound_item_chip_type();
        // These setters write to the cached recipe itself, not to a copy, so a later call
        // refreshes the objects an earlier result still holds. The row is null for a chip type the
        // table lacks.
        recipe->set_config(get_item_chip_config(chip_type));
        // The recipe's own id serves as the card id here.
        recipe->set_card_config(
            CardConfig::shareConfig()->query_card_type_config_card_id(recipe->getitem_chip_compound_id()));
        recipe->set_item_chip_count(get_item_chip_list_for_count(chip_type));
        recipes->append(recipe);
    }
    // Sorted only after the loop because the order depends on the counts just set: owned counts of
    // 9, 0 and 4 come out as 0, 4, 9.
    CollectionsUtil::sortArray(recipes, item_chip_compoundObject::sort_item_chip_count);
    return recipes;
}
