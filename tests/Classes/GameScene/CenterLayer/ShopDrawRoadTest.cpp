// The card-draw page end to end against the bundled server over loopback:
// the bottom bar's shop, the first panel's one draw paid with a new role's
// friend points, the rolled card shown by the single card show, and the
// server's refusal of a second draw with every panel enabled again.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameData/CoreData.h"
#include "GameData/card_take_objectObject.h"
#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/CenterLayer/AwardCardNode.h"
#include "GameScene/CenterLayer/ShopLayer.h"
#include "GameScene/CenterLayer/TakeCardShowLayer.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/base/RefPtr.h"
#include "server/rules/draw/DrawRoll.h"
#include "server/store/RoleRandom.h"
#include "support/PlayerTest.h"

namespace {

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

}  // namespace

class ShopDrawRoadTest : public PlayerTest {
protected:
    // The shop page as the player opens it from the bottom bar.
    ShopLayer* openShop() {
        auto* bar = findFirst<NavigationButtonLayer>(GameLayer::shareScene());
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr || !press(bar, "on_shop_click")) return nullptr;
        ShopLayer* page = nullptr;
        EXPECT_TRUE(runUntil([&] { return (page = findFirst<ShopLayer>(GameLayer::shareScene())) != nullptr; }));
        stepFrames(2);
        return page;
    }
    // The server's next draw roll is `roll`.
    void scriptRoll(int roll) {
        ASSERT_TRUE(seed([roll](gameserver::RoleEdit& edit) {
            gameserver::RoleRandom(edit.state(), edit.account(), gameserver::DrawRoll::kPurpose)
                .setNext(static_cast<uint64_t>(roll));
        }));
    }
    static int friendPoints() { return CoreData::shareCoreData()->get_my_role_info()->get_relation_point(); }
};

TEST_F(ShopDrawRoadTest, TheFirstPanelsDrawShowsTheRolledCardAndIsPaidWithFriendPoints) {
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    EXPECT_EQ(friendPoints(), 10);  // a new role's: one friend draw
    scriptRoll(1500);               // the friend draw's second card row
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    AwardCardNode* friendPanel = page->panel(0);
    ASSERT_EQ(friendPanel->getNodeType(), 1);

    ASSERT_TRUE(press(friendPanel, "on_select_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    stepFrames(2);
    TakeCardShowLayer* show = findFirst<TakeCardShowLayer>(page);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->get_card_object(), nullptr);
    EXPECT_EQ(show->get_card_object()->getcard_take_object_id(), 2);
    EXPECT_EQ(show->get_card_object()->getcard_take_object_object_type(), 10023);
    EXPECT_EQ(friendPoints(), 0);
    EXPECT_TRUE(friendPanel->getTakeCardEnable());

    // The show closes on a touch once its timeline has run.
    lumen::RefPtr<lumen::Node> held(show);
    finishTimelines(show);
    stepFrames(2);
    tap(lumen::Point(300, 450));
    EXPECT_EQ(held->parent(), nullptr);

    // No friend points left: the server refuses, the alert shows, and the
    // panels take a draw again.
    ASSERT_TRUE(press(friendPanel, "on_select_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    stepFrames(2);
    EXPECT_EQ(alertTexts().size(), 1u);
    for (int i = 0; i < ShopLayer::kPanels; ++i) EXPECT_TRUE(page->panel(i)->getTakeCardEnable());
}
