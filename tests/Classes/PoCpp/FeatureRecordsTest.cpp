/*
 * Builds game records from small JSON texts and checks what their getters give back: plain fields,
 * rows looked up in the configuration tables, and lists derived from several keys. Most tests
 * follow one path: createFromJson reads the short keys, the record finds its table row by an id
 * among them, and upgradeWithJson then merges a partial text over it. The tests differ in what a
 * merge does to the looked-up row, which some records refresh and others keep. The fixture writes
 * the tables before each test, so ids used in the tests must agree with the rows in SetUp.
 */
#include <string>
#include <vector>

#include "PoCpp/battle_copy_chapter_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/online_award_log_pObject.h"
#include "PoCpp/other_role_card_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "PoCpp/road_to_victory_pObject.h"
#include "PoCpp/small_game_log_pObject.h"
#include "PoCpp/task_log_pObject.h"
#include "PoCpp/world_boss_object.h"
#include "Util/CollectionsUtil.h"
#include "Util/ValueUtil.h"
#include "engine/base/Array.h"
#include "support/EngineTest.h"

// The tables are the same for every test: the table managers read them once
// per process.
class FeatureRecordsTest : public EngineTest {
protected:
    // A test that needs another row should add it here. A table written inside one test may come
    // too late, because an earlier test in the same process can already have caused it to be read.
    void SetUp() override {
        EngineTest::SetUp();
        // 200080 places a text then an integer; 200081 is a hostile package text.
        writeTable("string.json", R"([{"id": 200080, "desc": "%s送给你%d金币"},
            {"id": 200081, "desc": "%s%s%n%x"}])");
        // Several tables hold two neighbouring rows so that a test can watch a lookup move from
        // one to the other: card type 101 to 102, tower level 30 to 31, award 3 to 4. The values
        // differ per row, so a stale row shows up as a wrong number.
        writeTable("card_type.json", R"([{"id": 101, "quality": 2}, {"id": 102, "quality": 3}])");
        writeTable("battle_pass_level.json", R"([{"id": 30, "award_gold": 300}, {"id": 31, "award_gold": 310}])");
        writeTable("online_award.json", R"([{"id": 3, "online_time": 600}, {"id": 4, "online_time": 900}])");
        writeTable("battle_copy.json", R"([{"id": 4, "chapter_index": 1, "type": 1}])");
        // The two sections belong to different chapters on purpose: 12 to chapter 4 and 13 to
        // chapter 5. SectionLogRowNeedsChapterAndSection depends on this split.
        writeTable("battle_copy_section.json", R"([{"id": 12, "capter_id": 4}, {"id": 13, "capter_id": 5}])");
        writeTable("task.json", R"([{"id": 9, "name": 1, "desc": 2}])");
    }

    static other_role_pObject* player(const std::string& json) { return other_role_pObject::createFromJson(json); }
    // Neither the list nor the index is checked here, so callers first assert the count they rely
    // on.
    static other_role_card_pObject* cardAt(other_role_pObject* p, size_t i) {
        return p->get_other_role_card_list()->at<other_role_card_pObject>(i);
    }
};

// The template number picks how the body is read. With 1 or 2 the body is JSON whose "rn" and "g"
// fill the text of row 200080 or 200081; with 0 or 3 the body is returned as it was stored,
// percent signs included.
TEST_F(FeatureRecordsTest, MailBodyIsFilledByTemplateAndNeverTrustsTheFormat) {
    const std::string gift = R"({"rn": "Ann", "g": 300})";
    struct Case {
        int templ;
        std::string content;
        bool hasContent;
        std::string expected;
    };
    // In the second case the text is "%s%s%n%x" and the first value is "Ann". The first %s takes
    // it, the next placeholder in line is not an integer one, so 300 is not placed and the rest is
    // left as literal text.
    const Case cases[] = {
        {1, gift, true, "Ann送给你300金币"},
        // The package text asks for a second text, a write and a number that
        // were never given: they stay as they stand, nothing is read or written.
        {2, gift, true, "Ann%s%n%x"},
        {3, gift, true, gift},
        {0, "Hello %s %n", true, "Hello %s %n"},
        {1, R"({"other": 1})", true, "送给你0金币"},  // no "rn", no "g"
        {1, "", false, ""},                           // no body at all
        {3, "", false, ""},
    };
    // Both traces are needed to tell a failing case apart, since the same template number appears
    // with different bodies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        SCOPED_TRACE(c.content);
        std::string json = "{\"i\": 8, \"mtl\": " + std::to_string(c.templ) + "}";
        auto* mail = mail_pObject::createFromJson(json);
        // Without this call the record has no body at all, which is a different input from a body
        // set to an empty string.
        if (c.hasContent) mail->set_content(c.content);
        EXPECT_EQ(mail->get_content(), c.expected);
        EXPECT_EQ(mail->get_content(), c.expected);  // formatted on each call, the stored body untouched
    }
}

// These records mix letter keys with digit keys, for example "si" for the sender id but "2" for
// the receiver id. The values are all different within the mail, so two swapped keys cannot pass
// unnoticed.
TEST_F(FeatureRecordsTest, LetterKeysOfMailsAndTheWorldBoss) {
    auto* mail = mail_pObject::createFromJson(
        R"({"i": 8, "si": 21, "2": 22, "sn": "Ann", "4": "Bo", "s_d": 1700000000, "mtp": 2, "mtl": 3, "t": "Hi",
            "ct": "body"})");
    EXPECT_EQ(mail->get_id(), 8);
    EXPECT_EQ(mail->get_sender_id(), 21);
    EXPECT_EQ(mail->get_receiver_id(), 22);
    EXPECT_EQ(mail->get_sender_name(), "Ann");
    EXPECT_EQ(mail->get_receiver_name(), "Bo");
    EXPECT_EQ(mail->get_mail_date(), 1700000000);
    EXPECT_EQ(mail->get_mail_type(), 2);
    EXPECT_EQ(mail->get_title(), "Hi");
    EXPECT_EQ(mail->get_content(), "body");

    auto* entry = mail_list_request_pObject::createFromJson(R"({"i": 8, "sn": "Ann", "s_d": 5, "t": "Hi", "mtp": 2})");
    EXPECT_EQ(entry->get_type(), 2);
    entry->set_type(4);
    // Reads the record's own data instead of the getter, to show that the setter writes through to
    // the stored "mtp" key.
    EXPECT_EQ(ValueUtil::getIntForObject(entry->get_pData()->get("mtp")), 4);
    EXPECT_EQ(entry->get_sender_name(), "Ann");

    auto* boss =
        world_boss_object::createFromJson(R"({"0": 1, "2": 100, "3": 200, "f_h_r_n": "Ann", "l_h_r_n": "Bo"})");
    EXPECT_EQ(boss->get_first_kill_name(), "Ann");
    EXPECT_EQ(boss->get_last_kill_name(), "Bo");
    // 2000000000 still fits a signed 32-bit integer, whose largest value is 2147483647. The start
    // time is read afterwards to show that setting the end leaves its neighbour alone.
    boss->set_end_time(2000000000);
    EXPECT_EQ(boss->get_end_time(), 2000000000);
    EXPECT_EQ(boss->get_start_time(), 100);
}

// Card types sit at the odd keys 9 to 17 and their levels at the even keys 10 to 18. Zeros are
// dropped from each list separately, so the lists can differ in length and an index in one need
// not match the same index in the other.
TEST_F(FeatureRecordsTest, RoadToVictoryListsDropEmptyPlacesEachOnItsOwn) {
    struct Case {
        const char* json;
        std::vector<int> types, levels;
    };
    // In the second case key 11 is 0 but key 12 is 9: the types become {101} while the levels
    // become {5, 9}. The 9 then stands at index 1 with no type beside it.
    const Case cases[] = {
        {R"({"9": 101, "10": 5, "11": 0, "12": 0, "13": 205, "14": 7, "15": 0, "16": 0, "17": 0, "18": 0})",
         {101, 205},
         {5, 7}},
        {R"({"9": 101, "10": 5, "11": 0, "12": 9})", {101}, {5, 9}},
        {R"({"9": "101", "17": 303, "18": 4})", {303}, {4}},  // a text is no card type
        {"{}", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto* road = road_to_victory_pObject::createFromJson(c.json);
        EXPECT_EQ(road->get_all_card_type(), c.types);
        EXPECT_EQ(road->get_all_card_level(), c.levels);
    }
}

// Each element of "4" wraps its card in a "card" member. An element lacking it still takes its
// place in the list, so three elements give a count of 3 and positions match those in the reply.
TEST_F(FeatureRecordsTest, OtherPlayerCardsComeFromKeyFour) {
    auto* p = player(R"({"0": 3, "1": "Ann", "5": 40,
        "4": [{"card": {"0": 101, "1": 5, "2": 77, "3": 1, "4": 900}}, {"other": 1}, {"card": {"0": 555}}]})");
    EXPECT_EQ(p->get_name(), "Ann");
    EXPECT_EQ(p->get_rank_value(), 40);
    ASSERT_NE(p->get_other_role_card_list(), nullptr);
    ASSERT_EQ(p->get_other_role_card_list()->count(), 3u);

    other_role_card_pObject* captain = cardAt(p, 0);
    EXPECT_EQ(captain->get_card_type_id(), 101);
    EXPECT_EQ(captain->get_card_level(), 5);
    EXPECT_EQ(captain->get_card_id(), 77);
    EXPECT_EQ(captain->get_is_captain(), 1);
    EXPECT_EQ(captain->get_fight_value(), 900);
    ASSERT_NE(captain->get_card_config(), nullptr);
    EXPECT_EQ(captain->get_card_config()->getcard_type_id(), 101);

    // An element without "card" is a card that reads 0; a type without a row
    // has no row.
    EXPECT_EQ(cardAt(p, 1)->get_card_type_id(), 0);
    EXPECT_EQ(cardAt(p, 1)->get_card_config(), nullptr);
    EXPECT_EQ(cardAt(p, 2)->get_card_type_id(), 555);
    EXPECT_EQ(cardAt(p, 2)->get_card_config(), nullptr);

    // No cards, or no usable "4": an empty list, never a missing one.
    for (const char* json : {R"({"0": 3})", R"({"4": []})", R"({"4": 7})", R"({"4": "cards"})", "not json"}) {
        SCOPED_TRACE(json);
        // Text that is not JSON still yields a record, so the list can be asked for without first
        // checking the player.
        auto* empty = player(json);
        ASSERT_NE(empty->get_other_role_card_list(), nullptr);
        EXPECT_EQ(empty->get_other_role_card_list()->count(), 0u);
    }
}

// What counts is whether the merged text has a "4". If it is absent the cards stay, if it is
// present the new list replaces the old one whole, and an empty array therefore clears it.
TEST_F(FeatureRecordsTest, OtherPlayerMergeKeepsOrReplacesTheCards) {
    auto* p = player(R"({"2": 10, "4": [{"card": {"0": 101}}, {"card": {"0": 102}}]})");
    p->upgradeWithJson(R"({"2": 11})");  // no "4": the cards stay
    EXPECT_EQ(p->get_level(), 11);
    ASSERT_EQ(p->get_other_role_card_list()->count(), 2u);
    EXPECT_EQ(cardAt(p, 1)->get_card_type_id(), 102);

    // The list shrinks from two cards to one, and type 102 moves from position 1 to 0. Merging
    // element by element would have left the second card behind.
    p->upgradeWithJson(R"({"4": [{"card": {"0": 102, "1": 8}}]})");
    ASSERT_EQ(p->get_other_role_card_list()->count(), 1u);
    EXPECT_EQ(cardAt(p, 0)->get_card_level(), 8);
    EXPECT_EQ(cardAt(p, 0)->get_card_config()->getcard_type_id(), 102);
    EXPECT_EQ(p->get_level(), 11);

    p->upgradeWithJson(R"({"4": []})");
    EXPECT_EQ(p->get_other_role_card_list()->count(), 0u);

    // A card's row follows its type at a merge.
    auto* card = other_role_card_pObject::createFromJson(R"({"0": 101, "1": 3})");
    // Only the type is sent, so level 3 must survive while the row changes from 101 to 102.
    card->upgradeWithJson(R"({"0": 102})");
    EXPECT_EQ(card->get_card_config()->getcard_type_id(), 102);
    EXPECT_EQ(card->get_card_level(), 3);
}

// Player ranks sort from high to low and section ids from low to high. Both inputs hold a
// duplicate, 9 and 11, so that equal elements end up side by side and can be compared directly.
TEST_F(FeatureRecordsTest, RankAndSectionSortOrders) {
    lumen::Array* arena = lumen::Array::create();
    for (int rank : {3, 9, 1, 9, 5}) arena->append(player("{\"5\": " + std::to_string(rank) + "}"));
    CollectionsUtil::sortArray(arena, other_role_pObject::sort_rank_level);
    std::vector<int> ranks;
    for (lumen::Ref* r : *arena) ranks.push_back(static_cast<other_role_pObject*>(r)->get_rank_value());
    EXPECT_EQ(ranks, (std::vector<int>{9, 9, 5, 3, 1}));
    EXPECT_FALSE(other_role_pObject::sort_rank_level(arena->at(0), arena->at(1)));  // equal: neither first

    lumen::Array* sections = lumen::Array::create();
    for (int id : {13, 11, 12, 11}) {
        sections->append(battle_copy_section_log_pObject::createFromJson("{\"3\": " + std::to_string(id) + "}"));
    }
    CollectionsUtil::sortArray(sections, battle_copy_section_log_pObject::sort_section_index);
    std::vector<int> ids;
    for (lumen::Ref* r : *sections) ids.push_back(static_cast<battle_copy_section_log_pObject*>(r)->get_section_id());
    EXPECT_EQ(ids, (std::vector<int>{11, 11, 12, 13}));
    // Both elements are section 11 here. The comparison has to be strict: answering true for equal
    // elements would break the ordering that sorting algorithms commonly require.
    EXPECT_FALSE(battle_copy_section_log_pObject::sort_section_index(sections->at(0), sections->at(1)));
}

TEST_F(FeatureRecordsTest, TowerLogHoldsTheLevelAfterTheLastPassed) {
    // The last passed level is 30, so the row held is 31 with its award of 310, not the 300 of the
    // level already passed.
    auto* log = battle_pass_level_log_pObject::createFromJson(R"({"2": 30, "6": 30})");
    ASSERT_NE(log->get_battle_pass_level_config(), nullptr);
    EXPECT_EQ(log->get_battle_pass_level_config()->getbattle_pass_level_id(), 31);
    EXPECT_EQ(log->get_battle_pass_level_config()->getbattle_pass_level_award_gold(), 310);

    // Not looked up again at a merge.
    log->upgradeWithJson(R"({"2": 29})");
    // A fresh lookup after this merge would give row 30. The record still holds 31, so the passed
    // level and the row can disagree until a new record is built.
    EXPECT_EQ(log->get_last_pass_level(), 29);
    EXPECT_EQ(log->get_battle_pass_level_config()->getbattle_pass_level_id(), 31);

    // At the top of the tower there is no next level.
    EXPECT_EQ(battle_pass_level_log_pObject::createFromJson(R"({"2": 31})")->get_battle_pass_level_config(), nullptr);
}

// Unlike the tower log, this record looks its row up again at a merge. The row's online time, 600
// or 900, is separate from the player's own 120, which stays because the merges do not send "1".
TEST_F(FeatureRecordsTest, OnlineAwardRowFollowsTheAwardId) {
    auto* award = online_award_log_pObject::createFromJson(R"({"0": 3, "1": 120})");
    ASSERT_NE(award->get_online_award_config(), nullptr);
    EXPECT_EQ(award->get_online_award_config()->getonline_award_online_time(), 600);
    EXPECT_EQ(award->get_online_time(), 120);
    award->upgradeWithJson(R"({"0": 4})");
    EXPECT_EQ(award->get_online_award_config()->getonline_award_online_time(), 900);
    EXPECT_EQ(award->get_online_time(), 120);
    award->upgradeWithJson(R"({"0": 0})");  // no award left
    EXPECT_EQ(award->get_online_award_config(), nullptr);
}

TEST_F(FeatureRecordsTest, ChapterLogWithoutARowIsReportedOnceAndStillBuilt) {
    // The known chapter comes first to show that a successful lookup leaves no check and no error
    // in the log, so the report tested below comes from the missing row.
    auto* known = battle_copy_chapter_log_pObject::createFromJson(R"({"2": 4, "3": 9})");
    ASSERT_NE(known->get_config(), nullptr);
    EXPECT_EQ(known->get_config()->getbattle_copy_id(), 4);
    EXPECT_EQ(log_.checks(), 0u);
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u);

    // The expected check is announced before the record is created, because the report is made
    // during createFromJson.
    log_.expectCheck("battle_copy_chapter_log_pObject.cpp", "initWithJson");
    auto* unknown = battle_copy_chapter_log_pObject::createFromJson(R"({"0": 1, "2": 404, "3": 9, "4": 1})");
    EXPECT_EQ(unknown->get_config(), nullptr);
    EXPECT_EQ(unknown->get_total_star(), 9);
    EXPECT_EQ(unknown->get_is_passed(), 1);
    EXPECT_TRUE(log_.contains("config==NUL"));
    EXPECT_TRUE(log_.contains("battle_copyObject查询错误"));
    EXPECT_TRUE(log_.contains("battle_copy_chapter_log_pObject"));
    EXPECT_TRUE(log_.contains("function:initWithJson"));
}

TEST_F(FeatureRecordsTest, SectionLogRowNeedsChapterAndSection) {
    auto* section = battle_copy_section_log_pObject::createFromJson(R"({"2": 4, "3": 12, "4": 2})");
    // Section 12 names chapter 4 in its row, which matches the "2" of the record, so the row is
    // found.
    ASSERT_NE(section->get_section_config(), nullptr);
    EXPECT_EQ(section->get_section_config()->getbattle_copy_section_id(), 12);
    EXPECT_EQ(section->get_passed_difficulty_type(), 2);
    // Section 13 belongs to chapter 5.
    EXPECT_EQ(battle_copy_section_log_pObject::createFromJson(R"({"2": 4, "3": 13})")->get_section_config(), nullptr);
}

TEST_F(FeatureRecordsTest, MiniGameLogWritesItsTextAsData) {
    const std::string text = R"({"0": 2, "2": 5, "4": 3, "x": "%s%n%s"})";
    auto* game = small_game_log_pObject::createFromJson(text);
    // The text holds %s and %n, so finding it unchanged in the log shows that it was not used as a
    // format string.
    EXPECT_TRUE(log_.contains(text));
    EXPECT_EQ(game->get_game_type(), 5);
    EXPECT_EQ(game->get_last_day_get_count(), 3);
    // None of the values sent is 0, so this is what a field reads when its key is absent.
    EXPECT_EQ(game->get_last_get_award_date(), 0);
}

TEST_F(FeatureRecordsTest, RecordsCarryWhatTheScreensStore) {
    // The task row, texts and awards are filled in by the task screens, not
    // looked up by the record (task 9 has a row).
    auto* task = task_log_pObject::createFromJson(R"({"2": 1, "5": 9})");
    EXPECT_EQ(task->get_task_config(), nullptr);
    EXPECT_EQ(task->get_task_name(), "");
    EXPECT_EQ(task->get_task_award_config(), nullptr);
    task->set_task_name("每日任务");
    task->set_task_award_config(lumen::Array::create());
    EXPECT_EQ(task->get_task_name(), "每日任务");
    EXPECT_EQ(task->get_task_award_config()->count(), 0u);

    // The ranking row keeps the role name text, empty when not sent.
    auto* rank = battle_pass_level_rank_pObject::createFromJson(R"({"2": 1, "4": "Ann", "5": 101, "9": 105})");
    EXPECT_EQ(rank->get_role_name(), "Ann");
    // Keys 5 and 9 hold the first and fifth card types, and the sum 101 + 105 = 206 checks both
    // ends of the run at once.
    EXPECT_EQ(rank->get_card_type_1() + rank->get_card_type_5(), 206);
    // A number under "4" is not converted to "7"; it reads as no name.
    EXPECT_EQ(battle_pass_level_rank_pObject::createFromJson(R"({"4": 7})")->get_role_name(), "");
}
