// The tower's first floor as the player climbs it, over the bundled server
// on loopback: the home page's tower building, the page's next floor and
// its start button, the battle played back to its result panel with the
// server's battle clock run along with the client's, and the panel's touch
// back on a tower page that asks for the climb again and shows the floor
// passed, with the floor's gold credited.
#include <string>

#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelLayer.h"
#include "GameScene/HomePageLayer.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/QueryActionManage.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/scene/Label.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "support/BattlePlayerTest.h"

namespace {

// The level the home page's tower building opens at.
constexpr int kTowerLevel = 20;
constexpr const char* kTowerLogKey = KIND_KEY(QUERY_BATTLE_PASS_LEVEL_LOG);

}  // namespace

class TowerRoadTest : public BattlePlayerTest {
protected:
    // Past the guide, at the tower's level, with a team that wins floor 1.
    void prepareRole(gameserver::RoleEdit& edit) override {
        BattlePlayerTest::prepareRole(edit);
        strengthenCards(edit);
        setRole(edit, {{gameserver::keys::role::kLevel, kTowerLevel}});
    }

    static std::string text(lumen::Node* root, const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : std::string("<no label>");
    }
};

TEST_F(TowerRoadTest, TheFirstFloorFoughtFromTheHomePageReturnsToTheTowerWithTheFloorPassedAndItsGold) {
    auto* home = dynamic_cast<HomePageLayer*>(currentPage());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(press(home, "on_chuangguang_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    auto* tower = dynamic_cast<BattlePassLevelLayer*>(currentPage());
    ASSERT_NE(tower, nullptr);
    // A new climb: floor 1 next, none passed.
    EXPECT_EQ(tower->get_curr_pass_level(), 1);
    EXPECT_EQ(text(tower, "m_pCurLevel"), "1");
    EXPECT_EQ(text(tower, "max_passed_level_ttf"), "0");
    const int goldBefore = myRole()->get_gold();
    const std::string floorGold = text(tower, "reward_gold_ttf");
    ASSERT_GT(std::stoi(floorGold), 0);

    // A floor is no instance node: the scene finds no node row for the
    // battle's target and keeps its own background, quietly.
    ASSERT_TRUE(press(tower, "on_start_pass_level_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return scene() != nullptr; }));
    ASSERT_TRUE(playUntil([] { return panel() != nullptr; }, 600)) << "state " << scene()->get_scene_state();
    BattleResultObject* result = panel()->get_result_object();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->get_battle_result_rst(), BattleResultObject::kWon);

    lumen::RefPtr<ReplyProbe> logs = probe();
    logs->listen(QueryActionManage::shareManager(), kTowerLogKey);
    tap(VisibleRect::center());
    stepFrames(1);
    auto* back = dynamic_cast<BattlePassLevelLayer*>(currentPage());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(logs->waitFor(1));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    EXPECT_EQ(back->get_curr_pass_level(), 2);
    EXPECT_EQ(text(back, "m_pCurLevel"), "2");
    EXPECT_EQ(text(back, "max_passed_level_ttf"), "1");
    EXPECT_EQ(myRole()->get_gold(), goldBefore + std::stoi(floorGold));
}
