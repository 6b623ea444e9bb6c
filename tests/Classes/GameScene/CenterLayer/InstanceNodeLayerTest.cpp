// The node popup over loopback with scripted replies, opened on the in-game
// root as the chapter list and the story map open it (tag 10000, z 4, its
// chapter, section, complete level and count flag set first): the lock by
// complete level, each difficulty's rewards, the drop preview, the daily
// counts, the launches (alone or through the friend choice), the ten-times
// sweeps, the formation editor, and what closes it. The section tables are
// the fixture's own, so that the preview's cases are all in one section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/BattleConfig.h"
#include "GameData/ItemConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/DropNode.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/InvideInTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/BattleCopyLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/RewardItem.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "support/DropEntries.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kNodeLog = 19;
constexpr int kTen = 51;
constexpr int kLaunch = 100;
constexpr int kInviteQuery = 30;
constexpr int kChapter = 90;
// Every difficulty with its node and enemy rows.
constexpr int kSection = 900;
constexpr int kNodes[] = {9001, 9002, 9003};
// Difficulty 2 has no node row, difficulty 3's node no enemy row.
constexpr int kGapSection = 910;
// Packaged card types of quality 6 (10015, in drop 71, is of quality 5).
constexpr int kQuality6 = 10016;
constexpr int kOtherQuality6 = 10026;

// The three difficulties' members by prefix.
const char* const kPrefixes[] = {"pt", "jy", "yx"};
const char* const kPictures[] = {"putong_sprite", "jinying_sprite", "yinxiong_sprite"};

std::string member(int difficulty, const std::string& suffix) { return kPrefixes[difficulty - 1] + suffix; }

}  // namespace

class InstanceNodeLayerTest : public ScriptedScreenTest {
protected:
    void SetUp() override {
        ScriptedScreenTest::SetUp();
        writeWritable("Json/battle_copy_node.json", R"([
            {"id": 9001, "section_id": 900, "difficulty_type": 1, "npc_id": 901, "challenge_count": 10},
            {"id": 9002, "section_id": 900, "difficulty_type": 2, "npc_id": 902, "challenge_count": 5},
            {"id": 9003, "section_id": 900, "difficulty_type": 3, "npc_id": 903, "challenge_count": 3},
            {"id": 9101, "section_id": 910, "difficulty_type": 1, "npc_id": 911, "challenge_count": 10},
            {"id": 9103, "section_id": 910, "difficulty_type": 3, "npc_id": 999, "challenge_count": 3}])");
        writeWritable("Json/battle_npc.json", R"([
            {"id": 901, "drop_id": 71, "award_role_exp": 40, "award_card_exp": 120},
            {"id": 902, "drop_id": 72, "award_role_exp": 50, "award_card_exp": 150},
            {"id": 903, "drop_id": 73, "award_role_exp": 60, "award_card_exp": 180},
            {"id": 911, "drop_id": 74, "award_role_exp": 7, "award_card_exp": 8}])");
        // Enemy 903 has no stage rows.
        writeWritable("Json/battle_npc_stage.json", R"([
            {"id": 1, "npc_id": 901, "award_gold": 100}, {"id": 2, "npc_id": 902, "award_gold": 400},
            {"id": 3, "npc_id": 901, "award_gold": 250}, {"id": 4, "npc_id": 911, "award_gold": 30}])");
        // Items 31 (ordinary) and 42 (used on target 2) are packaged, as are
        // the cards of quality 5 and 6.
        writeWritable("Json/drop_object.json", R"([
            {"id": 1, "drop_id": 71, "drop_type": 1, "object_type": 0},
            {"id": 2, "drop_id": 71, "drop_type": 30, "object_type": 42},
            {"id": 3, "drop_id": 71, "drop_type": 40, "object_type": 601},
            {"id": 4, "drop_id": 71, "drop_type": 20, "object_type": 10015},
            {"id": 5, "drop_id": 71, "drop_type": 30, "object_type": 39},
            {"id": 6, "drop_id": 71, "drop_type": 50, "object_type": 401},
            {"id": 7, "drop_id": 71, "drop_type": 30, "object_type": 31},
            {"id": 8, "drop_id": 71, "drop_type": 40, "object_type": 601},
            {"id": 9, "drop_id": 72, "drop_type": 20, "object_type": 10016},
            {"id": 10, "drop_id": 72, "drop_type": 30, "object_type": 40},
            {"id": 11, "drop_id": 72, "drop_type": 40, "object_type": 602},
            {"id": 12, "drop_id": 72, "drop_type": 30, "object_type": 39},
            {"id": 13, "drop_id": 72, "drop_type": 30, "object_type": 42},
            {"id": 14, "drop_id": 73, "drop_type": 40, "object_type": 601},
            {"id": 15, "drop_id": 73, "drop_type": 30, "object_type": 41},
            {"id": 16, "drop_id": 73, "drop_type": 20, "object_type": 10016},
            {"id": 17, "drop_id": 73, "drop_type": 20, "object_type": 10026},
            {"id": 18, "drop_id": 73, "drop_type": 40, "object_type": 39},
            {"id": 19, "drop_id": 74, "drop_type": 30, "object_type": 39}])");
        engine().files().purgeCache();
        BattleConfig::clear();
        ItemConfig::clear();
        script(kAction, kLaunch, json(kFailed));
        script(kAction, kTen, json(kFailed));
    }
    void TearDown() override {
        leaveBattle();
        ScriptedScreenTest::TearDown();
    }

    // The popup of a section as an opener adds it, its replies handled and
    // its opening timeline played.
    InstanceNodeLayer* open(int section, int level, bool counts = false) {
        InstanceNodeLayer* popup = build();
        if (popup == nullptr) return nullptr;
        popup->set_chapter_id(kChapter);
        popup->set_section_id(section);
        popup->setCompleteLevel(level);
        if (counts) popup->setActivityCountVisiable(true);
        sent_ = server_.requests().size();
        GameLayer::shareScene()->addChild(popup, 4, kGuideTargetTag);
        EXPECT_TRUE(settle());
        finishTimelines(popup);
        return popup;
    }
    static InstanceNodeLayer* build() {
        InstanceNodeLayer* popup =
            InstanceNodeLayer::createCCBNodeAndAnmitionmanage(InstanceNodeLayer::kFile, InstanceNodeLayer::kFile);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static lumen::Button* button(lumen::Node* popup, const std::string& name) {
        return dynamic_cast<lumen::Button*>(findMember(popup, name));
    }
    // The daily count's label of a difficulty.
    static std::string countOf(lumen::Node* popup, int difficulty) {
        lumen::Node* picture = findMember(popup, kPictures[difficulty - 1]);
        auto* label = picture != nullptr ? dynamic_cast<lumen::Label*>(picture->childByTag(2)) : nullptr;
        return label != nullptr ? label->getString() : "<no count label>";
    }
    static std::vector<bool> countChildrenShown(lumen::Node* popup) {
        std::vector<bool> shownNow;
        for (const char* picture : kPictures) {
            lumen::Node* node = findMember(popup, picture);
            for (int tag : {1, 2}) {
                lumen::Node* child = node != nullptr ? node->childByTag(tag) : nullptr;
                shownNow.push_back(child != nullptr && child->visible());
            }
        }
        return shownNow;
    }
    // A node's plays today, as the instance logic posts them.
    static void postCount(int node, int done) {
        lumen::Dictionary* count = lumen::Dictionary::create();
        count->set(BattleCopyLogic::kNodeLogId, lumen::Integer::create(node));
        count->set(BattleCopyLogic::kNodeLogCompleteCount, lumen::Integer::create(done));
        lumen::Engine::current()->notifications().post(QUERY_BATTLE_COPY_NODE_LOG_LIST_NOTIFICATION, count);
    }
    std::vector<Json::Value> launches() const { return paramsOf(kAction, kLaunch); }
    // A launch of the node alone, as action 100 carries it.
    static Json::Value launchParams(int node) {
        return json(R"({"battle_type": 2, "battle_target": )" + std::to_string(node) +
                    R"(, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})");
    }
    // Waits for the refusal's alert and presses it away.
    void dismissAlert() {
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }
    void pressAndSettle(lumen::Node* root, const std::string& handler) {
        ASSERT_TRUE(press(root, handler)) << handler;
        ASSERT_TRUE(settle());
    }

    size_t sent_ = 0;
};

// Difficulty d is fought once the one below is passed and swept once it is
// passed itself; a level outside 0 to 3 leaves the layout's state.
TEST_F(InstanceNodeLayerTest, TheCompleteLevelOpensTheDifficulties) {
    struct Case {
        int level;
        bool mask2, mask3;
        bool battle[3];
        bool ten[3];
    };
    const Case cases[] = {
        {0, true, true, {true, false, false}, {false, false, false}},
        {1, false, true, {true, true, false}, {true, false, false}},
        {2, false, false, {true, true, true}, {true, true, false}},
        {3, false, false, {true, true, true}, {true, true, true}},
        // As laid out.
        {7, true, true, {true, true, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        lumen::RefPtr<InstanceNodeLayer> popup(open(kSection, c.level));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup.get(), "m_pMask2"), c.mask2);
        EXPECT_EQ(shown(popup.get(), "m_pMask3"), c.mask3);
        for (int d = 1; d <= 3; ++d) {
            SCOPED_TRACE(d);
            ASSERT_NE(button(popup.get(), member(d, "_btn")), nullptr);
            ASSERT_NE(button(popup.get(), member(d, "_btn_ten")), nullptr);
            EXPECT_EQ(button(popup.get(), member(d, "_btn"))->enabled(), c.battle[d - 1]);
            EXPECT_EQ(button(popup.get(), member(d, "_btn_ten"))->enabled(), c.ten[d - 1]);
        }
        // A closed difficulty's button takes no touch and sends nothing.
        if (!c.battle[2]) {
            EXPECT_FALSE(press(popup.get(), "on_yx_click"));
        }
        if (!c.ten[0]) {
            EXPECT_FALSE(press(popup.get(), "on_pt_ten_click"));
        }
        EXPECT_TRUE(sentSince(sent_).empty());
        popup->detach(true);
    }
}

// Gold is the sum over the enemy's stage rows (none: 0); the getters take
// the difficulty index, any index but 1 and 2 giving the normal labels.
TEST_F(InstanceNodeLayerTest, EachDifficultyShowsItsEnemysRewards) {
    InstanceNodeLayer* popup = open(kSection, 3);
    ASSERT_NE(popup, nullptr);
    const char* const gold[] = {"350", "400", "0"};
    const char* const exp[] = {"40", "50", "60"};
    const char* const cardExp[] = {"120", "150", "180"};
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(textOf(popup, member(d, "_gold_ttf")), gold[d - 1]);
        EXPECT_EQ(textOf(popup, member(d, "_exp_ttf")), exp[d - 1]);
        EXPECT_EQ(textOf(popup, member(d, "_card_exp_ttf")), cardExp[d - 1]);
        EXPECT_EQ(popup->get_gold_ttf(d - 1), findMember(popup, member(d, "_gold_ttf")));
        EXPECT_EQ(popup->get_exp_ttf(d - 1), findMember(popup, member(d, "_exp_ttf")));
        EXPECT_EQ(popup->get_card_exp_ttf(d - 1), findMember(popup, member(d, "_card_exp_ttf")));
    }
    for (int index : {-1, 3, 9}) {
        EXPECT_EQ(popup->get_gold_ttf(index), findMember(popup, "pt_gold_ttf"));
        EXPECT_EQ(popup->get_card_exp_ttf(index), findMember(popup, "pt_card_exp_ttf"));
    }
}

// Items 39-41, then cards above quality 5, then pieces, then items used on
// target 2, each object type once per list in the order the difficulties'
// drop rows first name it; currencies, equipment, ordinary items and
// lesser cards are left out.
TEST_F(InstanceNodeLayerTest, ThePreviewListsTheNotableDropsOnceEach) {
    InstanceNodeLayer* popup = open(kSection, 0);
    ASSERT_NE(popup, nullptr);
    const std::vector<DropEntry> expected = {
        {30, 39, 0},  {30, 40, 0},  {30, 41, 0}, {20, kQuality6, 0}, {20, kOtherQuality6, 0},
        {40, 601, 0}, {40, 602, 0}, {40, 39, 0}, {30, 42, 0},
    };
    EXPECT_EQ(dropEntriesOf(popup->get_table_list()), expected);

    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(table->direction(), lumen::ScrollView::Direction::Horizontal);
    EXPECT_EQ(popup->cellSize(table), lumen::Size(50, 48));
    EXPECT_EQ(popup->numberOfCells(table), expected.size());
    auto* first = dynamic_cast<DropNode*>(cellRow(table, 0, kGuideTargetTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position(), lumen::Point(25, 24));
    EXPECT_EQ(first->getTipParent(), popup);
    auto* icon = findFirst<RewardItem>(first);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->get_item_id(), 39);
}

// The sound behaviour for rows the tables lack: a difficulty without its
// node or enemy row keeps its labels, cannot be fought or swept and adds
// no drops; each is logged once.
TEST_F(InstanceNodeLayerTest, ADifficultyWithoutRowsKeepsItsLabelsAndCannotBeFought) {
    log_.expectCheck("InstanceNodeLayer.cpp", "showDifficulty", 2);
    lumen::RefPtr<InstanceNodeLayer> laidOut(build());
    ASSERT_NE(laidOut, nullptr);
    InstanceNodeLayer* popup = open(kGapSection, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "pt_gold_ttf"), "30");
    EXPECT_EQ(textOf(popup, "pt_exp_ttf"), "7");
    for (int d : {2, 3}) {
        SCOPED_TRACE(d);
        for (const char* label : {"_gold_ttf", "_exp_ttf", "_card_exp_ttf"})
            EXPECT_EQ(textOf(popup, member(d, label)), textOf(laidOut.get(), member(d, label)));
        EXPECT_FALSE(button(popup, member(d, "_btn"))->enabled());
        EXPECT_FALSE(button(popup, member(d, "_btn_ten"))->enabled());
    }
    EXPECT_TRUE(button(popup, "pt_btn")->enabled());
    EXPECT_EQ(dropEntriesOf(popup->get_table_list()), (std::vector<DropEntry>{{30, 39, 0}}));
    // Called as the guide calls them, the handlers of the missing node send nothing.
    popup->on_jy_click(nullptr, 0);
    popup->on_jy_ten_click(nullptr, 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sentSince(sent_).empty());
}

// Only with the count flag set: one node-log query per difficulty, each
// answer written as the fights left on the difficulty of its node.
TEST_F(InstanceNodeLayerTest, TheDailyCountsComeWithTheFlagOnly) {
    Json::Value log = json(R"({"ret": 0, "game_battle_copy_node_log": {"0": 1, "3": 9001, "5": 3}})");
    log["game_battle_copy_node_log"]["4"] = static_cast<Json::Int64>(kStartEpoch);
    script(kQuery, kNodeLog, log);

    lumen::RefPtr<InstanceNodeLayer> plain(open(kSection, 3));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(paramsOf(kQuery, kNodeLog).empty());
    EXPECT_EQ(countChildrenShown(plain.get()), std::vector<bool>(6, false));
    plain->detach(true);

    InstanceNodeLayer* popup = open(kSection, 3, true);
    ASSERT_NE(popup, nullptr);
    std::vector<Json::Value> asked;
    for (int node : kNodes) {
        Json::Value p;
        p["id"] = kChapter;
        p["id2"] = kSection;
        p["id3"] = node;
        asked.push_back(p);
    }
    EXPECT_EQ(paramsOf(kQuery, kNodeLog), asked);
    EXPECT_EQ(countChildrenShown(popup), std::vector<bool>(6, true));
    // Challenge counts 10, 5 and 3, three fights done today on each.
    EXPECT_EQ(countOf(popup, 1), "7");
    EXPECT_EQ(countOf(popup, 2), "2");
    EXPECT_EQ(countOf(popup, 3), "0");

    // A count for a node of another section changes nothing.
    postCount(1011, 1);
    EXPECT_EQ(countOf(popup, 1), "7");
    EXPECT_EQ(countOf(popup, 2), "2");
    EXPECT_EQ(countOf(popup, 3), "0");
}

// Each battle button launches its own node with no friend; a refusal
// leaves the popup under its alert. The guide's call without a sender
// launches too.
TEST_F(InstanceNodeLayerTest, ABattleButtonLaunchesItsNodeAndARefusalKeepsThePopup) {
    InstanceNodeLayer* popup = open(kSection, 3);
    ASSERT_NE(popup, nullptr);
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        pressAndSettle(popup, "on_" + member(d, "_click"));
        EXPECT_EQ(launches().back(), launchParams(kNodes[d - 1]));
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
        dismissAlert();
        EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    }
    popup->on_pt_click(nullptr, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(launches().size(), 4u);
    EXPECT_EQ(launches().back(), launchParams(kNodes[0]));
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
}

// With the toggle on, a battle button opens the friend choice for its node
// in place of a launch; toggled off again, the button launches.
TEST_F(InstanceNodeLayerTest, TheFriendToggleOpensTheFriendChoiceInstead) {
    script(kQuery, kInviteQuery, json(R"({"ret": 0, "list": {"invide_card_list": []}})"));
    InstanceNodeLayer* popup = open(kSection, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown(popup, "m_pSelectFriendSprite"));
    ASSERT_TRUE(press(popup, "on_selectFriend_click"));
    EXPECT_TRUE(shown(popup, "m_pSelectFriendSprite"));
    pressAndSettle(popup, "on_jy_click");
    EXPECT_TRUE(launches().empty());
    auto* choice = dynamic_cast<InvideInTeamLayer*>(popup->children().back());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->get_battle_stage_id(), kNodes[1]);
    EXPECT_EQ(choice->get_battle_type(), E_BATTLE_TYPE_COPY);
    EXPECT_EQ(choice->z(), 0);
    EXPECT_EQ(kindsOf(sentSince(sent_)), (std::vector<int>{kInviteQuery}));
    EXPECT_TRUE(alertTexts().empty());
    finishTimelines(choice);
    ASSERT_TRUE(pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; }));
    ASSERT_TRUE(press(choice, "on_close_click"));

    ASSERT_TRUE(press(popup, "on_selectFriend_click"));
    EXPECT_FALSE(shown(popup, "m_pSelectFriendSprite"));
    pressAndSettle(popup, "on_yx_click");
    EXPECT_EQ(launches(), (std::vector<Json::Value>{launchParams(kNodes[2])}));
    EXPECT_EQ(findFirst<InvideInTeamLayer>(popup), nullptr);
}

// Each ten-times button sweeps its own node; the popup stays.
TEST_F(InstanceNodeLayerTest, ATenTimesButtonSweepsItsNode) {
    InstanceNodeLayer* popup = open(kSection, 3);
    ASSERT_NE(popup, nullptr);
    std::vector<Json::Value> expected;
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        pressAndSettle(popup, "on_" + member(d, "_ten_click"));
        Json::Value p;
        p["id"] = kNodes[d - 1];
        expected.push_back(p);
        EXPECT_EQ(paramsOf(kAction, kTen), expected);
        dismissAlert();
        EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    }
}

// The openers' settings: the ten-times buttons hidden for activity and
// challenge chapters; the count flag as given.
TEST_F(InstanceNodeLayerTest, TheOpenerCanHideTheTenTimesButtons) {
    InstanceNodeLayer* popup = build();
    ASSERT_NE(popup, nullptr);
    popup->setTenBtnVisiable(false);
    popup->set_chapter_id(kChapter);
    popup->set_section_id(kSection);
    GameLayer::shareScene()->addChild(popup, 4, kGuideTargetTag);
    ASSERT_TRUE(settle());
    for (int d = 1; d <= 3; ++d) EXPECT_FALSE(shown(popup, member(d, "_btn_ten"))) << d;
    EXPECT_FALSE(popup->tenBtnVisible());
    EXPECT_FALSE(popup->activityCountVisible());
    EXPECT_EQ(popup->get_chapter_id(), kChapter);
    EXPECT_EQ(popup->get_section_id(), kSection);
}

// The formation editor opens over the popup at z 4; the back button
// removes the popup and its observers.
TEST_F(InstanceNodeLayerTest, TheEditorOpensOverThePopupAndBackCloses) {
    InstanceNodeLayer* popup = open(kSection, 0);
    ASSERT_NE(popup, nullptr);
    pressAndSettle(popup, "on_edit_team_click");
    auto* editor = findFirst<EditTeamLayer>(popup);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), popup);
    EXPECT_EQ(editor->z(), 4);
    editor->detach(true);
    lumen::RefPtr<InstanceNodeLayer> held(popup);
    ASSERT_TRUE(press(popup, "on_back_click"));
    EXPECT_EQ(held->parent(), nullptr);
    // Gone, it no longer hears the counts.
    postCount(kNodes[0], 1);
    EXPECT_EQ(countOf(held.get(), 1), "");
}

// A launch the server takes opens the battle and closes the popup.
TEST_F(InstanceNodeLayerTest, ASuccessfulLaunchClosesThePopup) {
    InstanceNodeLayer* popup = open(kSection, 0);
    ASSERT_NE(popup, nullptr);
    lumen::RefPtr<InstanceNodeLayer> held(popup);
    script(kAction, kLaunch, json(R"({"ret": 0, "battle_id": 77})"));
    script(kQuery, 16, json(kBattleInfo));
    pressAndSettle(popup, "on_pt_click");
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(findFirst<InstanceNodeLayer>(GameLayer::shareScene()), nullptr);
    EXPECT_NE(findFirst<BattlefieldSceneLayer>(GameLayer::shareScene()), nullptr);
    EXPECT_TRUE(alertTexts().empty());
}
