/*
 * Checks the top bar: the texts and experience share it shows on entering, the widgets it makes
 * from its layout, what makes it redraw, and the popups its buttons open. Some tests build a bar
 * of their own from a loaded role, others use the one already on the game scene through topBar().
 * Changes go in through applyChangeSet, which updates the role and lets the bar hear of it. The
 * experience share is experience over the level's requirement, in percent, and moves to a new
 * value over time instead of jumping.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "server/store/RecordKeys.h"
#include "support/HubBarsTest.h"

namespace {

namespace role_key = gameserver::keys::role;

// The nine labels: name, level, experience, stamina, VIP level, diamonds,
// gold, activity, stones.
using Fields = std::vector<std::string>;

// The members are read in the order of Fields, so an expected list must keep that order. Some
// member names don't match what they show: title_ttf holds the VIP level and stone_ttf the
// diamonds.
Fields fieldsOf(lumen::Node* bar) {
    Fields shown;
    for (const char* member : {"name_ttf", "level_ttf", "exp_role_ttf", "hp_ttf", "title_ttf", "stone_ttf", "gold_ttf",
                               "activity_ttf", "jinglingshi_ttf"})
        shown.push_back(HubBarsTest::text(bar, member));
    return shown;
}

}  // namespace

using RoleInfoBoardLayerTest = HubBarsTest;

TEST_F(RoleInfoBoardLayerTest, EnteringShowsEveryFieldAndTheShareOfTheLevel) {
    struct Case {
        const char* name;
        Values role;
        Fields shown;
        float percent;
    };
    // The shares are 480 / 600 = 80 %, and 38 / 152 = 25 %. Level 999 asks for 0, so there is
    // nothing to divide by and the bar must stay at 0 while the text still reads 50/0. Stamina
    // over its maximum is shown as it is, 140/30, not cut to 30.
    const Case cases[] = {
        {"a role at 480 of its level's 600",
         {},
         {"Hero", "5", "480/600", "10/30", "3", "300", "1000", "5/20", "7"},
         80},
        {"a level whose row asks for no experience",
         {{role_key::kLevel, 999}, {role_key::kExp, 50}},
         {"Hero", "999", "50/0", "10/30", "3", "300", "1000", "5/20", "7"},
         0},
        {"stamina and activity over their maximum",
         {{role_key::kLevel, 1}, {role_key::kExp, 38}, {role_key::kStamina, 140}, {role_key::kActivity, 0}},
         {"Hero", "1", "38/152", "140/30", "3", "300", "1000", "0/20", "7"},
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRole(role(c.role));
        RoleInfoBoardLayer* bar = RoleInfoBoardLayer::openCCBIFileNode("RoleInfoBoardLayer", "RoleInfoBoardLayer");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->expBar(), nullptr);
        // Checked before the bar is on stage and again after kExpBarSeconds, so that the first
        // share is there at once and entering the stage doesn't leave it changed.
        EXPECT_FLOAT_EQ(bar->expBar()->percent(), c.percent);  // set when the layout is read
        putOnStage(bar);
        EXPECT_EQ(fieldsOf(bar), c.shown);
        advance(RoleInfoBoardLayer::kExpBarSeconds);
        EXPECT_FLOAT_EQ(bar->expBar()->percent(), c.percent);
        ASSERT_NE(bar->fightLabel(), nullptr);
        EXPECT_EQ(bar->fightLabel()->childCount(), 5u);  // the digits of 12345
        // Takes this bar off the stage before the next case builds its own. The raw pointer isn't
        // used after this.
        bar->detach(true);
    }
}

TEST_F(RoleInfoBoardLayerTest, TheLayoutBecomesTheBarsWidgets) {
    RoleInfoBoardLayer* bar = topBar();
    ASSERT_NE(bar, nullptr);
    auto* name = dynamic_cast<lumen::Label*>(findMember(bar, "name_ttf"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->definition().shadowEnabled);
    EXPECT_EQ(name->definition().shadowOffset, lumen::Point(-1, -1));
    EXPECT_EQ(name->fontSize(), 12);
    EXPECT_EQ(name->fontName(), "arial.ttf");

    // The experience bar fills from the left, where the sprite was, under
    // its text; the sprite itself left the tree.
    lumen::ProgressBar* exp = bar->expBar();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->type(), lumen::ProgressBar::Type::Bar);
    EXPECT_EQ(exp->midpoint(), lumen::Point(0, 0));
    EXPECT_EQ(exp->changeRate(), lumen::Point(1, 0));
    EXPECT_EQ(exp->position(), lumen::Point(160, 430));
    EXPECT_EQ(exp->sprite()->parent(), nullptr);
    lumen::Node* text = findMember(bar, "exp_role_ttf");
    ASSERT_NE(text, nullptr);
    // The two must share a parent, or comparing their z values would say nothing about which is
    // drawn on top.
    EXPECT_EQ(exp->parent(), text->parent());
    EXPECT_LT(exp->z(), text->z());

    // The layout's node marks the place: the number label joins the same parent and takes over its
    // position and anchor.
    lumen::Node* fight = findMember(bar, "fight_node");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(bar->fightLabel()->parent(), fight->parent());
    EXPECT_EQ(bar->fightLabel()->position(), fight->position());
    EXPECT_EQ(bar->fightLabel()->anchor(), fight->anchor());
}

TEST_F(RoleInfoBoardLayerTest, OnlyAChangeOfTheRoleRedrawsTheBar) {
    RoleInfoBoardLayer* bar = topBar();
    ASSERT_NE(bar, nullptr);
    // Writes straight to the stored role without a notice. The label still reads 1000 two seconds
    // later, so the bar doesn't poll. The change set below then replaces the 5 with 4321.
    CoreData::shareCoreData()->get_my_role_info()->set_gold(5);  // nobody is told
    advance(2);
    EXPECT_EQ(text(bar, "gold_ttf"), "1000");

    Json::Value changes;
    changes[gameserver::keys::member::kRole][role_key::kGold] = 4321;
    applyChangeSet(changes);
    EXPECT_EQ(fieldsOf(bar), (Fields{"Hero", "5", "480/600", "10/30", "3", "300", "4321", "5/20", "7"}));
}

// The share goes from 480 / 600 = 80 % at level 5 to 193 / 772 = 25 % at level 6. It must fall
// straight there, and not first fill to 100 and start again from 0. The texts change at once,
// while the bar takes half a second.
TEST_F(RoleInfoBoardLayerTest, ALevelUpMovesTheBarFromItsOldShareWithoutFilling) {
    RoleInfoBoardLayer* bar = topBar();
    ASSERT_NE(bar, nullptr);
    lumen::ProgressBar* exp = bar->expBar();
    ASSERT_FLOAT_EQ(exp->percent(), 80);

    // Level 6 asks for 772: 193 is a quarter of it.
    Json::Value changes;
    changes[gameserver::keys::member::kRole][role_key::kLevel] = 6;
    changes[gameserver::keys::member::kRole][role_key::kExp] = 193;
    applyChangeSet(changes);  // the move has run for one frame
    EXPECT_EQ(text(bar, "level_ttf"), "6");
    EXPECT_EQ(text(bar, "exp_role_ttf"), "193/772");

    // Starts at one frame because applyChangeSet has already run one. The first share read is
    // therefore a little under 80, which is why highest can be held strictly below it.
    double elapsed = kFrame;
    float highest = exp->percent();
    float previous = exp->percent();
    bool falling = true;
    // Steps frame by frame and stops short of 0.25 s, so that the shorter advance after the loop
    // lands on the half-way time. There the share is 80 - 55 / 2 = 52.5.
    while (elapsed + kFrame < 0.25) {
        advance(kFrame);
        elapsed += kFrame;
        highest = std::max(highest, exp->percent());
        falling = falling && exp->percent() < previous;
        previous = exp->percent();
    }
    advance(0.25 - elapsed);
    EXPECT_NEAR(exp->percent(), 52.5, 0.01);  // half way at half the time
    advance(0.25);
    EXPECT_FLOAT_EQ(exp->percent(), 25);
    EXPECT_TRUE(falling);
    EXPECT_LT(highest, 80);
    // Runs on after the move has ended, to show that the share stays where it arrived.
    advance(1);
    EXPECT_FLOAT_EQ(exp->percent(), 25);
}

TEST_F(RoleInfoBoardLayerTest, ItsButtonsOpenThePopupsOverBothBarsAndThePageStays) {
    struct Case {
        const char* handler;
        const char* popup;
        const char* close;
    };
    const Case cases[] = {
        {"on_info_click", "RoleDetailLayer", "on_back_click"},
        {"on_recharge_click", "ShopAcitityLayer", "on_two_button_click"},
        {"on_addStamina_click", "ShopStaminaLayer", "on_two_button_click"},
    };
    // Remembered before the first button, so that every case is compared with the same page.
    lumen::Layer* page = currentPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        ASSERT_TRUE(press(topBar(), c.handler));
        // Counted pointers keep a popup alive after its close button has taken it off the scene,
        // so its parent can still be asked for.
        std::vector<lumen::RefPtr<lumen::Node>> popups;
        for (lumen::Node* child : GameLayer::shareScene()->children()) {
            if (child->kindName() == c.popup) popups.emplace_back(child);
        }
        // Exactly one also means that no second popup of the kind was opened by the same press.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->z(), RoleInfoBoardLayer::kPopupZ);
        ASSERT_TRUE(settle());  // the role detail's queries
        // Gives a page change, had the button started one, time to show before the page is
        // compared.
        advance(1);
        EXPECT_EQ(currentPage(), page);
        EXPECT_EQ(GameLayer::shareScene()->getReplayerState(), GameLayerReplayerState_Idle);
        ASSERT_TRUE(press(popups[0].get(), c.close));
        EXPECT_EQ(popups[0]->parent(), nullptr) << "closed by its close button";
    }
}
