/*
 * Writes small JSON tables and checks which rows the lookups pick from them. Most tests follow one
 * path: writeTable puts a file in place, a LoadConfig call reads and filters it, and the ids or
 * values of the rows that come back are compared. LoadConfig reads its file on each call, so a
 * test can replace a table halfway through. StringConfig keeps what it read first, so its table
 * has to be written before it is used.
 */
#include <string>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/create_role_cardObject.h"
#include "support/EngineTest.h"

namespace {
// Maps a row array to its ids in array order, so one comparison covers both the choice of rows and
// their order.
std::vector<int> ids(lumen::Array* rows, int (*idOf)(lumen::Ref*)) {
    std::vector<int> out;
    for (lumen::Ref* r : *rows) out.push_back(idOf(r));
    return out;
}
}  // namespace

using LoadConfigTest = EngineTest;

TEST_F(LoadConfigTest, TableFilesThatHoldNoArrayGiveNoRows) {
    writeTable("empty.json", "[]");
    writeTable("object.json", R"({"id": 1})");
    writeTable("broken.json", R"([{"id": 1},)");
    writeTable("mixed.json", R"([{"id": 1}, 2.5, null, "x", {"id": 2}])");
    // Valid JSON, but nested 1200 arrays deep: the whole file then gives no rows, not even the one
    // with id 1.
    writeTable("deep.json", R"([{"id": 1, "x": )" + std::string(1200, '[') + std::string(1200, ']') + "}]");
    for (const char* file : {"missing.json", "empty.json", "object.json", "broken.json", "deep.json"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(LoadConfig::loadJsonToArray(file)->count(), 0u);
    }
    // Dropped kinds leave no element; a string element stays (a row of defaults).
    EXPECT_EQ(LoadConfig::loadJsonToArray("mixed.json")->count(), 3u);
}

TEST_F(LoadConfigTest, FirstAndLastMatchRules) {
    // Despite its name, load_drop_object_for_drop_id matches "id": 5 fits the first and third rows
    // and the last one wins, with count 3. load_drop_object matches "drop_id", so 9 finds two
    // rows.
    writeTable("drop_object.json", R"([{"id": 5, "drop_id": 9, "object_count": 1},
        {"id": 6, "drop_id": 9, "object_count": 2}, {"id": 5, "drop_id": 4, "object_count": 3}])");
    EXPECT_EQ(LoadConfig::load_drop_object_for_drop_id(5)->getdrop_object_object_count(), 3);  // the last
    EXPECT_EQ(LoadConfig::load_drop_object(9)->count(), 2u);
    EXPECT_EQ(LoadConfig::load_drop_object_for_drop_id(7), nullptr);

    writeTable("role_exp.json", R"([{"id": 2, "upgrade_exp": 10}, {"id": 2, "upgrade_exp": 20}])");
    EXPECT_EQ(LoadConfig::loadRoleExpForLevel(2)->getrole_exp_upgrade_exp(), 10);  // the first
    // Each call reads the file again: a replaced file is seen at once.
    writeTable("role_exp.json", R"([{"id": 2, "upgrade_exp": 99}])");
    EXPECT_EQ(LoadConfig::loadRoleExpForLevel(2)->getrole_exp_upgrade_exp(), 99);

    writeTable("role_skill_level.json",
               R"([{"id": 1, "skill_type": 3, "level": 1}, {"id": 2, "skill_type": 3, "level": 2}])");
    // The arguments are skill type, then level; the swapped pair (2, 3) matches no row.
    EXPECT_EQ(LoadConfig::load_role_skill_level(3, 2)->getrole_skill_level_id(), 2);
    EXPECT_EQ(LoadConfig::load_role_skill_level(2, 3), nullptr);

    writeTable("item_chip.json", R"([{"id": 31, "sell_price": 5}])");
    EXPECT_EQ(LoadConfig::load_piece_for_id(31)->getitem_chip_sell_price(),
              LoadConfig::load_item_chip_for_id(31)->getitem_chip_sell_price());
    // Each recipe is joined to the chip row whose id equals its item_chip_type. Chip 31 was
    // written above and 32 was not, so the second recipe comes back with a null config that
    // callers must check.
    writeTable("item_chip_compound.json", R"([{"id": 1, "item_chip_type": 31}, {"id": 2, "item_chip_type": 32}])");
    lumen::Array* recipes = LoadConfig::load_item_chip_compound();
    ASSERT_EQ(recipes->count(), 2u);
    EXPECT_EQ(recipes->at<item_chip_compoundObject>(0)->get_config()->getitem_chip_id(), 31);
    EXPECT_EQ(recipes->at<item_chip_compoundObject>(1)->get_config(), nullptr);
}

TEST_F(LoadConfigTest, MiniGameAwardIsTheLargestNumberReached) {
    writeTable("small_game_type.json", R"([{"id": 1, "type": 1, "number": 10}, {"id": 2, "type": 1, "number": 20},
        {"id": 3, "type": 1, "number": 30}, {"id": 4, "type": 2, "number": 22}, {"id": 5, "type": 1, "number": 20},
        {"id": 6, "type": 1, "number": -4}, {"id": 7, "type": 1, "number": 0}])");
    struct Case {
        int number, type, expectedId;
    };
    // For 25 of type 1 the numbers reached are 10, 20 and 20; the largest is 20, and of the two
    // rows that hold it the earlier, id 2, wins. An expectedId of 0 means no row. Input 0 gives
    // none although the rows with -4 and 0 are not above it, so a row needs a number over 0 to
    // count.
    for (const Case& c :
         {Case{25, 1, 2}, Case{30, 1, 3}, Case{5, 1, 0}, Case{25, 2, 4}, Case{0, 1, 0}, Case{-10, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.number << "/" << c.type);
        small_game_typeObject* row = LoadConfig::load_small_config_number_type(c.number, c.type);
        EXPECT_EQ(row != nullptr ? row->getsmall_game_type_id() : 0, c.expectedId);
    }
    EXPECT_EQ(LoadConfig::load_small_config_number(21)->getsmall_game_type_id(), 2);
}

TEST_F(LoadConfigTest, TowerRewardsAreTheLevelsWithItemsHighestFirst) {
    writeTable("battle_pass_level.json", R"([{"id": 1, "award_itemtype1": 5}, {"id": 2, "award_itemtype1": 0},
        {"id": 3, "award_itemtype1": 6}])");
    // The lambda captures nothing, so it converts to the plain function pointer that ids takes.
    auto idOf = [](lumen::Ref* r) { return static_cast<battle_pass_levelObject*>(r)->getbattle_pass_level_id(); };
    // Level 2 has item type 0, which means no award, so it is left out.
    EXPECT_EQ(ids(LoadConfig::load_battle_pass_level_reward(), idOf), (std::vector<int>{3, 1}));
}

TEST_F(LoadConfigTest, StarterCardsOnlyForKindOne) {
    writeTable("create_role_card.json", R"([{"id": 1, "card_type": 101}, {"id": 2, "card_type": 102}])");
    EXPECT_EQ(LoadConfig::load_config_for_filename(2), nullptr);
    ASSERT_EQ(LoadConfig::load_config_for_filename(1)->count(), 2u);
    EXPECT_EQ(LoadConfig::load_config_for_filename(1)->at<create_role_cardObject>(1)->getcreate_role_card_card_type(),
              102);
}

TEST_F(LoadConfigTest, RandomNamesAndTipsNeverDivideByZero) {
    // With one row in each table the random pick has a single outcome and the name can be compared
    // exactly.
    writeTable("frist_name.json", R"([{"str": "李"}])");
    writeTable("second_name.json", R"([{"str": "逍遥"}])");
    EXPECT_EQ(LoadConfig::loadNameRoll(), "李逍遥");
    // An empty array, an object and broken text each leave no second names. The result is then
    // wholly empty, not the first name alone.
    for (const char* second : {"[]", "{\"str\": \"x\"}", "not json"}) {
        SCOPED_TRACE(second);
        writeTable("second_name.json", second);
        EXPECT_EQ(LoadConfig::loadNameRoll(), "");
    }
    EXPECT_EQ(LoadConfig::loadTips(), "");                 // no tip file
    writeTable("tip.json", R"([7, "text", {"str": 5}])");  // no object with a text "str"
    // The pick is random, so one call might miss a bad row; five calls make it likelier that each
    // of the three is hit.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadConfig::loadTips(), "");
    writeTable("tip.json", R"([{"str": "多练卡牌"}])");
    EXPECT_EQ(LoadConfig::loadTips(), "多练卡牌");
}

TEST_F(LoadConfigTest, StringTableLaterRowsWinAndMissingIdsAreEmpty) {
    // Ids 0 and -3 are ordinary keys here, so neither can serve as a mark for "no text"; an
    // unknown id such as 404 gives an empty string.
    writeTable("string.json", R"([{"id": 1, "desc": "first"}, {"id": 1, "desc": "second"}, {"id": 0, "desc": "zero"},
        {"id": -3, "desc": "minus"}, {"id": 200006, "desc": "连接失败:"}])");
    StringConfig* strings = StringConfig::shareConfig();
    EXPECT_EQ(strings->getString(1), "second");
    EXPECT_EQ(strings->getString(0), "zero");
    EXPECT_EQ(strings->getString(-3), "minus");
    EXPECT_EQ(strings->getString(200006), "连接失败:");
    EXPECT_EQ(strings->getString(404), "");
    // Read once per run: a later file is not seen.
    writeTable("string.json", R"([{"id": 1, "desc": "third"}])");
    EXPECT_EQ(StringConfig::shareConfig()->getString(1), "second");
}
