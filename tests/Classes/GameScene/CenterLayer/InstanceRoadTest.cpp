// The road into the first story chapter as the player walks it, over the
// bundled server on loopback: the bottom bar's instance button, chapter
// 1's row, its map, the first marker's node popup and its normal battle,
// played back to the result panel with the server's battle clock run along
// with the client's, and the panel's touch back on the chapter's map with
// the section won; and a launch the server refuses, seen on the popup.
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/BattleConfig.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "GameScene/CenterLayer/BattleSceneCCBILayer.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceCell.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "PoCpp/role_pObject.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/TableView.h"
#include "server/base/ServerCodes.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/store/RoleEdit.h"
#include "support/BattlePlayerTest.h"

namespace {

// Chapter 1's first section and its normal node, and the section opened
// by winning it.
constexpr int kFirstChapter = 1;
constexpr int kFirstSection = 101;
constexpr int kSecondSection = 102;
constexpr int kFirstNode = 1011;

}  // namespace

class InstanceRoadTest : public BattlePlayerTest {
protected:
    // Past the guide, with a captain that wins the first node.
    void prepareRole(gameserver::RoleEdit& edit) override {
        BattlePlayerTest::prepareRole(edit);
        strengthenCards(edit);
    }

    // The bottom bar's instance button pressed, the page swapped in and its
    // chapter and section logs answered.
    NewInstanceLayer* openChapterList() {
        EXPECT_TRUE(press(GameLayer::shareScene()->getNavigationButtonLayer(), "on_instance_click"));
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        return dynamic_cast<NewInstanceLayer*>(currentPage());
    }
    // A chapter row's button pressed: its map swapped in with its markers.
    NewInstanceSectionLayer* openMap(NewInstanceCell* row) {
        EXPECT_TRUE(press(row, "on_select_click"));
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        return dynamic_cast<NewInstanceSectionLayer*>(currentPage());
    }
    // The marker on a place of the map (from 1).
    static BattleCopyNode* marker(NewInstanceSectionLayer* map, int place) {
        BattleSceneCCBILayer* layer = map->mapLayer();
        lumen::Node* point = layer != nullptr ? layer->get_point_node(place) : nullptr;
        return point != nullptr ? dynamic_cast<BattleCopyNode*>(point->childByTag(kGuideTargetTag)) : nullptr;
    }
    // The first marker pressed: its node popup on the map, its timelines run.
    InstanceNodeLayer* openFirstNode(NewInstanceSectionLayer* map) {
        BattleCopyNode* first = marker(map, 1);
        EXPECT_NE(first, nullptr);
        if (first == nullptr) return nullptr;
        EXPECT_TRUE(press(first, "on_select_click"));
        auto* popup = dynamic_cast<InstanceNodeLayer*>(map->childByTag(kGuideTargetTag));
        if (popup != nullptr) finishTimelines(popup);
        return popup;
    }
    // From the home page to the popup of chapter 1's first section.
    InstanceNodeLayer* walkToFirstNode() {
        NewInstanceLayer* list = openChapterList();
        EXPECT_NE(list, nullptr);
        if (list == nullptr) return nullptr;
        // A new role has played no chapter: chapter 1 alone is offered.
        lumen::TableView* table = list->tableView();
        EXPECT_EQ(list->numberOfCells(table), 1u);
        auto* row = dynamic_cast<NewInstanceCell*>(cellRow(table, 0));
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return nullptr;
        EXPECT_EQ(row->get_battle_copy_chapter_object()->get_chapter_id(), kFirstChapter);
        map_ = openMap(row);
        EXPECT_NE(map_, nullptr);
        if (map_ == nullptr) return nullptr;
        EXPECT_EQ(map_->get_chapter_id(), kFirstChapter);
        return openFirstNode(map_);
    }
    static bool shown(lumen::Node* root, const char* member) {
        lumen::Node* node = findMember(root, member);
        return node != nullptr && node->visible();
    }
    static int sectionCost(int section) {
        return BattleConfig::shareConfig()->loadSectionToSectionId(section)->getbattle_copy_section_cost_stamina();
    }

    NewInstanceSectionLayer* map_ = nullptr;
};

TEST_F(InstanceRoadTest, TheFirstNodeFoughtFromTheBottomBarComesBackToTheMapWithItsStarAndTheNextSectionOpen) {
    const int goldBefore = myRole()->get_gold();
    const int staminaBefore = myRole()->get_stamina();
    lumen::RefPtr<InstanceNodeLayer> popup = walkToFirstNode();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->get_section_id(), kFirstSection);
    EXPECT_EQ(popup->getCompleteLevel(), 0);
    // The section waits for its first win, alone on the map.
    EXPECT_EQ(marker(map_, 1)->getAnimationManager()->running(), BattleCopyNode::kNewTimeline);
    EXPECT_EQ(marker(map_, 2), nullptr);

    ASSERT_TRUE(press(popup.get(), "on_pt_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return scene() != nullptr; }));
    EXPECT_EQ(popup->parent(), nullptr);
    ASSERT_TRUE(playUntil([] { return panel() != nullptr; }, 600)) << "state " << scene()->get_scene_state();
    BattleResultObject* result = panel()->get_result_object();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->get_battle_node_id(), kFirstNode);
    ASSERT_EQ(result->get_battle_result_rst(), BattleResultObject::kWon);
    const int gained = goldOf(result);
    EXPECT_GT(gained, 0);

    tap(VisibleRect::center());
    stepFrames(1);
    auto* map = dynamic_cast<NewInstanceSectionLayer*>(currentPage());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_chapter_id(), kFirstChapter);
    ASSERT_TRUE(pumpNetworkUntil([map] { return requestsInFlight() == 0 && marker(map, 2) != nullptr; }));

    BattleCopyNode* won = marker(map, 1);
    BattleCopyNode* next = marker(map, 2);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->get_battle_copy_section_log_object()->get_section_id(), kFirstSection);
    EXPECT_TRUE(shown(won, "star_sprite_1"));
    EXPECT_FALSE(shown(won, "star_sprite_2"));
    EXPECT_EQ(won->getAnimationManager()->running(), BattleCopyNode::kPassedTimeline);
    EXPECT_EQ(next->get_battle_copy_section_log_object()->get_section_id(), kSecondSection);
    EXPECT_FALSE(shown(next, "star_sprite_1"));
    EXPECT_EQ(next->getAnimationManager()->running(), BattleCopyNode::kNewTimeline);

    EXPECT_EQ(myRole()->get_stamina(), staminaBefore - sectionCost(kFirstSection));
    EXPECT_EQ(myRole()->get_gold(), goldBefore + gained);
}

TEST_F(InstanceRoadTest, ALaunchRefusedForTheDaysWinsLeavesThePopupOpenUnderTheAlert) {
    // The node's wins of the day are all used: ten this morning.
    ASSERT_TRUE(seed([](gameserver::RoleEdit& edit) {
        const Json::Value* node = edit.tables().find("battle_copy_node", "id", kFirstNode);
        ASSERT_NE(node, nullptr);
        gameserver::InstanceProgress::noteWin(edit, *node, (*node)["challenge_count"].asInt());
    }));
    const int staminaBefore = myRole()->get_stamina();
    lumen::RefPtr<InstanceNodeLayer> popup = walkToFirstNode();
    ASSERT_NE(popup, nullptr);
    // Those wins won the section: its normal difficulty is passed.
    EXPECT_EQ(popup->getCompleteLevel(), 1);

    ASSERT_TRUE(press(popup.get(), "on_pt_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    EXPECT_EQ(alertTexts(),
              std::vector<std::string>{StringConfig::shareConfig()->getString(gameserver::kRetDailyLimit)});
    EXPECT_EQ(popup->parent(), map_);
    EXPECT_EQ(currentPage(), map_);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(myRole()->get_stamina(), staminaBefore);
}
