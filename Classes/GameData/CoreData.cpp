/*
 * Keeps the player's state in step with the server. A change set is split into members: role
 * fields are written into the existing records, while list members go through one shared path that
 * removes deleted ids and sends by-id queries for the rest. The replies come back later through
 * the upgrade_list functions that take an array, which merge the records into the list and post
 * its notification. Cards, items, chips and equipment differ only in their ListKind descriptor,
 * which names the accessors, index, query and notification to use. The lookups at the end scan the
 * lists and return borrowed records.
 */
#include "GameData/CoreData.h"

#include <json/value.h>

#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Log.h"

namespace {

void post(const char* name, lumen::Ref* payload = nullptr) {
    // Without a running engine the notification is dropped, so state can change with no observer
    // told.
    if (lumen::Engine* engine = lumen::Engine::current()) engine->notifications().post(name, payload);
}

template <class T>
int idOf(lumen::Ref* record) {
    // Gives the list indexes their id for a record. A null record or one of another type reads as
    // id 0 instead of failing.
    auto* typed = dynamic_cast<T*>(record);
    return typed != nullptr ? typed->get_id() : 0;
}

// The integer ids of a JSON array; other elements are skipped.
std::vector<int> integerIds(const Json::Value& array) {
    std::vector<int> ids;
    // Text that did not parse arrives here as null and yields no ids, so a malformed removal
    // removes nothing.
    if (!array.isArray()) return ids;
    for (const auto& element : array) {
        if (NodexJson::isInt32(element)) ids.push_back(element.asInt());
    }
    return ids;
}

// A text as JSON (null when it is none).
Json::Value parsed(const std::string& text) {
    Json::Value root;
    NodexJson::parse(text, root);
    return root;
}

// The first record of the list (null when the list is) that matches.
template <class T, class Match>
T* firstOf(lumen::Array* list, Match match) {
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < list->count(); ++i) {
        // Entries of another type are passed over, so a lookup never hands its match function a
        // null record.
        auto* record = dynamic_cast<T*>(list->at(i));
        if (record != nullptr && match(record)) return record;
    }
    return nullptr;
}

}  // namespace

// Describes one list through pointers to members of CoreData, so that upgradeList, deleteFromList
// and mergeList are written once and applied with this->*. Being nested, the struct may name the
// private index fields.
struct CoreData::ListKind {
    lumen::Array* (CoreData::*get)() const;
    void (CoreData::*set)(lumen::Array*);
    CoreDataListIndex CoreData::*index;
    ByIdList list;
    // Posted after a removal as well as after a merge.
    const char* notification;
    bool replaceEveryMatch;  // cards, items, chips; equipment only the first
    bool emptyArrayOnMerge;  // the merge posts a new empty array

    static const ListKind& card();
    static const ListKind& item();
    static const ListKind& chip();
    static const ListKind& equip();
};

namespace {

CoreData* s_instance = nullptr;

}  // namespace

// Each index gets the id reader of its own record type. Paired with the wrong type, a reader would
// give 0 for the whole list.
CoreData::CoreData()
    : cardIndex_(idOf<card_pObject>),
      itemIndex_(idOf<item_pObject>),
      chipIndex_(idOf<item_chip_pObject>),
      equipIndex_(idOf<equip_pObject>) {}

CoreData* CoreData::shareCoreData() {
    if (s_instance == nullptr) {
        s_instance = new CoreData();
        // Joined only when an instance is built, so that clear is registered along with the object
        // it has to release.
        Singletons::join(&CoreData::clear);
    }
    return s_instance;
}

void CoreData::clear() { Singletons::release(s_instance); }

// Only the seconds are shifted by the deviation. Without an engine the result is a default
// WallTime plus the deviation, not the device time.
lumen::WallTime CoreData::getNowTime() const {
    lumen::WallTime now;
    if (lumen::Engine* engine = lumen::Engine::current()) now = engine->clock().wallTime();
    now.seconds += deviation_;
    return now;
}

// ---- change sets ----------------------------------------------------------

void CoreData::upgrade_data(const std::string& data) {
    Json::Value root;
    NodexJson::parse(data, root);
    apply_change_set(root, &data);
}

// Applies the members in a fixed order, whatever their order in the data: the role comes before
// the lists, so observers of a list notification already see the new role fields.
void CoreData::apply_change_set(const Json::Value& data, const std::string* text) {
    // A member counts when its text would not be empty; steps read the
    // member as that text would parse.
    Json::Value scratch;
    // The scratch value is shared by all members, so a step must be finished with its member
    // before the next one is looked up, and must not keep a reference to it.
    auto role = [&](const char* key, void (CoreData::*step)(const Json::Value&)) {
        if (const Json::Value* member = NodexJson::parsedMember(data, key, scratch, text)) (this->*step)(*member);
    };
    auto list = [&](const char* key, const ListKind& kind) {
        const Json::Value* member = NodexJson::parsedMember(data, key, scratch, text);
        if (member == nullptr) return;
        // The list step's log lines quote the member's text: the change
        // set's own for a number, a string's characters.
        const Json::Value* given = NodexJson::findMember(data, key);
        const std::string characters = given->isString() ? given->asString() : std::string();
        // The text may point at the local characters, which end with this lambda, so upgradeList
        // may use it only during the call.
        upgradeList(kind, *member, member == &data ? text : given->isString() ? &characters : nullptr);
    };
    role("game_role", &CoreData::upgradeGameRole);
    list("list_card", ListKind::card());
    role("game_role_detail", &CoreData::upgradeRoleDetail);
    list("list_item", ListKind::item());
    list("list_equip", ListKind::equip());
    // Chip changes have no name of their own: they come under "".
    list("", ListKind::chip());
}

void CoreData::upgrade_game_role(const std::string& text) { upgradeGameRole(parsed(text)); }

// Merges changed fields into the current role; without a role the change is dropped. For a role at
// level 9 and a change {"3": 10}, the level notification goes out first, while the role and the
// stored earlier level both still say 9. The stored level then becomes 10, the role is updated and
// the general notification follows.
void CoreData::upgradeGameRole(const Json::Value& change) {
    role_pObject* role = get_my_role_info();
    if (role == nullptr) return;
    lumen::RefPtr<role_pObject> keep(role);  // observers may replace the role
    lumen::Dictionary* delta = lumen::Dictionary::create();
    NodexJson::jsonToDictionaryForChild(change, delta);
    if (delta->contains("3")) {
        int before = role->get_level();
        // Set before the post so that observers of the level notification can read the old level
        // from here.
        set_role_level_before_updata(before);
        auto* level = delta->get<lumen::Integer>("3");
        int after = level != nullptr ? level->value() : 0;
        if (after != before) {
            post(ROLE_INFO_UP_LEVEL);
            // Moved on once the observers have run, so the next reader no longer sees a level step
            // that was already announced.
            set_role_level_before_updata(after);
        }
    }
    // Must stay after the level check, which compares against the role's old value. It writes to
    // the role held since entry, even if an observer has set another one meanwhile.
    role->upgradeWithValue(change);
    post(ROLE_INFO_CHANGE);
}

void CoreData::upgrade_role_detail(const std::string& text) { upgradeRoleDetail(parsed(text)); }

void CoreData::upgradeRoleDetail(const Json::Value& change) {
    role_detail_pObject* detail = get_my_role_detail();
    if (detail == nullptr) return;
    detail->upgradeWithValue(change);
    // Details share the role's notification, so observers cannot tell from the name which of the
    // two records changed.
    post(ROLE_INFO_CHANGE);
}

// The text is handed on beside its parsed form so that the log lines can quote it; the same holds
// for the three below.
void CoreData::upgrade_list_card(const std::string& text) { upgradeList(ListKind::card(), parsed(text), &text); }
void CoreData::upgrade_list_item(const std::string& text) { upgradeList(ListKind::item(), parsed(text), &text); }
void CoreData::upgrade_list_item_chip(const std::string& text) { upgradeList(ListKind::chip(), parsed(text), &text); }
void CoreData::upgrade_list_equip(const std::string& text) { upgradeList(ListKind::equip(), parsed(text), &text); }

// Handles one list change: removals take effect at once, while added and modified ids are only
// asked for and reach the list through mergeList. For {"_del": [5], "_add": [8]}, entry 5 goes and
// is announced, then one query for 8 is sent.
void CoreData::upgradeList(const ListKind& kind, const Json::Value& change, const std::string* text) {
    // A removal or re-fetch has nothing to work on here, and a by-id reply to a null list would
    // become the whole list although it holds only the changed entries.
    if ((this->*kind.get)() == nullptr) return;  // not loaded yet
    Json::Value removedScratch;
    Json::Value changesScratch;
    const Json::Value* removed = NodexJson::parsedMember(change, "_del", removedScratch, text);
    // Kept as text, not parsed, because the query passes the ids on as they came.
    std::string added = NodexJson::memberText(change, "_add", text);
    const Json::Value* changes = NodexJson::parsedMember(change, "_chgs", changesScratch, text);
    if (removed != nullptr) deleteFromList(kind, *removed);
    if (!added.empty()) sendByIdQuery(kind.list, added);
    // The content of "_chgs" is not used; its presence decides whether the "_mod" ids are fetched.
    if (changes != nullptr) {
        std::string changed = NodexJson::memberText(change, "_mod", text);
        if (!changed.empty()) sendByIdQuery(kind.list, changed);
    }
}

// These take the ids as JSON array text. Unlike a change set they carry nothing to fetch, so no
// query follows.
void CoreData::del_list_card(const std::string& ids) { deleteFromList(ListKind::card(), parsed(ids)); }
void CoreData::del_list_item(const std::string& ids) { deleteFromList(ListKind::item(), parsed(ids)); }
void CoreData::del_list_item_chip(const std::string& ids) { deleteFromList(ListKind::chip(), parsed(ids)); }
void CoreData::del_list_equip(const std::string& ids) { deleteFromList(ListKind::equip(), parsed(ids)); }

void CoreData::deleteFromList(const ListKind& kind, const Json::Value& ids) {
    lumen::Array* list = (this->*kind.get)();
    if (list == nullptr) return;
    (this->*kind.index).removeFirstOf(list, integerIds(ids));
    // Posted even when none of the ids was in the list, so a notification does not prove that an
    // entry went away.
    post(kind.notification);
}

void CoreData::query_list_card(const std::string& ids) { sendByIdQuery(ByIdList::card, ids); }
void CoreData::query_list_item(const std::string& ids) { sendByIdQuery(ByIdList::item, ids); }
void CoreData::query_list_item_chip(const std::string& ids) { sendByIdQuery(ByIdList::item_chip, ids); }
void CoreData::query_list_equip(const std::string& ids) { sendByIdQuery(ByIdList::equip, ids); }

void CoreData::sendByIdQuery(ByIdList list, const std::string& ids) {
    // Calling an empty std::function would throw, so a query sent before the managers connect ends
    // here. It is not queued, and the ids are not asked for again later.
    if (!byIdQuery_) {
        lumen::logError("CoreData: no by-id query connected, list %d not fetched again", static_cast<int>(list));
        return;
    }
    byIdQuery_(list, ids);
}

// ---- by-id replies --------------------------------------------------------

void CoreData::upgrade_list_card_card_type_object_list(lumen::Array* cards) { mergeList(ListKind::card(), cards); }
void CoreData::upgrade_list_item_type_object_list(lumen::Array* items) { mergeList(ListKind::item(), items); }
void CoreData::upgrade_list_item_chip_object_list(lumen::Array* chips) { mergeList(ListKind::chip(), chips); }
void CoreData::upgrade_list_equip_from_equip_array(lumen::Array* equips) { mergeList(ListKind::equip(), equips); }

// Takes in a by-id reply. With no list yet, the reply becomes the list, and a null reply becomes
// an empty one, so the list counts as loaded from then on. With a list in place, its entries are
// replaced or appended, and a null reply leaves them as they are.
void CoreData::mergeList(const ListKind& kind, lumen::Array* records) {
    lumen::Array* list = (this->*kind.get)();
    if (list == nullptr) {
        (this->*kind.set)(records != nullptr ? records : lumen::Array::create());
    } else if (records != nullptr) {
        (this->*kind.index).merge(list, records, kind.replaceEveryMatch);
    }
    // Posted in each case, even for a null reply. The payload is at most an empty array and never
    // the merged records, so observers have to read the list itself.
    post(kind.notification, kind.emptyArrayOnMerge ? lumen::Array::create() : nullptr);
}

// ---- lookups --------------------------------------------------------------

card_pObject* CoreData::get_card_by_id(int id) const {
    // Scans the list instead of using cardIndex_, so the cost grows with the number of cards. Null
    // means either no such card or a list that is not loaded.
    return firstOf<card_pObject>(get_my_card_list(), [id](card_pObject* card) { return card->get_id() == id; });
}

card_pObject* CoreData::query_card_list_card_id(int id) const { return get_card_by_id(id); }

role_card_team_pObject* CoreData::query_team_card_pos(int position) const {
    return firstOf<role_card_team_pObject>(get_my_card_team_list(), [position](role_card_team_pObject* slot) {
        return slot->get_team_position() == position;
    });
}

// Null when the card is not in the team, which makes this usable as a membership test once the
// team list is loaded.
role_card_team_pObject* CoreData::query_team_card_id(int card_id) const {
    return firstOf<role_card_team_pObject>(
        get_my_card_team_list(), [card_id](role_card_team_pObject* slot) { return slot->get_card_id() == card_id; });
}

int CoreData::query_item_count_for_item_type(int item_type) const {
    lumen::Array* list = get_my_item_list();
    if (list == nullptr) return 0;
    int count = 0;
    for (size_t i = 0; i < list->count(); ++i) {
        auto* item = dynamic_cast<item_pObject*>(list->at(i));
        // Overwrites instead of adding: stacks of 5 and then 3 give 3. An absent type and an
        // unloaded list both give 0.
        if (item != nullptr && item->get_item_type() == item_type) count = item->get_item_count();
    }
    return count;
}

// Fills slots with borrowed pointers that belong to the equipment list, so they should not be kept
// across a later merge or removal.
void CoreData::get_equip_array_by_card_id(int card_id, std::vector<equip_pObject*>& slots) const {
    // Done before the list is checked, so callers can index all six slots even when no equipment
    // is loaded. Whatever the vector held before is discarded.
    slots.assign(6, nullptr);
    lumen::Array* list = get_my_equip_list();
    if (list == nullptr) return;
    for (size_t i = 0; i < list->count(); ++i) {
        auto* equip = dynamic_cast<equip_pObject*>(list->at(i));
        if (equip == nullptr || equip->get_card_id() != card_id) continue;
        int position = equip->get_position();
        // Positions count from 1 and slots from 0, so position 6 lands at index 5. Anything
        // outside 1 to 6 would index past the vector.
        if (position < 1 || position > 6) continue;
        equip_pObject*& slot = slots[static_cast<size_t>(position - 1)];
        // The first piece in list order keeps the slot; a later one at the same position is logged
        // and left out.
        if (slot != nullptr) {
            lumen::logError("CoreData::get_equip_array_by_card_id found same position equip, card_id=%u, equip_id=%u",
                            static_cast<unsigned>(card_id), static_cast<unsigned>(equip->get_id()));
            continue;
        }
        slot = equip;
    }
}

// Matches by equipment type, not by position, and takes the first piece in list order that the
// card wears.
equip_pObject* CoreData::query_equip_by_card_id_and_equip_type(int card_id, int equip_type) const {
    return firstOf<equip_pObject>(get_my_equip_list(), [=](equip_pObject* equip) {
        return equip->get_card_id() == card_id && equip->get_equip_type() == equip_type;
    });
}

// The initializers follow the field order of ListKind. The two flags at the end are both bool, so
// swapping them would compile and change how merges behave.
const CoreData::ListKind& CoreData::ListKind::card() {
    static const CoreData::ListKind kind{&CoreData::get_my_card_list,
                                         &CoreData::set_my_card_list,
                                         &CoreData::cardIndex_,
                                         CoreData::ByIdList::card,
                                         ROLE_CARD_LIST_CHANGE,
                                         true,
                                         true};
    return kind;
}

// Items replace every match like cards, but their merge notification carries no payload.
const CoreData::ListKind& CoreData::ListKind::item() {
    static const CoreData::ListKind kind{&CoreData::get_my_item_list,
                                         &CoreData::set_my_item_list,
                                         &CoreData::itemIndex_,
                                         CoreData::ByIdList::item,
                                         ITEM_TYPE_LIST_CHANGE,
                                         true,
                                         false};
    return kind;
}

// Chips behave like items but have their own index, query and notification, so a chip change does
// not announce the item list.
const CoreData::ListKind& CoreData::ListKind::chip() {
    static const CoreData::ListKind kind{&CoreData::get_my_item_chip_list,
                                         &CoreData::set_my_item_chip_list,
                                         &CoreData::chipIndex_,
                                         CoreData::ByIdList::item_chip,
                                         ITEM_CHIP_LIST_CHANGE,
                                         true,
                                         false};
    return kind;
}

// Equipment is the one list that replaces only the first match, so a second entry with the same id
// would stay as it was after a merge.
const CoreData::ListKind& CoreData::ListKind::equip() {
    static const CoreData::ListKind kind{&CoreData::get_my_equip_list,
                                         &CoreData::set_my_equip_list,
                                         &CoreData::equipIndex_,
                                         CoreData::ByIdList::equip,
                                         EQUIP_LIST_CHANGE,
                                         false,
                                         true};
    return kind;
}
