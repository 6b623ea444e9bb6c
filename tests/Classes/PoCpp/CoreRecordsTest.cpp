/*
 * Checks the role, detail, skill, item, team slot and equipment records made from server JSON
 * against small tables written by the fixture. A record takes its fields from numeric text keys,
 * looks up its table rows on creation and again in upgradeWithJson, and leaves a row reference
 * null when nothing matches. Merges keep the keys they don't mention, while setters change a value
 * without touching the rows. The tests also pin the defaults that unusable text falls back to.
 */
#include <string>

#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Util/CollectionsUtil.h"
#include "engine/base/Array.h"
#include "support/EngineTest.h"

class CoreRecordsTest : public EngineTest {
protected:
    // The tables have to be in place before a record is created, because creation already looks up
    // the rows.
    void SetUp() override {
        EngineTest::SetUp();
        writeTable("role_exp.json", R"([{"id": 11, "upgrade_exp": 1100}, {"id": 12, "upgrade_exp": 1200}])");
        writeTable("role_title.json", R"([{"id": 1, "name": 5001}, {"id": 2, "name": 5002}])");
        writeTable("role_skill.json", R"([{"id": 3, "name": 6003}, {"id": 4, "name": 6004}])");
        // Each level row names the title it requires, which is how a role skill reaches a title
        // row.
        writeTable("role_skill_level.json", R"([
            {"id": 1, "skill_type": 3, "level": 1, "req_role_title": 1},
            {"id": 2, "skill_type": 3, "level": 2, "req_role_title": 2}])");
        // Both rows share id 8, so a card skill's row is fixed by id and level together.
        writeTable("card_skill_type.json",
                   R"([{"id": 8, "level": 1, "add_att": 1}, {"id": 8, "level": 2, "add_att": 2}])");
        // Row 0 matches the default type of an empty item. Without it, a null config would not
        // show that the lookup was skipped.
        writeTable("item_type.json", R"([{"id": 0, "name": 1}, {"id": 40, "name": 7040}])");
    }
};

TEST_F(CoreRecordsTest, RoleMergeChangesOnlyTheSentKeysAndFollowsTheLevel) {
    // Key "3" is the level that selects the experience row, and "13" selects the title row. Keys
    // "0", "2" and "9" are id, name and gold.
    auto* role = role_pObject::createFromJson(R"({"0": 7, "2": "Ann", "3": 11, "9": 500, "13": 1})");
    ASSERT_NE(role->get_exp_config(), nullptr);
    EXPECT_EQ(role->get_exp_config()->getrole_exp_upgrade_exp(), 1100);
    EXPECT_EQ(role->get_role_title_config()->getrole_title_id(), 1);
    EXPECT_EQ(role->get_relation_point(), 0);  // "19" not sent yet

    // Level 12 moves the experience row from 1100 to 1200. The name, gold, id and title are not in
    // this text and must keep their values.
    role->upgradeWithJson(R"({"3": 12, "19": 40})");
    EXPECT_EQ(role->get_level(), 12);
    EXPECT_EQ(role->get_exp_config()->getrole_exp_upgrade_exp(), 1200);
    EXPECT_EQ(role->get_relation_point(), 40);  // a key the merge adds
    EXPECT_EQ(role->get_name(), "Ann");
    EXPECT_EQ(role->get_gold(), 500);
    EXPECT_EQ(role->get_id(), 7);
    EXPECT_EQ(role->get_role_title_config()->getrole_title_id(), 1);

    // A level without a row leaves the reference null.
    role->upgradeWithJson(R"({"3": 99})");
    EXPECT_EQ(role->get_exp_config(), nullptr);
}

TEST_F(CoreRecordsTest, BadServerTextGivesDefaultsNeverACrash) {
    // The first four texts hold no JSON object at all. The last is a valid object whose values
    // have the wrong type or range: 4294967296 is 2^32, one more than 32 bits can hold.
    const char* texts[] = {"", "not json", "[1, 2]", "42", R"({"2": 5, "3": "eleven", "9": 2.5, "10": 4294967296})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto* role = role_pObject::createFromJson(text);
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->get_name(), "");  // an integer under a text key
        EXPECT_EQ(role->get_level(), 0);  // a text under an integer key
        EXPECT_EQ(role->get_gold(), 0);   // not an integer
        EXPECT_EQ(role->get_stone(), 0);  // out of 32 bits
        // The level fell back to 0, and the experience table has rows for 11 and 12 only.
        EXPECT_EQ(role->get_exp_config(), nullptr);
        role->upgradeWithJson(text);  // merging rubbish changes nothing
        EXPECT_EQ(role->get_level(), 0);

        // A second record type meets the same texts. None of them has the position key "4", so the
        // position stays 0.
        auto* team = role_card_team_pObject::createFromJson(text);
        EXPECT_EQ(team->get_team_position(), 0);
    }
}

TEST_F(CoreRecordsTest, SettersStoreValuesButRowsWaitForTheNextMerge) {
    auto* detail = role_detail_pObject::createFromJson(R"({"2": 3, "5": 50})");
    ASSERT_NE(detail->get_role_skill_config(), nullptr);
    // Only the stored id changes here: the row reference still points at skill 3 until a merge
    // looks it up again.
    detail->set_current_role_skill_id(4);
    EXPECT_EQ(detail->get_current_role_skill_id(), 4);
    EXPECT_EQ(detail->get_role_skill_config()->getrole_skill_id(), 3);
    // The merge sends only "6", yet the skill row moves to 4, because the rows are looked up again
    // from the current values, including one stored by a setter.
    detail->upgradeWithJson(R"({"6": 80})");
    EXPECT_EQ(detail->get_role_skill_config()->getrole_skill_id(), 4);
    EXPECT_EQ(detail->get_max_card(), 50);
    EXPECT_EQ(detail->get_max_item(), 80);

    // A setter also works for a key the record was never sent.
    auto* role = role_pObject::createFromJson("{}");
    role->set_name("Bo");
    EXPECT_EQ(role->get_name(), "Bo");
}

TEST_F(CoreRecordsTest, NextLevelRowsAtTheTop) {
    // A card skill at its top level shows its own row as the next one.
    auto* top = card_skill_pObject::createFromJson(R"({"0": 1, "1": 70, "2": 1, "3": 8, "4": 2})");
    // Key "3" is the skill's id and "4" its level. Level 2 is the last row for id 8.
    ASSERT_NE(top->get_curr_skill_config(), nullptr);
    // Callers always get a row to show here, so a top level is recognised by the two pointers
    // being equal. The role skill below signals it with null instead.
    EXPECT_EQ(top->get_next_skill_config(), top->get_curr_skill_config());
    auto* low = card_skill_pObject::createFromJson(R"({"3": 8, "4": 1})");
    EXPECT_EQ(low->get_next_skill_config()->getcard_skill_type_level(), 2);

    // A role skill at its top level has no next level row.
    auto* roleTop = role_skill_pObject::createFromJson(R"({"2": 3, "3": 2})");
    ASSERT_NE(roleTop->get_skill_level_config(), nullptr);
    EXPECT_EQ(roleTop->get_next_skill_level_config(), nullptr);
    // The title comes from the level row: level 2 of skill 3 requires title 2.
    EXPECT_EQ(roleTop->get_role_title_config()->getrole_title_id(), 2);
    EXPECT_EQ(roleTop->get_skill_config()->getrole_skill_id(), 3);
    auto* roleLow = role_skill_pObject::createFromJson(R"({"2": 3, "3": 1})");
    EXPECT_EQ(roleLow->get_next_skill_level_config()->getrole_skill_level_level(), 2);
    // A level without a row: no level row and no title.
    auto* roleNone = role_skill_pObject::createFromJson(R"({"2": 3, "3": 9})");
    // The title is reached through the level row, so both are null together, although skill 3
    // itself exists.
    EXPECT_EQ(roleNone->get_skill_level_config(), nullptr);
    EXPECT_EQ(roleNone->get_role_title_config(), nullptr);
}

TEST_F(CoreRecordsTest, ItemFromAnEmptyTextStaysEmpty) {
    auto* empty = item_pObject::createFromJson("");
    EXPECT_EQ(empty->get_id(), 0);
    EXPECT_EQ(empty->get_item_type(), 0);
    EXPECT_EQ(empty->get_item_count(), 0);
    EXPECT_EQ(empty->get_item_config(), nullptr);  // the type-0 row is not looked up

    // Key "2" is the item type and "3" the count. Name 7040 shows that row 40 was found and not
    // row 0, whose name is 1.
    auto* stack = item_pObject::createFromJson(R"({"0": 5, "1": 2, "2": 40, "3": 9})");
    EXPECT_EQ(stack->get_item_count(), 9);
    ASSERT_NE(stack->get_item_config(), nullptr);
    EXPECT_EQ(stack->get_item_config()->getitem_type_name(), 7040);
}

TEST_F(CoreRecordsTest, TeamSlotsSortByPosition) {
    lumen::Array* slots = lumen::Array::create();
    // The positions start out of order, so the check after the sort, index i holding position i +
    // 1, fails if nothing is moved.
    for (int position : {3, 1, 2}) {
        slots->append(role_card_team_pObject::createFromJson("{\"4\": " + std::to_string(position) + "}"));
    }
    CollectionsUtil::sortArray(slots, role_card_team_pObject::sort_team_pos);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots->at<role_card_team_pObject>(i)->get_team_position(), i + 1);
}

TEST_F(CoreRecordsTest, EquipmentReadsItsStats) {
    // Keys "5" to "10" hold 10 to 15, giving 10 + 11 + 12 = 33 for hp, attack and defense and 13 +
    // 14 + 15 = 42 for the other three. The position is read from "11", not from "4", which holds
    // 2 here.
    auto* piece = equip_pObject::createFromJson(
        R"({"0": 1, "2": 70, "3": 300, "4": 2, "5": 10, "6": 11, "7": 12, "8": 13, "9": 14, "10": 15, "11": 4})");
    EXPECT_EQ(piece->get_card_id(), 70);
    EXPECT_EQ(piece->get_equip_type(), 300);
    EXPECT_EQ(piece->get_hp() + piece->get_attack() + piece->get_defense(), 33);
    EXPECT_EQ(piece->get_crit() + piece->get_avoid() + piece->get_speed(), 42);
    EXPECT_EQ(piece->get_position(), 4);
}
