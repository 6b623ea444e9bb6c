/*
 * Checks how the player's data in memory follows what the server sends. A change set goes through
 * upgrade_data: deletions take effect at once, while additions and modifications only send a query
 * for the ids. The reply to such a query arrives through the upgrade_list methods, which merge
 * records into the lists. The fixture replaces the query by a function that writes down what was
 * asked and records the notifications, so a test compares three things: the lists, the queries and
 * the posts with their order. Since the data object is shared, reset() must bring it back to the
 * same start before each case.
 */
#include <json/value.h>
#include <json/writer.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameData/CoreData.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexJson.h"
#include "support/EngineTest.h"
#include "support/NotificationRecorder.h"

namespace {

// One query the data object asked for. Comparing ids as compact text keeps the order of the ids
// and their duplicates significant.
struct SentQuery {
    CoreData::ByIdList list;
    std::string ids;  // compact JSON
    bool operator==(const SentQuery& other) const { return list == other.list && ids == other.ids; }
};

// GoogleTest finds this by argument lookup and uses it to print a query when a comparison fails.
void PrintTo(const SentQuery& query, std::ostream* out) { *out << static_cast<int>(query.list) << ":" << query.ids; }

// Parses the text and writes it again without indentation, so "[ 9 ]" and "[9]" compare equal.
// Text that does not parse is returned in angle brackets, which matches none of the expected
// queries and shows the raw text in the failure.
std::string compact(const std::string& text) {
    Json::Value value;
    if (!NodexJson::parse(text, value)) return "<" + text + ">";
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

template <class T>
lumen::Array* records(std::initializer_list<const char*> texts) {
    // Builds a list from JSON texts, one record each. The keys are field numbers, so "0" is the id
    // in every record type used here, while "4", for example, is the level of a card and the
    // strengthen level of equipment.
    lumen::Array* list = lumen::Array::create();
    for (const char* text : texts) list->append(T::createFromJson(text));
    return list;
}

template <class T>
std::vector<int> ids(lumen::Array* list) {
    // A null list and an empty one both give an empty vector, so a test that must tell them apart
    // checks the pointer itself.
    std::vector<int> out;
    if (list == nullptr) return out;
    for (size_t i = 0; i < list->count(); ++i) out.push_back(list->at<T>(i)->get_id());
    return out;
}

}  // namespace

// Holds the shared data object, the recorder and the queries sent. Tests start from the state
// reset() leaves.
class CoreDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        core_ = CoreData::shareCoreData();
        // The hook only notes the query and never answers it. A test that wants a reply calls the
        // matching upgrade_list method itself, which is why "_add" alone leaves a list unchanged.
        core_->set_by_id_query([this](CoreData::ByIdList list, const std::string& idText) {
            sent_.push_back(SentQuery{list, compact(idText)});
        });
        recorder_ = NotificationRecorder::create({ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE, ROLE_CARD_LIST_CHANGE,
                                                  ITEM_TYPE_LIST_CHANGE, ITEM_CHIP_LIST_CHANGE, EQUIP_LIST_CHANGE});
        // Kept alive by hand, because the fixture holds a plain pointer; TearDown gives the
        // reference back before the engine goes away.
        recorder_->retain();
        reset();
    }
    void TearDown() override {
        recorder_->release();
        EngineTest::TearDown();
    }
    // Every list loaded with a few entries, the role at level 11.
    void reset() {
        core_->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "2": "Ann", "3": 11, "9": 100})"));
        core_->set_my_role_detail(role_detail_pObject::createFromJson(R"({"0": 1, "5": 40})"));
        // Three cards share id 7 and differ in level, so a test can see which of them a deletion
        // or merge touched.
        core_->set_my_card_list(records<card_pObject>(
            {R"({"0": 7, "4": 1})", R"({"0": 7, "4": 2})", R"({"0": 7, "4": 3})", R"({"0": 8})"}));
        core_->set_my_item_list(records<item_pObject>({R"({"0": 20, "2": 40, "3": 2})", R"({"0": 21})"}));
        core_->set_my_item_chip_list(records<item_chip_pObject>({R"({"0": 30})"}));
        core_->set_my_equip_list(records<equip_pObject>({R"({"0": 50})", R"({"0": 51})"}));
        // Both logs are emptied last, so nothing caused by the setters above counts as a result of
        // the test.
        sent_.clear();
        recorder_->clear();
    }
    CoreData* core_ = nullptr;
    NotificationRecorder* recorder_ = nullptr;
    std::vector<SentQuery> sent_;
};

TEST_F(CoreDataTest, ChangeSets) {
    using L = CoreData::ByIdList;
    // One change set with the full state expected afterwards: the ids left in the four lists, the
    // queries sent, and the notifications in order.
    struct Case {
        const char* name;
        const char* data;
        bool equipUnloaded;
        std::vector<int> cards, items, chips, equips;
        std::vector<SentQuery> sent;
        std::vector<std::string> posted;
    };
    // The ids reset() loads, used wherever a case leaves a list alone.
    const std::vector<int> kCards{7, 7, 7, 8}, kItems{20, 21}, kChips{30}, kEquips{50, 51};
    // A deletion removes one entry per id given: [7, 7] leaves 7, 7, 7, 8 as 7, 8. The list then
    // posts once, however many ids were named and even if none was held. Additions and
    // modifications post nothing here, since the records have yet to arrive. In the long case the
    // JSON order differs from the order of handling: role data first, then cards, items, equipment
    // and chips.
    const Case cases[] = {
        {"_del [7, 7]: two removals, one notification",
         R"({"list_card": {"_del": [7, 7]}})",
         false,
         {7, 8},
         kItems,
         kChips,
         kEquips,
         {},
         {ROLE_CARD_LIST_CHANGE}},
        {"_del of an id not held still notifies",
         R"({"list_card": {"_del": [99]}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {},
         {ROLE_CARD_LIST_CHANGE}},
        {"_del skips what is not an integer",
         R"({"list_card": {"_del": ["8", 7.5, null, 8]}})",
         false,
         {7, 7, 7},
         kItems,
         kChips,
         kEquips,
         {},
         {ROLE_CARD_LIST_CHANGE}},
        {"_add [] still asks, with an empty list",
         R"({"list_card": {"_add": []}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {{L::card, "[]"}},
         {}},
        {"_add [9] asks and changes nothing yet",
         R"({"list_card": {"_add": [9]}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {{L::card, "[9]"}},
         {}},
        {"_mod without _chgs is not read",
         R"({"list_card": {"_mod": [3]}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {},
         {}},
        {"_mod with _chgs (empty counts) asks",
         R"({"list_card": {"_mod": [3], "_chgs": {}}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {{L::card, "[3]"}},
         {}},
        {"_chgs without _mod asks nothing",
         R"({"list_item": {"_chgs": [1]}})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {},
         {}},
        {"a list not loaded ignores its member whole",
         R"({"list_equip": {"_del": [50], "_add": [52]}})",
         true,
         kCards,
         kItems,
         kChips,
         {},
         {},
         {}},
        {"null members are absent",
         R"({"list_card": null, "list_item": "", "game_role": null})",
         false,
         kCards,
         kItems,
         kChips,
         kEquips,
         {},
         {}},
        {"the members in their fixed order, chips last under \"\"",
         R"({"": {"_add": [31]}, "list_equip": {"_del": [51], "_add": [53]}, "list_item": {"_del": [21]},
             "game_role_detail": {"6": 9}, "list_card": {"_add": [10]}, "game_role": {"9": 5}})",
         false,
         kCards,
         {20},
         kChips,
         {50},
         {{L::card, "[10]"}, {L::equip, "[53]"}, {L::item_chip, "[31]"}},
         {ROLE_INFO_CHANGE, ROLE_INFO_CHANGE, ITEM_TYPE_LIST_CHANGE, EQUIP_LIST_CHANGE}},
        {"chip deletions", R"({"": {"_del": [30]}})", false, kCards, kItems, {}, kEquips, {}, {ITEM_CHIP_LIST_CHANGE}},
        {"not a change set at all", "[1, 2, 3]", false, kCards, kItems, kChips, kEquips, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data object is shared, so without this a deletion in one case would be missing from
        // the next.
        reset();
        // Has to follow reset(), which loads the equipment list.
        if (c.equipUnloaded) core_->set_my_equip_list(nullptr);
        core_->upgrade_data(c.data);
        EXPECT_EQ(ids<card_pObject>(core_->get_my_card_list()), c.cards);
        EXPECT_EQ(ids<item_pObject>(core_->get_my_item_list()), c.items);
        EXPECT_EQ(ids<item_chip_pObject>(core_->get_my_item_chip_list()), c.chips);
        EXPECT_EQ(ids<equip_pObject>(core_->get_my_equip_list()), c.equips);
        // Checked apart from the posts, so the order is known among queries and among
        // notifications, but not between the two.
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(recorder_->names(), c.posted);
    }
}

TEST_F(CoreDataTest, LevelUpIsAnnouncedBeforeTheRoleChanges) {
    std::vector<std::string> seen;
    // Reads the role while the notification is being delivered, so each line shows the state an
    // observer would see at that moment.
    recorder_->onPost = [&](const std::string& name, lumen::Ref*) {
        seen.push_back(name + " level " + std::to_string(core_->get_my_role_info()->get_level()) + " before " +
                       std::to_string(core_->get_role_level_before_updata()));
    };
    // The level goes from 11 to 12. During the level-up post the role still has level 11, and by
    // the change post both the role and the remembered level say 12. An observer of the first post
    // can therefore still read the old level.
    core_->upgrade_data(R"({"game_role": {"3": 12, "9": 250}})");
    EXPECT_EQ(seen, (std::vector<std::string>{"ROLE_INFO_UP_LEVEL level 11 before 11",
                                              "ROLE_INFO_CHANGE level 12 before 12"}));
    EXPECT_EQ(core_->get_my_role_info()->get_gold(), 250);
    // The change set did not mention the name, so the merge keeps it.
    EXPECT_EQ(core_->get_my_role_info()->get_name(), "Ann");

    // The same level again, and no level at all: only the change.
    for (const char* data : {R"({"game_role": {"3": 12}})", R"({"game_role": {"9": 1}})"}) {
        SCOPED_TRACE(data);
        seen.clear();
        core_->upgrade_data(data);
        EXPECT_EQ(seen, (std::vector<std::string>{"ROLE_INFO_CHANGE level 12 before 12"}));
    }

    // Before the role is loaded nothing happens.
    core_->set_my_role_info(nullptr);
    core_->set_my_role_detail(nullptr);
    seen.clear();
    // Both members are present but there is no record to merge into, so neither posts. The change
    // set does not create a role.
    core_->upgrade_data(R"({"game_role": {"3": 13}, "game_role_detail": {"5": 1}})");
    EXPECT_TRUE(seen.empty());
}

TEST_F(CoreDataTest, AnObserverThatReplacesTheRoleDoesNotBreakTheMerge) {
    recorder_->onPost = [&](const std::string& name, lumen::Ref*) {
        // Swaps the role record in the middle of upgrade_data, between the level-up post and the
        // merge. Level 12 must not end up in the new record, and the old one may lose its owner at
        // this point.
        if (name == ROLE_INFO_UP_LEVEL) core_->set_my_role_info(role_pObject::createFromJson(R"({"3": 1})"));
    };
    core_->upgrade_data(R"({"game_role": {"3": 12}})");
    EXPECT_EQ(core_->get_my_role_info()->get_level(), 1);  // the observer's record stays
}

TEST_F(CoreDataTest, ByIdRepliesMerge) {
    // Cards replace every entry with the id; a new id is appended.
    core_->upgrade_list_card_card_type_object_list(
        records<card_pObject>({R"({"0": 7, "4": 30})", R"({"0": 9, "4": 1})"}));
    lumen::Array* cards = core_->get_my_card_list();
    // The replaced cards keep their places and the unknown id 9 goes to the end.
    EXPECT_EQ(ids<card_pObject>(cards), (std::vector<int>{7, 7, 7, 8, 9}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cards->at<card_pObject>(i)->get_level(), 30);
    // Two records were merged, but the list posts once.
    ASSERT_EQ(recorder_->posts().size(), 1u);
    auto* payload = lumen::as<lumen::Array>(recorder_->posts()[0].object.get());
    ASSERT_NE(payload, nullptr);  // a new empty array
    EXPECT_EQ(payload->count(), 0u);

    // Equipment replaces the first match only.
    core_->set_my_equip_list(records<equip_pObject>({R"({"0": 50, "4": 1})", R"({"0": 50, "4": 1})"}));
    // Both entries have id 50, and only the one at index 0 takes the new strengthen level 5. Cards
    // behave differently, as the block above shows.
    core_->upgrade_list_equip_from_equip_array(records<equip_pObject>({R"({"0": 50, "4": 5})"}));
    lumen::Array* equips = core_->get_my_equip_list();
    EXPECT_EQ(equips->at<equip_pObject>(0)->get_strengthen_level(), 5);
    EXPECT_EQ(equips->at<equip_pObject>(1)->get_strengthen_level(), 1);

    // Items and chips post without payload.
    recorder_->clear();
    core_->upgrade_list_item_type_object_list(records<item_pObject>({R"({"0": 21, "3": 4})"}));
    core_->upgrade_list_item_chip_object_list(records<item_chip_pObject>({R"({"0": 31})"}));
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{ITEM_TYPE_LIST_CHANGE, ITEM_CHIP_LIST_CHANGE}));
    EXPECT_EQ(recorder_->posts()[0].object.get(), nullptr);
    // Item 21 was replaced at its old place, index 1.
    EXPECT_EQ(core_->get_my_item_list()->at<item_pObject>(1)->get_item_count(), 4);
    EXPECT_EQ(ids<item_chip_pObject>(core_->get_my_item_chip_list()), (std::vector<int>{30, 31}));

    // A list not loaded yet becomes the reply's list, even an empty one.
    core_->set_my_item_chip_list(nullptr);
    lumen::Array* reply = lumen::Array::create();
    core_->upgrade_list_item_chip_object_list(reply);
    // The very array passed in becomes the list, so later changes to that array would show in the
    // player's data.
    EXPECT_EQ(core_->get_my_item_chip_list(), reply);
    core_->set_my_equip_list(nullptr);
    // Even a null reply leaves an empty list and not null, so the equipment counts as loaded from
    // then on.
    core_->upgrade_list_equip_from_equip_array(nullptr);
    ASSERT_NE(core_->get_my_equip_list(), nullptr);
    EXPECT_EQ(core_->get_my_equip_list()->count(), 0u);
}

TEST_F(CoreDataTest, Lookups) {
    // Type 40 has two stacks, of 2 and 9. The lookup answers with the last one, 9, and not with
    // the sum of 11.
    core_->set_my_item_list(records<item_pObject>(
        {R"({"0": 1, "2": 40, "3": 2})", R"({"0": 2, "2": 41, "3": 6})", R"({"0": 3, "2": 40, "3": 9})"}));
    EXPECT_EQ(core_->query_item_count_for_item_type(40), 9);  // the last stack
    EXPECT_EQ(core_->query_item_count_for_item_type(42), 0);
    // Field "2" is the card's id and "4" its place in the team, and the two lookups below search
    // by one each.
    core_->set_my_card_team_list(
        records<role_card_team_pObject>({R"({"0": 1, "2": 70, "4": 1})", R"({"0": 2, "2": 71, "4": 2})"}));
    EXPECT_EQ(core_->query_team_card_pos(2)->get_card_id(), 71);
    EXPECT_EQ(core_->query_team_card_id(70)->get_team_position(), 1);
    EXPECT_EQ(core_->query_team_card_pos(3), nullptr);
    EXPECT_EQ(core_->get_card_by_id(8)->get_id(), 8);
    EXPECT_EQ(core_->get_card_by_id(7)->get_level(), 1);  // the first
    EXPECT_EQ(core_->query_card_list_card_id(99), nullptr);

    // Field "2" is the card wearing the piece, "3" its type and "11" its position from 1 to 6.
    // Pieces 1 and 2 compete for position 2, pieces 4 and 5 have positions 7 and 0, which have no
    // slot, and piece 6 belongs to another card.
    core_->set_my_equip_list(
        records<equip_pObject>({R"({"0": 1, "2": 70, "3": 300, "11": 2})", R"({"0": 2, "2": 70, "3": 301, "11": 2})",
                                R"({"0": 3, "2": 70, "3": 302, "11": 6})", R"({"0": 4, "2": 70, "11": 7})",
                                R"({"0": 5, "2": 70, "11": 0})", R"({"0": 6, "2": 71, "3": 300, "11": 1})"}));
    // Deliberately too short: the call has to bring the vector to six slots itself. A piece lands
    // at its position less one, so position 6 fills slots[5].
    std::vector<equip_pObject*> slots(3, nullptr);
    log_.clear();
    core_->get_equip_array_by_card_id(70, slots);
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[1]->get_id(), 1);  // the first at position 2 stays
    EXPECT_EQ(slots[5]->get_id(), 3);
    EXPECT_EQ(slots[0], nullptr);
    EXPECT_TRUE(
        log_.contains("CoreData::get_equip_array_by_card_id found same position equip, card_id=70, equip_id=2"));
    // The type search still finds piece 2, which lost its slot to piece 1 above. Card 71 wears
    // type 300 only, so 301 gives null.
    EXPECT_EQ(core_->query_equip_by_card_id_and_equip_type(70, 301)->get_id(), 2);
    EXPECT_EQ(core_->query_equip_by_card_id_and_equip_type(71, 301), nullptr);

    // Lists not loaded answer null or 0.
    core_->set_my_card_list(nullptr);
    core_->set_my_card_team_list(nullptr);
    core_->set_my_item_list(nullptr);
    core_->set_my_equip_list(nullptr);
    EXPECT_EQ(core_->get_card_by_id(8), nullptr);
    EXPECT_EQ(core_->query_team_card_pos(1), nullptr);
    EXPECT_EQ(core_->query_team_card_id(70), nullptr);
    EXPECT_EQ(core_->query_item_count_for_item_type(40), 0);
    EXPECT_EQ(core_->query_equip_by_card_id_and_equip_type(70, 300), nullptr);
    // The vector still holds pieces from the earlier call, so this also shows that the slots are
    // emptied when there is no list to read.
    core_->get_equip_array_by_card_id(70, slots);
    EXPECT_EQ(slots, std::vector<equip_pObject*>(6, nullptr));
}

TEST_F(CoreDataTest, NowIsTheDeviceClockPlusTheDeviation) {
    EXPECT_EQ(core_->getNowTime().seconds, clock().wallTime().seconds);
    // The deviation is in seconds and is added to the device clock: 30 puts the time 30 seconds
    // ahead.
    core_->set_deviation(30);
    EXPECT_EQ(core_->getNowTime().seconds, clock().wallTime().seconds + 30);
}

namespace {

// The list as "id:value", the value read by `value` (the card level, the
// equipment's strengthen level).
template <class T>
std::vector<std::string> entries(lumen::Array* list, int (T::*value)() const) {
    // Takes a pointer to a getter, so one helper serves cards and equipment. A null list gives no
    // entries, because the loop tests the pointer before it asks for the count.
    std::vector<std::string> out;
    for (size_t i = 0; list != nullptr && i < list->count(); ++i) {
        T* record = list->at<T>(i);
        out.push_back(std::to_string(record->get_id()) + ":" + std::to_string((record->*value)()));
    }
    return out;
}

// Makes a card from its id (field "0") and level (field "4"), the two values entries() prints.
card_pObject* card(int id, int level) {
    return card_pObject::createFromJson("{\"0\": " + std::to_string(id) + ", \"4\": " + std::to_string(level) + "}");
}

}  // namespace

// Deletions and merges find entries through an index beside each list; it
// must follow every change of the list, its own and those made through the
// getters and setters, so that the results are those of walking the list.
TEST_F(CoreDataTest, DeletionsAndMergesFollowEveryChangeOfTheList) {
    // change alters the list behind the index's back, and apply then runs the operation that has
    // to find its entries. A null change means the operation meets the index as it was built.
    struct Case {
        const char* name;
        std::function<void(lumen::Array* cards)> change;  // after the index was built
        std::function<void()> apply;
        std::vector<std::string> cards;
    };
    // The reply array is made when the returned function runs, not when the table of cases is set
    // up. The pairs are captured by copy because the parameter is gone by then.
    auto merge = [this](std::vector<std::pair<int, int>> records) {
        return [this, records] {
            lumen::Array* reply = lumen::Array::create();
            for (const auto& [id, level] : records) reply->append(card(id, level));
            core_->upgrade_list_card_card_type_object_list(reply);
        };
    };
    // Captures just the pointer to the text, which is fine for string literals but would dangle
    // for a temporary string.
    auto changeSet = [this](const char* data) { return [this, data] { core_->upgrade_data(data); }; };
    // Each change makes remembered places wrong in its own way. Removing the first entry moves
    // card 8 from index 3 to 2, and sorting by level puts 8, with level 0, in front of the three
    // 7s. In the case of five deletions over four cards, the last 7 finds nothing left and is
    // ignored. When the list is its own reply, the first card 7:1 overwrites the other two before
    // they are read, so all become 7:1.
    const Case cases[] = {
        {"an entry appended through the getter is deleted",
         [](lumen::Array* cards) { cards->append(card(9, 4)); },
         changeSet(R"({"list_card": {"_del": [9]}})"),
         {"7:1", "7:2", "7:3", "8:0"}},
        {"an entry removed through the getter moves the rest",
         [](lumen::Array* cards) { cards->removeAt(0); },
         merge({{8, 5}}),
         {"7:2", "7:3", "8:5"}},
        {"a list sorted in place",
         [](lumen::Array* cards) { CollectionsUtil::sortArray(cards, card_pObject::sort_in_level); },
         changeSet(R"({"list_card": {"_del": [8]}})"),
         {"7:1", "7:2", "7:3"}},
        {"an entry replaced through the getter",
         [](lumen::Array* cards) { cards->replaceAt(3, card(10, 1)); },
         merge({{10, 6}}),
         {"7:1", "7:2", "7:3", "10:6"}},
        {"a list replaced through the setter",
         [this](lumen::Array*) {
             core_->set_my_card_list(records<card_pObject>({R"({"0": 8})", R"({"0": 9})"}));
         },
         merge({{9, 7}}),
         {"8:0", "9:7"}},
        {"a merge after deletions replaces what stands at the new places",
         nullptr,
         [this, merge] {
             core_->upgrade_data(R"({"list_card": {"_del": [7]}})");
             merge({{8, 5}, {7, 9}})();
         },
         {"7:9", "7:9", "8:5"}},
        {"each deleted id takes the first entry still there",
         nullptr,
         changeSet(R"({"list_card": {"_del": [7, 8, 7, 7, 7]}})"),
         {}},
        {"a new id twice in one reply: appended, then replaced",
         nullptr,
         merge({{9, 1}, {9, 2}}),
         {"7:1", "7:2", "7:3", "8:0", "9:2"}},
        {"a reply that is the list itself: its first 7 takes every place of 7",
         nullptr,
         [this] { core_->upgrade_list_card_card_type_object_list(core_->get_my_card_list()); },
         {"7:1", "7:1", "7:1", "8:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        core_->set_my_card_list(records<card_pObject>(
            {R"({"0": 7, "4": 1})", R"({"0": 7, "4": 2})", R"({"0": 7, "4": 3})", R"({"0": 8})"}));
        // Must come before the change; otherwise the index would first be built from the changed
        // list and could not be out of date.
        core_->upgrade_data(R"({"list_card": {"_del": [99]}})");  // builds the index, removes nothing
        if (c.change) c.change(core_->get_my_card_list());
        c.apply();
        EXPECT_EQ(entries(core_->get_my_card_list(), &card_pObject::get_level), c.cards);
    }

    // Equipment replaces the first match only, also of an entry appended
    // through the getter.
    core_->set_my_equip_list(records<equip_pObject>({R"({"0": 50, "4": 1})", R"({"0": 50, "4": 1})"}));
    // Two records with id 50 in one reply both go to the first match, so it ends at 6 and the
    // second entry stays at 1.
    core_->upgrade_list_equip_from_equip_array(
        records<equip_pObject>({R"({"0": 50, "4": 5})", R"({"0": 50, "4": 6})"}));
    // Appended without telling the data object. The following merge must replace it in place and
    // not add a second 52.
    core_->get_my_equip_list()->append(equip_pObject::createFromJson(R"({"0": 52, "4": 1})"));
    core_->upgrade_list_equip_from_equip_array(records<equip_pObject>({R"({"0": 52, "4": 3})"}));
    EXPECT_EQ(entries(core_->get_my_equip_list(), &equip_pObject::get_strengthen_level),
              (std::vector<std::string>{"50:6", "50:1", "52:3"}));
}

// Members are read as their texts would be: a string member holds the
// text, a number or boolean member stands for the whole object around it.
TEST_F(CoreDataTest, MembersOfEveryKindReadAsTheirTexts) {
    using L = CoreData::ByIdList;
    // gold is the role's field "9". It stays at 100 unless a role change was really merged.
    struct Case {
        const char* name;
        const char* data;
        std::vector<int> cards;
        std::vector<SentQuery> sent;
        std::vector<std::string> posted;
        int gold;
    };
    const std::vector<int> kCards{7, 7, 7, 8};
    // In the third case the member is the number 5, so the whole object is read as the card list's
    // change and its "_del" removes card 8. An empty text for "_chgs" counts as absent and blocks
    // "_mod", whereas the empty object in ChangeSets counts as present. Text that does not parse
    // changes nothing and posts nothing.
    const Case cases[] = {
        {"a list change given as text",
         R"({"list_card": "{\"_del\": [8]}"})",
         {7, 7, 7},
         {},
         {ROLE_CARD_LIST_CHANGE},
         100},
        {"ids given as text",
         R"({"list_card": {"_del": "[7]", "_add": "[9]"}})",
         {7, 7, 8},
         {{L::card, "[9]"}},
         {ROLE_CARD_LIST_CHANGE},
         100},
        {"a number member is the whole change set",
         R"({"list_card": 5, "_del": [8]})",
         {7, 7, 7},
         {},
         {ROLE_CARD_LIST_CHANGE},
         100},
        {"an empty _chgs text does not count", R"({"list_card": {"_mod": [3], "_chgs": ""}})", kCards, {}, {}, 100},
        {"a list change text that is no JSON changes nothing", R"({"list_card": "oops"})", kCards, {}, {}, 100},
        {"a role change given as text", R"({"game_role": "{\"9\": 7}"})", kCards, {}, {ROLE_INFO_CHANGE}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Emptied per case, so the first log check after the loop sees what the last case wrote.
        log_.clear();
        core_->upgrade_data(c.data);
        EXPECT_EQ(ids<card_pObject>(core_->get_my_card_list()), c.cards);
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(recorder_->names(), c.posted);
        EXPECT_EQ(core_->get_my_role_info()->get_gold(), c.gold);
    }
    // The number member is logged with the text it stands for.
    EXPECT_FALSE(log_.contains("错误的json"));
    // Again the number stands for the object around it, but this time that object has no change in
    // it, so it is reported with its full text.
    core_->upgrade_data(R"({"list_card": 5})");
    EXPECT_TRUE(log_.contains("错误的json \n{\"list_card\": 5}"));
    // The same rule one level down: "_del" is a number, so the list change around it is what gets
    // reported.
    core_->upgrade_data(R"({"list_card": "{\"_del\": 5}"})");
    EXPECT_TRUE(log_.contains("错误的json \n{\"_del\": 5}"));

    // A level sent as text counts as a level of 0.
    reset();
    core_->upgrade_data(R"({"game_role": {"3": "12"}})");
    // Level 0 is lower than the 11 the role had, yet the level-up is still announced. A level that
    // differs is enough here; it need not be higher.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE}));
    EXPECT_EQ(core_->get_role_level_before_updata(), 0);
}
