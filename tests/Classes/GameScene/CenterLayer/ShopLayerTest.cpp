// The card-draw page over scripted replies: the carousel's drags and
// arrows (a page per drag of 50 points, a snap back below, the arrows inert
// while panels move), the panels' prices, the free draw by the role
// detail's last free draw and the clock, one draw a panel until the reply,
// and the single shows a one-object reply opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScene/CenterLayer/TakeCardShowLayer.h"
#include "GameScene/CenterLayer/TakeItemShowLayer.h"
#include "GameScene/CenterLayer/TakePieceShowLayer.h"
#include "Logic/RoleLogic.h"
#include "Logic/ShopLogic.h"
#include "NotificationNames.h"
#include "engine/ui/Button.h"
#include "support/DrawShopTest.h"
#include "support/NotificationRecorder.h"

class ShopLayerTest : public DrawShopTest {
protected:
    void SetUp() override {
        DrawShopTest::SetUp();
        setLastFreeDraw(0);
    }
    // Where each panel stands.
    static std::vector<lumen::Point> positions(ShopLayer* page) {
        std::vector<lumen::Point> at;
        for (int i = 0; i < ShopLayer::kPanels; ++i) at.push_back(page->panel(i)->position());
        return at;
    }
    // Where the panels stand on page p: p at the centre, the next right,
    // the one after far right, the one before left.
    static std::vector<lumen::Point> slotsOf(int page) {
        std::vector<lumen::Point> at(ShopLayer::kPanels);
        const int offsets[] = {0, 1, 2, -1};
        for (int k = 0; k < ShopLayer::kPanels; ++k) at[(page + k) % ShopLayer::kPanels] = ShopLayer::slot(offsets[k]);
        return at;
    }
    void settleMoves() {
        advance(1.0);
        stepFrames(2);
    }
    static lumen::Button* freeButton(AwardCardNode* panel) {
        return dynamic_cast<lumen::Button*>(findMember(panel, "m_pFreeBtn"));
    }
};

TEST_F(ShopLayerTest, TheCarouselHoldsFourPanelsOfKindsOneTwoOneTwoAtTheirSlots) {
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    const E_NodeType kinds[] = {E_NodeType_Friend, E_NodeType_Diamond, E_NodeType_Friend, E_NodeType_Diamond};
    EXPECT_EQ(page->panel(0)->takeCardButton(), findButton(page->panel(0), "on_select_click"));
    for (int i = 0; i < ShopLayer::kPanels; ++i) {
        ASSERT_NE(page->panel(i), nullptr);
        EXPECT_EQ(page->panel(i)->getNodeType(), kinds[i]);
        EXPECT_EQ(page->panel(i)->parent(), page);
    }
    EXPECT_EQ(positions(page), slotsOf(0));
    // The prices of "card_take.json": kind 1 costs 10, kind 2 300 (ten for 2800).
    EXPECT_EQ(textOf(page->panel(0), "sell_value_ttf"), "10");
    EXPECT_EQ(textOf(page->panel(0), "m_pTenLable"), "100");
    EXPECT_EQ(textOf(page->panel(1), "sell_value_ttf"), "300");
    EXPECT_EQ(textOf(page->panel(1), "m_pTenLable"), "2800");
}

TEST_F(ShopLayerTest, ADragOfFiftyPointsTurnsThePageAndAShorterOneSnapsBack) {
    struct Case {
        const char* name;
        float dx;  // the drag's x distance (negative: to the left)
        int page;
    } cases[] = {
        {"49.9 to the left snaps back", -49.9f, 0},    {"50 to the left: the next page", -50.0f, 1},
        {"50 to the right: back to page 0", 50.0f, 0}, {"50 to the right again: page 3", 50.0f, 3},
        {"49.9 to the right snaps back", 49.9f, 3},
    };
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the panel's picture, where no button lies.
        const lumen::Point from(160, 300);
        drag(from, lumen::Point(from.x + c.dx, from.y));
        EXPECT_EQ(page->get_currPage(), c.page);
        settleMoves();
        EXPECT_EQ(positions(page), slotsOf(c.page));
        EXPECT_TRUE(page->touchEnabled());
    }
}

TEST_F(ShopLayerTest, TheArrowsTurnThePagesAsNamedAndDoNothingWhilePanelsMove) {
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    // "next" turns one page back: page 0 shows page 3.
    ASSERT_TRUE(press(page, "on_next_click"));
    EXPECT_EQ(page->get_currPage(), 3);
    EXPECT_FALSE(page->touchEnabled());
    // The panel that went round stands at its slot at once; the others move.
    EXPECT_EQ(page->panel(2)->position(), ShopLayer::slot(-1));
    EXPECT_GT(page->panel(3)->runningActionCount(), 0u);
    // While they move, both arrows and drags do nothing.
    ASSERT_TRUE(press(page, "on_next_click"));
    ASSERT_TRUE(press(page, "on_last_click"));
    drag(lumen::Point(160, 300), lumen::Point(60, 300));
    EXPECT_EQ(page->get_currPage(), 3);
    settleMoves();
    EXPECT_TRUE(page->touchEnabled());
    EXPECT_EQ(positions(page), slotsOf(3));
    // "last" turns one page on: page 3 shows page 0.
    ASSERT_TRUE(press(page, "on_last_click"));
    EXPECT_EQ(page->get_currPage(), 0);
    EXPECT_EQ(page->panel(2)->position(), ShopLayer::slot(2)) << "the left one went round to the far right at once";
    settleMoves();
    EXPECT_EQ(positions(page), slotsOf(0));
}

TEST_F(ShopLayerTest, TheFreeDrawFollowsTheLocalDayOfTheLastOneAndItsCountDown) {
    // Drawn at 23:00; half an hour later the day still has its free draw.
    setNow(kElevenPm + kHour / 2);
    setLastFreeDraw(kElevenPm);
    lumen::RefPtr<ShopLayer> page(openShop());
    ASSERT_NE(page, nullptr);
    for (int i : {1, 3}) {
        SCOPED_TRACE(i);
        AwardCardNode* panel = page->panel(i);
        EXPECT_FALSE(freeButton(panel)->enabled());
        EXPECT_TRUE(shown(panel, "m_pFreeTime"));
        EXPECT_EQ(textOf(panel, "m_pFreeTime"), "47:30:00");  // 48 hours after the draw, not 24
    }
    advance(1.0);
    EXPECT_EQ(textOf(page->panel(1), "m_pFreeTime"), "47:29:59");
    // The page stays open over midnight: the button waits for the count-down.
    engine().advance(static_cast<double>(kHour), 1.0);
    EXPECT_FALSE(freeButton(page->panel(1))->enabled());
    EXPECT_EQ(textOf(page->panel(1), "m_pFreeTime"), "46:29:59");
    // Entered again after midnight, the new day has its free draw.
    GameLayer::shareScene()->replayerLayerForNoAnimition(lumen::Layer::create(), GameLayer::kPageZ);
    stepFrames(1);
    ShopLayer* again = openShop();
    ASSERT_NE(again, nullptr);
    for (int i : {1, 3}) {
        EXPECT_TRUE(freeButton(again->panel(i))->enabled());
        EXPECT_FALSE(shown(again->panel(i), "m_pFreeTime"));
    }
    scriptDraw({1});
    ASSERT_TRUE(press(again->panel(1), "on_free_click"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(draws(), std::vector<std::string>{"100/0"});
}

TEST_F(ShopLayerTest, ThePageKeptOpenEnablesTheFreeDrawWhenTheCountDownEnds) {
    setNow(kElevenPm + kHour / 2);
    setLastFreeDraw(kElevenPm);
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    AwardCardNode* panel = page->panel(3);
    // Minute frames: the one-second timer runs once per second all the same.
    engine().advance(RoleLogic::kFreeDrawSeconds - kHour / 2 - 60, 60.0);
    EXPECT_FALSE(freeButton(panel)->enabled());
    EXPECT_EQ(textOf(panel, "m_pFreeTime"), "00:01:00");
    engine().advance(60, 1.0);
    EXPECT_EQ(panel->getCountDown(), 0);
    EXPECT_TRUE(freeButton(panel)->enabled());
    EXPECT_FALSE(shown(panel, "m_pFreeTime"));
    EXPECT_EQ(panel->timerCount(), 0u);
}

TEST_F(ShopLayerTest, APanelSendsOneDrawUntilTheReplyAndARefusalEnablesEveryPanel) {
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    script(gameserver::kAction, kDrawKind, json(kFailed));
    AwardCardNode* diamond = page->panel(1);
    ASSERT_TRUE(press(diamond, "on_takeTenCard_click"));
    // A second press of any of its buttons before the reply sends nothing.
    EXPECT_TRUE(fire(diamond, "on_select_click"));
    EXPECT_TRUE(fire(diamond, "on_takeTenCard_click"));
    EXPECT_FALSE(diamond->getTakeCardEnable());
    EXPECT_TRUE(page->panel(0)->getTakeCardEnable());
    ASSERT_TRUE(settle());
    stepFrames(2);
    EXPECT_EQ(draws(), std::vector<std::string>{"2/1"});
    EXPECT_EQ(alertTexts(), std::vector<std::string>{errorText()});
    for (int i = 0; i < ShopLayer::kPanels; ++i) EXPECT_TRUE(page->panel(i)->getTakeCardEnable());
    EXPECT_TRUE(tenShows().empty());
    // Enabled again, the panel sends its next draw.
    EXPECT_TRUE(fire(diamond, "on_select_click"));
    EXPECT_TRUE(fire(page->panel(0), "on_takeTenCard_click"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(draws(), (std::vector<std::string>{"2/1", "2/0", "1/1"}));
}

TEST_F(ShopLayerTest, AOneObjectReplyOpensTheShowOfItsTakeTarget) {
    struct Case {
        int row;  // of "card_take_object.json"
        const char* show;
        const char* label;  // a label of the show and its text, when it has one
        const char* text;
    } cases[] = {
        {16, "TakeCardShowLayer", nullptr, nullptr},
        {4, "TakePieceShowLayer", "m_pName", "x2"},
        {7, "TakeItemShowLayer", nullptr, "x1"},
    };
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        scriptDraw({c.row});
        engine().audio().clearCalls();
        ASSERT_TRUE(press(page->panel(0), "on_select_click"));
        ASSERT_TRUE(settle());
        stepFrames(1);
        std::vector<lumen::RefPtr<lumen::Node>> shows;
        for (lumen::Node* child : page->children())
            if (child->kindName() == c.show) shows.emplace_back(child);
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_TRUE(page->panel(0)->getTakeCardEnable());
        const std::vector<std::string>& sounds = engine().audio().calls();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "effect ck_sound.mp3"), 1);
        if (c.label != nullptr) {
            const std::string text = textOf(shows[0].get(), c.label);
            ASSERT_GT(text.size(), 2u);
            EXPECT_EQ(text.substr(text.size() - 2), c.text);
        }
        if (auto* item = dynamic_cast<TakeItemShowLayer*>(shows[0].get())) {
            ASSERT_NE(item->nameLabel(), nullptr);
            EXPECT_EQ(item->nameLabel()->fontSize(), TakeItemShowLayer::kNameFontSize);
            const std::string text = item->nameLabel()->getString();
            ASSERT_GT(text.size(), 2u);
            EXPECT_EQ(text.substr(text.size() - 2), c.text);
            // Below the item's icon, at 0.82 of its height.
            lumen::Node* icon = findMember(item, "card_sprite");
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(item->nameLabel()->position(),
                      lumen::Point(icon->position().x, TakeItemShowLayer::kNameHeight * icon->position().y));
        }
        // A touch before the show's timeline has finished leaves it.
        tap(emptyPoint());
        EXPECT_NE(shows[0]->parent(), nullptr);
        finishTimelines(shows[0].get());
        stepFrames(2);
        tap(emptyPoint());
        EXPECT_EQ(shows[0]->parent(), nullptr);
    }
}

TEST_F(ShopLayerTest, TheSingleCardShowShowsItsStarsAndTellsItClosed) {
    struct Case {
        int row;
        int cardStars;     // of the drawn card type
        int visibleStars;  // of the four sprites
    } cases[] = {{1, 1, 1}, {12, 2, 2}, {16, 3, 3}, {25, 4, 4}};
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    lumen::RefPtr<NotificationRecorder> closes(NotificationRecorder::create({take_card_effect_close}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardStars);
        scriptDraw({c.row});
        ASSERT_TRUE(fire(page->panel(1), "on_select_click"));
        ASSERT_TRUE(settle());
        stepFrames(1);
        TakeCardShowLayer* show = findFirst<TakeCardShowLayer>(page);
        ASSERT_NE(show, nullptr);
        int visible = 0;
        for (int s = 1; s <= TakeCardShowLayer::kStars; ++s) visible += shown(show, "star_sprite_" + std::to_string(s));
        EXPECT_EQ(visible, c.visibleStars);
        finishTimelines(show);
        stepFrames(2);
        const size_t heard = closes->posts().size();
        tap(emptyPoint());
        EXPECT_EQ(closes->posts().size(), heard + 1);
        EXPECT_EQ(findFirst<TakeCardShowLayer>(page), nullptr);
    }
}

TEST_F(ShopLayerTest, BackLeavesTheCurrentPanelAloneAndShowsTheHomePage) {
    ShopLayer* page = openShop();
    ASSERT_NE(page, nullptr);
    lumen::RefPtr<ShopLayer> held(page);
    ASSERT_TRUE(press(page, "on_next_click"));
    settleMoves();
    ASSERT_TRUE(press(page, "on_back_click"));
    int panelsLeft = 0;
    for (lumen::Node* child : page->children()) panelsLeft += dynamic_cast<AwardCardNode*>(child) != nullptr;
    EXPECT_EQ(panelsLeft, 1);
    EXPECT_EQ(page->panel(3)->parent(), page);
    advance(GameLayer::kSwapSeconds);
    stepFrames(2);
    ASSERT_NE(currentPage(), nullptr);
    EXPECT_EQ(currentPage()->kindName(), "HomePageLayer");
    // A reply that comes after the page left reaches no screen.
    scriptDraw({1});
    ShopLogic::share()->action_take_card_new(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(findFirst<TakeCardShowLayer>(held.get()), nullptr);
}
