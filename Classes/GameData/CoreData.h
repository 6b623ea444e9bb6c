#pragma once
// The client's copy of the player's own state: the role and its details,
// cards, card team, items, item chips and equipment. Screens read it; it is
// written only by the results of the role and list queries and by the change
// set that every action reply and push carries (upgrade_data), which merges
// role fields at once, removes deleted list entries at once and asks the
// server again, by id, for added or changed entries. Every change posts a
// named notification; observers re-read the lists from here.
//
// A null list was not loaded yet (unlike an empty one): change sets for it
// are ignored, and the first by-id reply of the list becomes the list.
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreDataListIndex.h"
#include "NotificationNames.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"

class card_pObject;
class equip_pObject;
class role_card_team_pObject;

class CoreData : public lumen::Ref {
public:
    // The lists that change sets re-fetch by id.
    enum class ByIdList { card, item, item_chip, equip };
    // Sends the by-id query of a list; `ids` is the JSON text of the array
    // the change set named (passed on as it came).
    using ByIdQuery = std::function<void(ByIdList list, const std::string& ids)>;

    static CoreData* shareCoreData();
    // Releases the instance and forgets it (the next access builds a new one).
    static void clear();
    void init() {}

    // Connected by the request managers; until then re-fetches are logged
    // and dropped.
    void set_by_id_query(ByIdQuery query) { byIdQuery_ = std::move(query); }

    RECORD_ROW(role_pObject, my_role_info)
    virtual int get_role_level_before_updata() const { return levelBeforeUpdate_; }
    virtual void set_role_level_before_updata(int level) { levelBeforeUpdate_ = level; }
    RECORD_ROW(role_detail_pObject, my_role_detail)
    RECORD_ROW(lumen::Array, my_role_skill_list)
    RECORD_ROW(lumen::Array, my_card_list)
    RECORD_ROW(lumen::Array, my_card_team_list)
    RECORD_ROW(lumen::Array, my_item_list)
    RECORD_ROW(lumen::Array, my_item_chip_list)
    RECORD_ROW(lumen::Array, my_equip_list)
    virtual int get_deviation() const { return deviation_; }
    virtual void set_deviation(int seconds) { deviation_ = seconds; }

    // One change set (the "data" object of a reply or push), member by
    // member: "game_role", "list_card", "game_role_detail", "list_item",
    // "list_equip", then the chip changes (the member named "").
    void upgrade_data(const std::string& data);
    // The same change set already parsed; `text`, when given, is its text
    // (for the log lines that quote it).
    void apply_change_set(const Json::Value& data, const std::string* text = nullptr);
    void upgrade_game_role(const std::string& text);
    void upgrade_role_detail(const std::string& text);

    // A list change object {"_del", "_add", "_mod", "_chgs"}.
    void upgrade_list_card(const std::string& text);
    void upgrade_list_item(const std::string& text);
    void upgrade_list_item_chip(const std::string& text);
    void upgrade_list_equip(const std::string& text);
    // Removals of a "_del" array: the first entry of each listed id.
    void del_list_card(const std::string& ids);
    void del_list_item(const std::string& ids);
    void del_list_item_chip(const std::string& ids);
    void del_list_equip(const std::string& ids);
    // The by-id re-fetches.
    void query_list_card(const std::string& ids);
    void query_list_item(const std::string& ids);
    void query_list_item_chip(const std::string& ids);
    void query_list_equip(const std::string& ids);

    // Merges of a by-id reply: cards, items and chips replace every entry
    // with the record's id, equipment the first; a record without a match is
    // appended.
    void upgrade_list_card_card_type_object_list(lumen::Array* cards);
    void upgrade_list_item_type_object_list(lumen::Array* items);
    void upgrade_list_item_chip_object_list(lumen::Array* chips);
    void upgrade_list_equip_from_equip_array(lumen::Array* equips);

    card_pObject* get_card_by_id(int id) const;
    card_pObject* query_card_list_card_id(int id) const;
    role_card_team_pObject* query_team_card_pos(int position) const;
    role_card_team_pObject* query_team_card_id(int card_id) const;
    // The count of the last stack of that type in list order.
    int query_item_count_for_item_type(int item_type) const;
    // The six slots (positions 1 to 6) of what the card wears.
    void get_equip_array_by_card_id(int card_id, std::vector<equip_pObject*>& slots) const;
    equip_pObject* query_equip_by_card_id_and_equip_type(int card_id, int equip_type) const;
    // The device time with the deviation added.
    lumen::WallTime getNowTime() const;

    // How one of the four id lists is read, merged and announced.
    struct ListKind;

protected:
    ~CoreData() override = default;

private:
    CoreData();

    void upgradeGameRole(const Json::Value& change);
    void upgradeRoleDetail(const Json::Value& change);
    void upgradeList(const ListKind& kind, const Json::Value& change, const std::string* text = nullptr);
    void deleteFromList(const ListKind& kind, const Json::Value& ids);
    void mergeList(const ListKind& kind, lumen::Array* records);
    void sendByIdQuery(ByIdList list, const std::string& ids);

    int levelBeforeUpdate_ = 0;
    int deviation_ = 0;
    ByIdQuery byIdQuery_;
    // Beside the four lists that change sets edit.
    CoreDataListIndex cardIndex_;
    CoreDataListIndex itemIndex_;
    CoreDataListIndex chipIndex_;
    CoreDataListIndex equipIndex_;
};
