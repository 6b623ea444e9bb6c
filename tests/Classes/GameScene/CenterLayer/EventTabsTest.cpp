// The three pages of the events area: each tab swaps the page it names in
// at z 1 and each close button leads to the home page; the hammer page
// starts a round on the in-game root with its plays left.
#include <string>

#include "GameLayer.h"
#include "GameScene/CenterLayer/BlessingLayer.h"
#include "GameScene/CenterLayer/EventHammerGameLayer.h"
#include "GameScene/CenterLayer/EventTabs.h"
#include "GameScene/CenterLayer/EventTakeGoldLayer.h"
#include "GameScene/CenterLayer/MiniGameHammer.h"
#include "support/MiniGameTest.h"

// Runs the event pages inside the in-game root, by handler name, as a tap would. One table-driven
// loop puts a page up, waits out the swap, presses one handler and reads which page took its
// place. The other test opens the hammer page on a prepared game log and follows the start button
// to the game node it adds to the root.
class EventTabsTest : public MiniGameTest {
protected:
    // Gives each page class the same signature, so a plain function pointer in the case table can
    // build it. The page must have a kFile, which serves as both arguments.
    template <class Page>
    static lumen::Layer* build() {
        return Page::createCCBNodeAndAnmitionmanage(Page::kFile, Page::kFile);
    }
};

TEST_F(EventTabsTest, EachTabSwapsItsPageInAndCloseGoesHome) {
    struct Case {
        lumen::Layer* (*page)();
        const char* from;
        const char* handler;
        const char* opens;
    } cases[] = {
        {&build<BlessingLayer>, "BlessingLayer", "on_takeGlod_click", "EventTakeGoldLayer"},
        {&build<BlessingLayer>, "BlessingLayer", "on_hammer_click", "EventHammerGameLayer"},
        {&build<BlessingLayer>, "BlessingLayer", "on_close_click", "HomePageLayer"},
        {&build<EventTakeGoldLayer>, "EventTakeGoldLayer", "on_blessing_click", "BlessingLayer"},
        {&build<EventTakeGoldLayer>, "EventTakeGoldLayer", "on_hammer_click", "EventHammerGameLayer"},
        {&build<EventTakeGoldLayer>, "EventTakeGoldLayer", "on_close_click", "HomePageLayer"},
        {&build<EventHammerGameLayer>, "EventHammerGameLayer", "on_takeGlod_click", "EventTakeGoldLayer"},
        {&build<EventHammerGameLayer>, "EventHammerGameLayer", "on_blessing_click", "BlessingLayer"},
        {&build<EventHammerGameLayer>, "EventHammerGameLayer", "on_close_click", "HomePageLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.handler);
        lumen::Layer* page = c.page();
        ASSERT_NE(page, nullptr);
        // The swap has to run out and the requests settle before the press. The check on
        // currentPage then proves that the handler is pressed on the page in use, not on one still
        // coming in.
        GameLayer::shareScene()->replayerLayer(page, EventTabs::kPageZ);
        advance(GameLayer::kSwapSeconds);
        ASSERT_TRUE(settle());
        ASSERT_EQ(currentPage(), page);
        ASSERT_TRUE(press(page, c.handler));
        advance(GameLayer::kSwapSeconds);
        ASSERT_TRUE(settle());
        ASSERT_NE(currentPage(), nullptr);
        // Read from the root again, because the press has replaced the page built above.
        EXPECT_EQ(currentPage()->kindName(), c.opens);
        EXPECT_EQ(currentPage()->z(), EventTabs::kPageZ);
    }
}

TEST_F(EventTabsTest, TheHammerPageStartsARoundWithItsPlaysLeft) {
    auto* page = openPage<EventHammerGameLayer>(gameLog(MiniGameHammer::kGameType, kStartEpoch - 60, 1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "m_pLeftCount"), "2");
    ASSERT_TRUE(press(page, "on_GameStart_click"));
    auto* game = findFirst<MiniGameHammer>(GameLayer::shareScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->parent(), GameLayer::shareScene());
    EXPECT_EQ(game->z(), MiniGameHammer::kGameZ);
    // Starting the round does not lower the count: the page showed 2 and the round still shows 2.
    EXPECT_EQ(textOf(game, "m_pCount"), "2");
    EXPECT_EQ(textOf(game, "m_pLeftTime"), "50");
}
