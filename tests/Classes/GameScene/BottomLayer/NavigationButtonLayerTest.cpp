#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/CenterLayer/ShopLayer.h"
#include "Logic/TaskLogic.h"
#include "Protocol/QueryActionManage.h"
#include "server/rules/KindNumbers.h"
#include "support/HubBarsTest.h"

namespace {

constexpr int kCompletedTasksQuery = gameserver::kinds::query("query_task_completed_count");

std::string pageName(lumen::Node* page) { return page != nullptr ? page->kindName() : "none"; }

}  // namespace

class NavigationButtonLayerTest : public HubBarsTest {
protected:
    NavigationButtonLayer* bar() { return GameLayer::shareScene()->getNavigationButtonLayer(); }

    // The server's completed-task count reaches the task logic, and its
    // notification the badge, in a frame of kFrame.
    void completedTasks(int count) {
        Json::Value answer;
        answer["ret"] = 0;
        answer["completed_task_count"] = count;
        script(gameserver::kQuery, kCompletedTasksQuery, answer);
        lumen::RefPtr<ReplyProbe> ear =
            ReplyProbe::create([this](const std::function<bool()>& done) { return pumpFramesUntil(done); });
        ear->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_QUERY_TASK_COMPLETED_COUNT));
        TaskLogic::share()->query_task_completed_count();
        ASSERT_TRUE(ear->waitFor(1).has_value());
        ASSERT_EQ(TaskLogic::share()->get_task_completed(), count);
    }
    std::vector<lumen::Node*> badge() {
        std::vector<lumen::Node*> parts;
        lumen::Node* holder = findMember(bar(), "m_pTaskNode");
        if (holder != nullptr) parts = holder->children();
        return parts;
    }
    std::vector<int> opacities() {
        std::vector<int> values;
        for (lumen::Node* part : badge()) values.push_back(part->opacity());
        return values;
    }
    std::vector<bool> shown() {
        std::vector<bool> values;
        for (lumen::Node* part : badge()) values.push_back(part->visible());
        return values;
    }
};

TEST_F(NavigationButtonLayerTest, EachButtonSwapsInANewPageAtItsZ) {
    struct Case {
        const char* handler;
        const char* page;
        int z;
    };
    const Case cases[] = {
        {"on_instance_click", "NewInstanceLayer", 1},
        {"on_reward_click", "TaskLayer", 1},
        {"on_shop_click", "ShopLayer", 3},  // over the top bar, under the bottom bar
        {"on_team_click", "TeamLayer", 2},
        {"on_team_click", "TeamLayer", 2},  // the page that shows is built again
        {"on_home_page_click", "HomePageLayer", 1},
        {"on_home_page_click", "HomePageLayer", 1},
    };
    GameLayer* game = GameLayer::shareScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // A page that asks the server on entering (the home page) lays the
        // waiting overlay over the bar until it is answered.
        ASSERT_TRUE(settle());
        lumen::RefPtr<lumen::Layer> before = currentPage();
        ASSERT_TRUE(press(bar(), c.handler));
        advance(GameLayer::kSwapSeconds);
        lumen::Layer* page = currentPage();
        EXPECT_EQ(pageName(page), c.page);
        EXPECT_NE(page, before.get());
        EXPECT_EQ(page->z(), c.z);
        EXPECT_EQ(page->parent(), game);
        EXPECT_EQ(before->parent(), nullptr);
    }
    EXPECT_GT(bar()->z(), 3);
    EXPECT_TRUE(settle());
}

// The instance page asks for its chapters as it slides in, and the waiting
// overlay swallows touches meanwhile: the second button is fired as the
// guide fires buttons.
TEST_F(NavigationButtonLayerTest, APressDuringASwapIsIgnored) {
    ASSERT_TRUE(press(bar(), "on_instance_click"));
    advance(0.5);
    ASSERT_TRUE(fire(bar(), "on_shop_click"));
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(pageName(currentPage()), "NewInstanceLayer");
    EXPECT_TRUE(onGameLayer<ShopLayer>().empty());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(bar(), "on_shop_click"));
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(pageName(currentPage()), "ShopLayer");
}

TEST_F(NavigationButtonLayerTest, TheBadgeBlinksWithACountAndRestsWithout) {
    ASSERT_EQ(badge().size(), 2u);
    const double toHalfSecond = NavigationButtonLayer::kBlinkSeconds - kFrame;
    for (int rest : {0, -1}) {
        SCOPED_TRACE(rest);
        completedTasks(3);  // the blink has run for one frame
        EXPECT_EQ(text(bar(), "take_award_count_ttf"), "3");
        EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
        advance(toHalfSecond);
        EXPECT_EQ(opacities(), (std::vector<int>{100, 100}));
        advance(NavigationButtonLayer::kBlinkSeconds);
        EXPECT_EQ(opacities(), (std::vector<int>{255, 255}));
        advance(NavigationButtonLayer::kBlinkSeconds);
        EXPECT_EQ(opacities(), (std::vector<int>{100, 100}));  // for ever
        advance(NavigationButtonLayer::kBlinkSeconds / 2);

        completedTasks(rest);
        EXPECT_EQ(text(bar(), "take_award_count_ttf"), "");
        EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
        advance(NavigationButtonLayer::kSettleSeconds);
        EXPECT_EQ(opacities(), (std::vector<int>{255, 255}));
        advance(1);
        EXPECT_EQ(opacities(), (std::vector<int>{255, 255}));
    }
}
