/*
 * Sends card, team and union requests and keeps two lists from the replies, the team entries and
 * the unlocked unions, for the lookup methods to read. A row table ties a reply key to its
 * handler, notification and error mode, and a handler finds its own row again by its selector. A
 * team refresh is a chain: the team reply is stored, the union query goes out, and the union reply
 * posts the team-list notification. The team lookups turn entries into cards of the player's list
 * at call time, so until the first team reply they return empty arrays or null.
 */
#include "Logic/CardLogic.h"

#include <string>

#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_card_union_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/Singletons.h"
#include "engine/base/String.h"
#include "engine/platform/Log.h"

namespace {

CardLogic* s_instance = nullptr;

// A card's in_team: its place in the role's teams.
constexpr int kBattleTeam = 1;
// The captain has a value of its own, so a filter on kBattleTeam leaves the captain out: cards at
// 2, 1, 1 and 3 give two battle cards, not three.
constexpr int kCaptain = 2;
constexpr int kGuardTeam = 3;
// What the switch action's last parameter names.
constexpr int kSwitchBattleTeam = 1;
// These two codes belong to the request and do not match in_team: a guard is 3 on its card but 0
// here, so the two sets of constants must not be mixed.
constexpr int kSwitchGuardTeam = 0;

constexpr const char* kUnionMember = "game_role_card_union";

// The handlers below look up their row by passing their own selector, so a new reply needs a row
// here as well as a method, and the selector in both places has to be the same.
const LogicHandler kHandlers[] = {
    {LogicHandler::action, KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP),
     sinvocation_selector(CardLogic::process_upgrade_to_top), CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION, LogicError::none},
    {LogicHandler::action, KIND_KEY(ACTION_SELL_CARD_TO_SYSTEM),
     sinvocation_selector(CardLogic::process_sell_card_to_system), CARDLOGIC_SELL_CARD_TO_SYSTEM_NOTIFICATION,
     LogicError::none},
    {LogicHandler::action, KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE),
     sinvocation_selector(CardLogic::process_switch_team_card_one_by_one),
     CARDLOGIC_SWITCH_CARD_ONE_BY_ONE_NOTIFICATION, LogicError::alert},
    // The team list tells nobody: the union list it asks for does.
    {LogicHandler::query, KIND_KEY(QUERY_CARD_TEAM_LIST), sinvocation_selector(CardLogic::process_card_team_list),
     nullptr, LogicError::none},
    {LogicHandler::query, KIND_KEY(QUERY_CARD_UNION_LIST), sinvocation_selector(CardLogic::process_card_union_list),
     CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION, LogicError::none},
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_CARD_LIST_IDS), sinvocation_selector(CardLogic::process_card_list_ids),
     CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION, LogicError::alert},
};

// The card of a team entry in the player's card list (null when it is not there).
card_pObject* cardOf(lumen::Ref* entry) {
    // An entry of another type gives null just as a card that is not held does, so callers need
    // one null check for both cases.
    auto* slot = lumen::as<role_card_team_pObject>(entry);
    if (slot == nullptr) return nullptr;
    card_pObject* card = CoreData::shareCoreData()->query_card_list_card_id(slot->get_card_id());
    if (card == nullptr) lumen::logDebug("team card %d is not in the card list", slot->get_card_id());
    return card;
}

}  // namespace

const LogicHandlerTable& CardLogic::handlers() {
    static const LogicHandlerTable table(kHandlers);
    return table;
}

CardLogic* CardLogic::share() {
    // The factory runs init() before it returns the object, so the handlers are already registered
    // when the caller sends its first request.
    return Singletons::instance(s_instance, &CardLogic::clear, [] {
        auto* logic = new CardLogic();
        logic->init();
        return logic;
    });
}

void CardLogic::clear() { Singletons::release(s_instance); }

void CardLogic::init() { handlers().registerAll(this); }

void CardLogic::release() {
    // This has to come before the count drops: the object may be destroyed by Ref::release(), and
    // a manager still holding its pointer would then call into freed memory.
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void CardLogic::set_team_list(lumen::Array* list) {
    // Null is accepted too and puts the team lookups back to their state before the first reply.
    if (team_list_ != list) team_list_ = list;
}

void CardLogic::set_card_union_list(lumen::Array* list) {
    if (card_union_list_ != list) card_union_list_ = list;
}

void CardLogic::action_upgrade_to_top(int card_id) {
    ActionManage::shareManager()->action_send_logic_upgrade_card_level_to_top(card_id);
}

void CardLogic::query_card_team_list() { QueryActionManage::shareManager()->query_send_logic_card_team_list(); }

void CardLogic::action_sell_card_to_system(lumen::Array* card_ids) {
    ActionManage::shareManager()->action_send_logic_sell_card_to_system(card_ids);
}

void CardLogic::query_card_union_list() { QueryActionManage::shareManager()->query_send_logic_card_union_list(); }

void CardLogic::action_switch_team_card_one_by_one(int old_card_id, int new_card_id) {
    // Both switch requests use the same action, and its reply goes to one handler and one
    // notification; this last parameter alone tells the battle team from the guards.
    ActionManage::shareManager()->action_send_logic_switch_team_card_one_by_one(old_card_id, new_card_id,
                                                                                kSwitchBattleTeam);
}

void CardLogic::action_switch_team_card_one_by_one_for_guard(int old_card_id, int new_card_id) {
    ActionManage::shareManager()->action_send_logic_switch_team_card_one_by_one(old_card_id, new_card_id,
                                                                                kSwitchGuardTeam);
}

void CardLogic::query_card_list_ids(lumen::Array* card_ids) {
    QueryActionManage::shareManager()->query_send_logic_role_card_list_ids(card_ids);
}

void CardLogic::process_upgrade_to_top(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(CardLogic::process_upgrade_to_top), result);
}

void CardLogic::process_sell_card_to_system(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(CardLogic::process_sell_card_to_system), result);
}

void CardLogic::process_switch_team_card_one_by_one(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(CardLogic::process_switch_team_card_one_by_one), result);
}

void CardLogic::process_card_team_list(lumen::Ref*, lumen::Ref* result) {
    // A failed reply ends the chain here: the old team list stays and the union query is not sent.
    if (handlers().failed(sinvocation_selector(CardLogic::process_card_team_list), result)) return;
    // The query's result step made the entry list, sorted by team position.
    set_team_list(lumen::as<lumen::Array>(logic::replyOf(result)->get_reuslt_data_object()));
    // The team list is stored before this query goes out, so both lists are new by the time the
    // union reply notifies the screens.
    query_card_union_list();
}

void CardLogic::process_card_union_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(CardLogic::process_card_union_list);
    if (handlers().failed(handler, result)) return;
    // The list is replaced whole and before the post, because listeners read it back through the
    // getter and the union lookups.
    set_card_union_list(
        logic::records<role_card_union_pObject>(logic::replyOf(result)->get_reuslt_data(), kUnionMember));
    // This also runs when query_card_union_list() was called by itself, so the team-list
    // notification does not prove that the team entries were refreshed.
    handlers().post(handler);
}

void CardLogic::process_card_list_ids(lumen::Ref*, lumen::Ref* result) {
    // The query's result step already merged the cards into the player's list.
    handlers().plain(sinvocation_selector(CardLogic::process_card_list_ids), result);
}

// Selection goes by the card's present in_team, not by anything in the entry, so a card that
// changed place after the team reply is sorted by its new place. The array is new, but it holds
// the player's own card objects.
lumen::Array* CardLogic::team_cards(int in_team) {
    lumen::Array* cards = lumen::Array::create();
    if (!team_list_) return cards;
    for (lumen::Ref* entry : *team_list_) {
        card_pObject* card = cardOf(entry);
        if (card != nullptr && card->get_in_team() == in_team) cards->append(card);
    }
    return cards;
}

card_pObject* CardLogic::get_team_list_for_captain() {
    card_pObject* captain = nullptr;
    // Null can mean no team reply yet, no card at in_team 2, or a captain card that is not in the
    // player's list; the caller cannot tell these apart.
    if (!team_list_) return nullptr;
    for (lumen::Ref* entry : *team_list_) {
        card_pObject* card = cardOf(entry);
        if (card == nullptr) continue;
        lumen::logDebug("card_id=%u, in_team=%d", static_cast<unsigned>(card->get_id()), card->get_in_team());
        if (card->get_in_team() == kCaptain) captain = card;
    }
    return captain;
}

// Sorts into three groups in one pass and then joins them. Entries G, A, C, B with in_team 3, 1,
// 2, 1 come out as C, A, B, G. A card with any other in_team is left out.
lumen::Array* CardLogic::get_team_list_for_card_pobject() {
    lumen::Array* cards = lumen::Array::create();
    if (!team_list_) return cards;
    card_pObject* captain = nullptr;
    lumen::Array* battle = lumen::Array::create();
    lumen::Array* guards = lumen::Array::create();
    for (lumen::Ref* entry : *team_list_) {
        card_pObject* card = cardOf(entry);
        if (card == nullptr) continue;
        lumen::logDebug("in_team = %d", card->get_in_team());
        // One captain is kept: a second card at in_team 2 replaces the first, which then appears
        // nowhere in the result.
        if (card->get_in_team() == kCaptain) captain = card;
        if (card->get_in_team() == kBattleTeam) battle->append(card);
        if (card->get_in_team() == kGuardTeam) guards->append(card);
    }
    if (captain != nullptr) cards->append(captain);
    for (lumen::Ref* card : *battle) cards->append(card);
    for (lumen::Ref* card : *guards) cards->append(card);
    return cards;
}

lumen::Array* CardLogic::get_team_list_for_role_team() { return team_cards(kBattleTeam); }

lumen::Array* CardLogic::get_team_list_for_guard_team() { return team_cards(kGuardTeam); }

bool CardLogic::check_union_is_activity(int union_type) {
    // Before the first union reply the answer is false, the same as for a union that is still
    // locked.
    if (!card_union_list_) return false;
    for (lumen::Ref* item : *card_union_list_) {
        auto* unlocked = lumen::as<role_card_union_pObject>(item);
        if (unlocked != nullptr && unlocked->get_card_union_type() == union_type) return true;
    }
    return false;
}

int CardLogic::get_card_union_name(int union_type) {
    card_unionObject* row = CardConfig::shareConfig()->query_card_union(union_type);
    // The value is a text id for the caller to resolve, so 0 has to be treated as no text.
    return row != nullptr ? row->getcard_union_name() : 0;
}

int CardLogic::get_card_union_desc(int union_type) {
    card_unionObject* row = CardConfig::shareConfig()->query_card_union(union_type);
    return row != nullptr ? row->getcard_union_desc() : 0;
}

// Joins the two numbers as text and does not add them: class id 12 at quality 3 gives "123". The
// quality should be one digit, since class 1 with quality 23 would give the same text.
lumen::Array* CardLogic::get_card_type_for_union_type(int union_type, int quality) {
    lumen::Array* types = lumen::Array::create();
    lumen::Array* rows = CardConfig::shareConfig()->query_card_union_card(union_type);
    // A union without rows gives an empty array, so callers can loop over the result without a
    // null check.
    if (rows == nullptr) return types;
    for (lumen::Ref* item : *rows) {
        auto* row = static_cast<card_union_cardObject*>(item);
        types->append(
            lumen::String::create(std::to_string(row->getcard_union_card_class_id()) + std::to_string(quality)));
    }
    return types;
}
