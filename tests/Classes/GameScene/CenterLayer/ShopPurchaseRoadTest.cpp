// The stamina and activity purchases end to end against the bundled server
// over loopback: the price and today's count shown from the role detail,
// the buy button inert once the day's allowance is used, a purchase on a
// new local day, the popup closed by a purchase that went through (the top
// bar showing the new stamina) and kept open by a refused one. The prices
// and allowances the popups show are the ones the server charges and keeps.
#include <cstdint>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/ShopAcitityLayer.h"
#include "GameScene/CenterLayer/ShopStaminaLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "Logic/ShopLogic.h"
#include "MainScene.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

namespace detail = gameserver::keys::detail;
namespace role = gameserver::keys::role;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

constexpr int64_t kHour = 3600;
// 23:00 of the day before the fixture's start (12:00), and an hour ago.
constexpr int64_t kYesterday = -13 * kHour;
constexpr int64_t kToday = -kHour;

enum class Kind { stamina, activity };

}  // namespace

class ShopPurchaseRoadTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The role's purchases of the kind: `count` made at now + `ago`, and its diamonds.
    void seedPurchases(Kind kind, int count, int64_t ago, int diamonds) {
        const int64_t at = server().now() + ago;
        ASSERT_TRUE(seed([&](gameserver::RoleEdit& e) {
            e.state().detail.set(kind == Kind::stamina ? detail::kLastAddStamina : detail::kLastAddActivity,
                                 static_cast<Json::Int64>(at));
            e.state().detail.set(kind == Kind::stamina ? detail::kLastAddStaminaCount : detail::kLastAddActivityCount,
                                 count);
            setRole(e, {{role::kDiamonds, diamonds}, {role::kStamina, 10}, {role::kActivity, 10}});
        }));
        ASSERT_TRUE(loadPlayer());
    }
    // The popup opened from the top bar, as the player opens it.
    lumen::Node* open(Kind kind) {
        lumen::Node* bar = findFirst<RoleInfoBoardLayer>(GameLayer::shareScene());
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) return nullptr;
        EXPECT_TRUE(press(bar, kind == Kind::stamina ? "on_addStamina_click" : "on_recharge_click"));
        for (lumen::Node* child : GameLayer::shareScene()->children()) {
            const bool match = kind == Kind::stamina ? dynamic_cast<ShopStaminaLayer*>(child) != nullptr
                                                     : dynamic_cast<ShopAcitityLayer*>(child) != nullptr;
            if (match) return child;
        }
        ADD_FAILURE() << "no purchase popup";
        return nullptr;
    }
    static std::string label(lumen::Node* popup, const char* member) {
        auto* ttf = dynamic_cast<lumen::Label*>(findMember(popup, member));
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
    // Presses the one-button alert away.
    void dismissAlert() {
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }
    static int diamonds() { return CoreData::shareCoreData()->get_my_role_info()->get_diamond(); }
};

TEST_F(ShopPurchaseRoadTest, TheBuyButtonSendsOnlyWhileTheDayAllowsAndSuccessClosesThePopup) {
    struct Case {
        const char* name;
        Kind kind;
        int count;
        int64_t ago;
        const char* shown;  // count_ttf
        const char* price;  // cost_ttf
        bool sent;
    } cases[] = {
        {"30 stamina purchases today: nothing sent", Kind::stamina, 30, kToday, "30/30", "120", false},
        {"30 yesterday at 23:00: a new day", Kind::stamina, 30, kYesterday, "0/30", "120", true},
        {"98 activity purchases today: one more", Kind::activity, 98, kToday, "98/99", "80", true},
        {"99 activity purchases today: nothing sent", Kind::activity, 99, kToday, "99/99", "80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seedPurchases(c.kind, c.count, c.ago, 1000);
        lumen::RefPtr<lumen::Node> popup(open(c.kind));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->z(), RoleInfoBoardLayer::kPopupZ);
        EXPECT_EQ(label(popup.get(), "count_ttf"), c.shown);
        EXPECT_EQ(label(popup.get(), "cost_ttf"), c.price);
        ASSERT_TRUE(press(popup.get(), "on_one_button_click"));
        EXPECT_EQ(requestsInFlight(), c.sent ? 1 : 0);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        stepFrames(2);
        EXPECT_TRUE(alertTexts().empty());
        // The server charged the price the popup shows.
        EXPECT_EQ(diamonds(), c.sent ? 1000 - std::stoi(c.price) : 1000);
        EXPECT_EQ(popup->parent() == nullptr, c.sent) << "closed exactly when bought";
        if (popup->parent() != nullptr) {
            ASSERT_TRUE(press(popup.get(), "on_two_button_click"));
        }
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

TEST_F(ShopPurchaseRoadTest, ABoughtStaminaShowsOnTheTopBar) {
    seedPurchases(Kind::stamina, 0, kToday, 1000);
    lumen::Node* popup = open(Kind::stamina);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "count_ttf"), "0/30");
    ASSERT_TRUE(press(popup, "on_one_button_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    stepFrames(2);
    auto* bar = findFirst<RoleInfoBoardLayer>(GameLayer::shareScene());
    ASSERT_NE(bar, nullptr);
    const int stamina = CoreData::shareCoreData()->get_my_role_info()->get_stamina();
    EXPECT_GT(stamina, 10);
    const std::string shown = label(bar, "hp_ttf");
    EXPECT_EQ(shown.substr(0, shown.find('/')), std::to_string(stamina));
    // The next popup counts the purchase.
    lumen::Node* again = open(Kind::stamina);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(label(again, "count_ttf"), "1/30");
}

TEST_F(ShopPurchaseRoadTest, ARefusedPurchaseKeepsThePopupWithItsLabels) {
    // Too few diamonds: the server refuses, the alert shows, the popup stays.
    seedPurchases(Kind::activity, 5, kToday, 10);
    lumen::Node* popup = open(Kind::activity);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(press(popup, "on_one_button_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    stepFrames(2);
    EXPECT_EQ(alertTexts(),
              std::vector<std::string>{StringConfig::shareConfig()->getString(gameserver::kRetDiamondShort)});
    EXPECT_NE(popup->parent(), nullptr);
    EXPECT_EQ(label(popup, "count_ttf"), "5/99");
    EXPECT_EQ(diamonds(), 10);
}

TEST_F(ShopPurchaseRoadTest, TheServerKeepsTheAllowanceThePopupsShow) {
    // Sent past the popup's check, a purchase at the allowance is refused.
    struct Case {
        Kind kind;
        int allowance;
    } cases[] = {{Kind::stamina, ShopStaminaLayer::allowance()}, {Kind::activity, ShopAcitityLayer::allowance()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowance);
        seedPurchases(c.kind, c.allowance, kToday, 1000);
        if (c.kind == Kind::stamina) {
            ShopLogic::share()->action_add_stamina();
        } else {
            ShopLogic::share()->action_add_activity();
        }
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        stepFrames(2);
        EXPECT_EQ(alertTexts(),
                  std::vector<std::string>{StringConfig::shareConfig()->getString(gameserver::kRetDailyLimit)});
        EXPECT_EQ(diamonds(), 1000);
        dismissAlert();
    }
}
