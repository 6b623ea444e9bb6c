// The gold-catching game on the in-game root with scripted logs and awards:
// what a roll gives, waves in lanes of their own, the fall and its cap, the
// catch test on the corner nearer to the box, the bomb's stun and its
// restart, the catcher following a finger within the window, the total
// sent on the 50th tick, the plays left on the entry page and in the game,
// closing early and playing again.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/DropItem.h"
#include "GameScene/CenterLayer/EventTakeGoldLayer.h"
#include "GameScene/CenterLayer/GameTakeGold.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/ui/Button.h"
#include "support/MiniGameTest.h"

namespace {

DropItem* itemOf(int kind) {
    DropItem* item = DropItem::create();
    EXPECT_TRUE(item->initDropItemWithType(kind));
    return item;
}

}  // namespace

class GameTakeGoldTest : public MiniGameTest {
protected:
    GameTakeGold* openGame(int count = 3) { return MiniGameTest::openGame<GameTakeGold>(count); }
    // No more waves, and what fell so far gone: the round is the test's.
    void stopWaves(GameTakeGold* game) {
        game->unschedule(timer_selector(GameTakeGold::createDropItem));
        for (DropItem* item : game->getDropItems()) item->setPosition(item->position().x, -100);
        stepFrames(1);
        ASSERT_TRUE(game->getDropItems().empty());
    }
    // The catch box in the world: its lower-left corner and size.
    static lumen::Rect catchBox(GameTakeGold* game) {
        miaomiao* role = game->getRole();
        return lumen::Rect(role->toWorld(role->getRectPosition()), role->getRectSize());
    }
    static float catcherX(GameTakeGold* game) { return game->getRole()->position().x; }
};

TEST_F(GameTakeGoldTest, ARollGivesTheWaveSizeAndTheItemKind) {
    const struct { int roll, items; } sizes[] = {{0, 1}, {74, 1}, {75, 2}, {89, 2}, {90, 3}, {97, 3}, {98, 4}, {99, 4}};
    for (const auto& c : sizes) EXPECT_EQ(GameTakeGold::itemCountFor(c.roll), c.items) << c.roll;

    const struct {
        int roll, coin;
        bool bomb;
    } kinds[] = {{0, 10, false},   {49, 10, false},  {50, 50, false},  {69, 50, false}, {70, 100, false},
                 {84, 100, false}, {85, 200, false}, {89, 200, false}, {90, 0, true},   {99, 0, true}};
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.roll);
        lumen::RefPtr<DropItem> item = itemOf(GameTakeGold::itemKindFor(c.roll));
        EXPECT_EQ(item->getAddCoin(), c.coin);
        EXPECT_EQ(item->isBomb(), c.bomb);
    }
    EXPECT_FALSE(DropItem::create()->initDropItemWithType(5));
}

// Ten lanes across the window less the widest item, starting the state
// bar's height below the top; every wave puts its items in lanes of their
// own, four included.
TEST_F(GameTakeGoldTest, EveryWavePutsItsItemsInLanesOfTheirOwn) {
    GameTakeGold* game = openGame();
    ASSERT_NE(game, nullptr);
    const std::vector<lumen::Point>& lanes = game->getLanes();
    ASSERT_EQ(lanes.size(), 10u);
    ASSERT_EQ(DropItem::getItemMaxWidth(), 32);
    for (size_t i = 0; i < lanes.size(); ++i) {
        EXPECT_FLOAT_EQ(lanes[i].x, (320 - DropItem::getItemMaxWidth()) / 10 * i) << i;
        EXPECT_FLOAT_EQ(lanes[i].y, 440) << i;
    }
    stopWaves(game);
    std::set<int> sizes;
    for (int wave = 0; wave < 300; ++wave) {
        const std::vector<DropItem*> before = game->getDropItems();
        game->createDropItem(0);
        std::vector<float> xs;
        for (DropItem* item : game->getDropItems()) {
            if (std::find(before.begin(), before.end(), item) != before.end()) continue;
            EXPECT_EQ(item->position().y, 440);
            EXPECT_EQ(item->anchor(), lumen::Point(0, 1));
            xs.push_back(item->position().x);
        }
        sizes.insert(static_cast<int>(xs.size()));
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "wave " << wave;
        for (float x : xs)
            EXPECT_TRUE(std::any_of(lanes.begin(), lanes.end(), [x](lumen::Point p) { return p.x == x; })) << x;
        for (DropItem* item : game->getDropItems()) item->setPosition(item->position().x, -100);
        stepFrames(1);
    }
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 4}));
}

// Each frame the item falls 0.03 faster, up to 5 a frame from frame 167 on.
TEST_F(GameTakeGoldTest, TheFallGrowsEachFrameUntilItsCapFromFrame167) {
    lumen::RefPtr<DropItem> item = itemOf(DropItem::kCoin10);
    item->setPosition(100, 1000);
    putOnStage(item.get(), GameLayer::shareScene());
    std::vector<float> speeds, falls;
    for (int frame = 1; frame <= 200; ++frame) {
        const float before = item->position().y;
        stepFrames(1);
        speeds.push_back(item->getSpeed());
        falls.push_back(before - item->position().y);
    }
    for (int frame = 1; frame <= 166; ++frame) {
        EXPECT_NEAR(speeds[frame - 1], 0.03f * frame, 1e-3) << frame;
        EXPECT_LT(speeds[frame - 1], 5.0f) << frame;
    }
    for (int frame = 167; frame <= 200; ++frame) EXPECT_EQ(speeds[frame - 1], 5.0f) << frame;
    for (int frame = 1; frame <= 200; ++frame) EXPECT_NEAR(falls[frame - 1], speeds[frame - 1], 1e-3) << frame;
}

// An item is tested with its bottom corner nearer to the box: the
// bottom-right one while its left edge is left of the box, else the
// bottom-left one. Not caught: an item above the box, or beside it.
TEST_F(GameTakeGoldTest, TheBottomCornerNearerToTheBoxIsWhatIsCaught) {
    GameTakeGold* game = openGame();
    ASSERT_NE(game, nullptr);
    stopWaves(game);
    const lumen::Rect box = catchBox(game);
    const float w = 32;                                       // the 200-coin item
    const float inside = box.origin.y + box.size.height / 2;  // a bottom edge in the box
    struct Case {
        const char* name;
        float x;       // the item's left edge
        float bottom;  // its bottom edge
        bool caught;
    } cases[] = {
        {"across the left edge", box.minX() - w + 2, inside, true},
        {"across the right edge", box.maxX() - 2, inside, true},
        {"right of the box", box.maxX() + 2, inside, false},
        {"left of the box", box.minX() - w - 2, inside, false},
        {"above the box", box.minX() + 2, box.maxY() + 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int coins = game->getCoinTotal();
        lumen::RefPtr<DropItem> item = itemOf(DropItem::kCoin200);
        game->addDropItem(item.get(), lumen::Point(c.x, c.bottom + w));
        stepFrames(1);
        EXPECT_EQ(game->getCoinTotal(), coins + (c.caught ? 200 : 0));
        EXPECT_EQ(game->getDropItems().size(), c.caught ? 0u : 1u);
        EXPECT_EQ(item->parent() == game, !c.caught);
        for (DropItem* left : game->getDropItems()) left->setPosition(left->position().x, -100);
        stepFrames(1);
    }
    EXPECT_EQ(textOf(game, "m_pCoin"), "400");
    EXPECT_EQ(game->getCatches()[3], 2);
}

// A finger right of the catcher: 5 points a frame, then it stops on the
// finger; far left: it stops at half its width from the edge; lifting the
// finger stops it.
TEST_F(GameTakeGoldTest, TheCatcherFollowsTheFingerWithinTheWindow) {
    GameTakeGold* game = openGame();
    ASSERT_NE(game, nullptr);
    stopWaves(game);
    const float start = catcherX(game);
    const float y = 100;
    touchBegin(lumen::Point(start + 12, y));
    stepFrames(1);
    EXPECT_FLOAT_EQ(catcherX(game), start + 5);
    stepFrames(1);
    EXPECT_FLOAT_EQ(catcherX(game), start + 10);
    stepFrames(3);
    EXPECT_FLOAT_EQ(catcherX(game), start + 12);
    touchMove(lumen::Point(0, y));
    stepFrames(200);
    const float half = game->getRole()->getRoleSprite()->contentSize().width / 2;
    EXPECT_FLOAT_EQ(catcherX(game), half);
    touchMove(lumen::Point(320, y));
    stepFrames(2);
    EXPECT_FLOAT_EQ(catcherX(game), half + 10);
    touchEnd(lumen::Point(320, y));
    stepFrames(10);
    EXPECT_FLOAT_EQ(catcherX(game), half + 10);
}

// A bomb stops the catcher for 3 s; a second one 2 s later starts the 3 s
// again, so the catcher moves 5 s after the first, not 3.
TEST_F(GameTakeGoldTest, ASecondBombStartsTheStunAgain) {
    GameTakeGold* game = openGame();
    ASSERT_NE(game, nullptr);
    stopWaves(game);
    lumen::RefPtr<DropItem> bomb = itemOf(DropItem::kBomb);
    game->getDropItem(bomb.get());
    EXPECT_FALSE(game->canMove());
    advance(2.0);
    game->getDropItem(bomb.get());
    advance(2.5);  // 4.5 s after the first bomb
    EXPECT_FALSE(game->canMove());
    const float x = catcherX(game);
    touchBegin(lumen::Point(x + 40, 100));
    stepFrames(5);
    EXPECT_EQ(catcherX(game), x);
    advance(0.6);  // 3.1 s after the second
    EXPECT_TRUE(game->canMove());
    EXPECT_GT(catcherX(game), x);
    touchEnd(lumen::Point(x + 40, 100));
    EXPECT_EQ(game->getCoinTotal(), 0);
}

// The round ends on the 50th tick: the total reaching an award row sends
// that row (its reply opens the reward popup), a total below every row
// sends nothing; the day's log is asked for either way.
TEST_F(GameTakeGoldTest, TheTotalIsSentOnTheFiftiethTick) {
    struct Case {
        std::vector<int> coins;  // the kinds caught
        int row;                 // sent, 0: nothing
    } cases[] = {
        {{DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin50, DropItem::kCoin10, DropItem::kCoin10,
          DropItem::kCoin10, DropItem::kCoin10},
         0},                                                                // 490
        {{DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin100}, 1},  // 500
        {{DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin200}, 1},  // 600
        {{DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin200, DropItem::kCoin200}, 2},
    };
    script(gameserver::kAction, kAward, json(R"({"ret": 0, "drops": [1]})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        GameTakeGold* game = openGame();
        ASSERT_NE(game, nullptr);
        stopWaves(game);
        for (int kind : c.coins) game->getDropItem(itemOf(kind));
        EXPECT_EQ(textOf(game, "m_pCoin"), std::to_string(game->getCoinTotal()));
        const size_t awards = awardsSent();
        const size_t logs = logQueries().size();
        const size_t popups = rewardPopups().size();
        advance(49.0);
        EXPECT_EQ(textOf(game, "m_pLeftTime"), "1");
        EXPECT_EQ(awardsSent(), awards);
        EXPECT_FALSE(shown(game, "m_pBtnContinue"));
        advance(1.0);
        EXPECT_TRUE(settle());
        EXPECT_EQ(textOf(game, "m_pLeftTime"), "0");
        EXPECT_FALSE(game->isPlaying());
        EXPECT_TRUE(shown(game, "m_pBtnContinue"));
        ASSERT_EQ(awardsSent(), awards + (c.row != 0 ? 1 : 0));
        if (c.row != 0) {
            EXPECT_EQ(lastAward()["id"].asInt(), c.row);
            EXPECT_EQ(lastAward()["id2"].asInt(), GameTakeGold::kGameType);
        }
        EXPECT_EQ(rewardPopups().size(), popups + (c.row != 0 ? 1 : 0));
        ASSERT_EQ(logQueries().size(), logs + 1);
        EXPECT_EQ(logQueries().back()["id"].asInt(), 1);
        game->detach(true);
    }
}

// After the round nothing is caught and the catcher stays where it is.
TEST_F(GameTakeGoldTest, AfterTheRoundNothingIsCaughtAndTheCatcherStays) {
    GameTakeGold* game = openGame();
    ASSERT_NE(game, nullptr);
    stopWaves(game);
    advance(50.0);
    EXPECT_TRUE(settle());
    const lumen::Rect box = catchBox(game);
    game->addDropItem(itemOf(DropItem::kCoin200), lumen::Point(box.minX() + 2, box.origin.y + 6 + 32));
    const float x = catcherX(game);
    touchBegin(lumen::Point(x + 40, 100));
    stepFrames(3);
    touchEnd(lumen::Point(x + 40, 100));
    EXPECT_EQ(game->getCoinTotal(), 0);
    EXPECT_EQ(catcherX(game), x);
}

// Two plays used today: the page shows 1 and starts a round showing 1;
// once it is played the log says 3, so the round shows 0 with play-again
// off, and the page 0 in red with its start button off.
TEST_F(GameTakeGoldTest, ThePlaysLeftFollowTheDaysLog) {
    auto* page = openPage<EventTakeGoldLayer>(gameLog(GameTakeGold::kGameType, kStartEpoch - 60, 2));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "m_pLeftCount"), "1");
    EXPECT_TRUE(page->canPlay());

    ASSERT_TRUE(press(page, "on_GameStart_click"));
    auto* game = findFirst<GameTakeGold>(GameLayer::shareScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->z(), GameTakeGold::kGameZ);
    EXPECT_EQ(textOf(game, "m_pCount"), "1");
    stopWaves(game);
    script(gameserver::kQuery, kGameLog, gameLog(GameTakeGold::kGameType, kStartEpoch, 3));
    advance(50.0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(game, "m_pCount"), "0");
    auto* again = dynamic_cast<lumen::Button*>(findMember(game, "m_pBtnContinue"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->enabled());
    EXPECT_EQ(textOf(page, "m_pLeftCount"), "0");
    EXPECT_EQ(findMember(page, "m_pLeftCount")->color(), lumen::Color3B(255, 0, 0));
    EXPECT_FALSE(page->canPlay());
    game->detach(true);
    EXPECT_FALSE(press(page, "on_GameStart_click"));
    EXPECT_EQ(findFirst<GameTakeGold>(GameLayer::shareScene()), nullptr);
}

// The hammer game's log does not touch the gold pages.
TEST_F(GameTakeGoldTest, TheOtherGamesLogChangesNothing) {
    auto* page = openPage<EventTakeGoldLayer>(gameLog(2, kStartEpoch - 60, 3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "m_pLeftCount"), "3");
    EXPECT_FALSE(page->canPlay());
    auto* start = dynamic_cast<lumen::Button*>(findMember(page, "m_pBtnStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->enabled());
}

TEST_F(GameTakeGoldTest, ClosingEarlySendsNothingAndPlayingAgainOpensANewRound) {
    lumen::RefPtr<GameTakeGold> game = openGame(2);
    ASSERT_NE(game, nullptr);
    advance(10.0);
    const size_t before = server_.requests().size();
    ASSERT_TRUE(press(game.get(), "on_button_close"));
    EXPECT_EQ(game->parent(), nullptr);
    advance(60.0);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(sentSince(before).empty());

    lumen::RefPtr<GameTakeGold> first = openGame(2);
    ASSERT_NE(first, nullptr);
    stopWaves(first.get());
    advance(50.0);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(first.get(), "on_continue_click"));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->timerCount(), 0u);
    auto* next = findFirst<GameTakeGold>(GameLayer::shareScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.get());
    EXPECT_EQ(textOf(next, "m_pCount"), "2");
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(textOf(next, "m_pLeftTime"), "50");
}

// The lanes leave the widest item's width free; without its frame that
// width counts 0.
TEST_F(GameTakeGoldTest, TheWidestItemWithoutItsFrameCountsNoWidth) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    ASSERT_EQ(frames.find("gold_200.png"), nullptr);
    EXPECT_EQ(DropItem::getItemMaxWidth(), 0);
    ASSERT_TRUE(frames.loadSheet(DropItem::kSheet));
    EXPECT_EQ(DropItem::getItemMaxWidth(), 32);
    frames.unloadSheet(DropItem::kSheet);
}
