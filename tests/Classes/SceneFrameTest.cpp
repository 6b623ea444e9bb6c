/*
 * Checks how the root and the in-game layer swap their pages, stack them by z and let go of them.
 * An animated swap runs on engine time: the new page becomes current only at the end, and further
 * animated swaps are ignored until then, while an immediate swap cuts it short. The tests move the
 * clock by fixed steps and look at the current page, the replayer state and the parents of the
 * pages. The rest covers the guide, the back key, the music and the card sheet that live and die
 * with the in-game layer.
 */
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "ControllScene/NewbieGuideLayer.h"
#include "GameLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "MainScene.h"
#include "support/GameTest.h"

namespace {

// A page that says whether it is still alive when asked.
class Page : public lumen::Layer {
public:
    // Hands back a bare pointer. A test that looks at a page after it has left the tree, or that
    // never gets it in, holds it in a RefPtr.
    static Page* create(const std::string& name) {
        Page* page = lumen::createNode<Page>();
        page->name = name;
        return page;
    }
    std::string name;
};

// Gives -999 for a missing node, so the check fails with a value instead of crashing.
int zOf(lumen::Node* node) { return node != nullptr ? node->z() : -999; }

}  // namespace

// Puts a GameLayer in place as the current layer of the root and runs one frame before the test
// begins.
class SceneFrameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        game_ = GameLayer::create();
        root()->replayerLayer(game_);
        stepFrames(1);
    }
    Page* page(const std::string& name) { return Page::create(name); }
    // The name for a Page, the kind of any other layer, and "none" when there is no current layer.
    std::string current() {
        auto* p = dynamic_cast<Page*>(game_->getCurrLayer());
        return p != nullptr ? p->name : (game_->getCurrLayer() != nullptr ? game_->getCurrLayer()->kindName() : "none");
    }
    GameLayer* game_ = nullptr;
};

TEST_F(SceneFrameTest, StackingOfTheRootAndTheInGameLayers) {
    EXPECT_EQ(root()->getCurrLayer(), game_);
    EXPECT_EQ(zOf(game_), 0);
    EXPECT_EQ(current(), "HomePageLayer");
    EXPECT_EQ(zOf(game_->getCurrLayer()), GameLayer::kHomeZ);
    EXPECT_EQ(zOf(findFirst<RoleInfoBoardLayer>(game_)), 2);
    EXPECT_EQ(zOf(game_->getNavigationButtonLayer()), 4);

    game_->replayerLayer(page("bag"));  // no z given
    // Long enough for a whole swap: the swap test below finds it unfinished after 0.5 s and
    // complete 0.3 s later.
    engine().advance(0.8);
    EXPECT_EQ(current(), "bag");
    EXPECT_EQ(zOf(game_->getCurrLayer()), 3);  // over the top bar, under the bottom bar
    std::vector<std::string> order;
    for (lumen::Node* child : game_->children()) order.push_back(child->kindName());
    // The children are in z order, 2, 3 and 4, and the home page is gone from the tree.
    EXPECT_EQ(order, (std::vector<std::string>{"RoleInfoBoardLayer", "Page", "NavigationButtonLayer"}));

    root()->add_newbie_guide(101);
    auto* guide = dynamic_cast<NewbieGuideLayer*>(root()->childByTag(kNewbieGuideTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->z(), 10000);
    EXPECT_EQ(guide->get_curr_guide(), 101);
    EXPECT_TRUE(root()->getNewbieGuide());
    root()->add_newbie_guide(202);  // one guide at a time
    EXPECT_EQ(guide->get_curr_guide(), 101);
    size_t guides = 0;
    // Counted by tag, because childByTag would still find a guide if a second one had been added.
    for (lumen::Node* child : root()->children()) guides += child->tag() == kNewbieGuideTag ? 1 : 0;
    EXPECT_EQ(guides, 1u);
}

TEST_F(SceneFrameTest, AnimatedSwapKeepsTheOldPageCurrentUntilItCompletes) {
    game_->replayerLayer(page("first"));
    engine().advance(0.8);
    ASSERT_EQ(current(), "first");

    lumen::Layer* old = game_->getCurrLayer();
    game_->replayerLayer(page("second"));
    EXPECT_EQ(game_->getReplayerState(), 1);
    engine().advance(0.5);
    // The refused swap never puts this page in the tree, so the reference here keeps it alive for
    // the parent check at the end.
    lumen::RefPtr<Page> third = page("third");
    game_->replayerLayer(third.get());  // ignored while the first swap runs
    // The old page slid out and left the tree at 0.3 s, but is still the
    // current page, alive.
    EXPECT_EQ(game_->getCurrLayer(), old);
    EXPECT_EQ(old->parent(), nullptr);
    // The slide ends 320 points to the left.
    EXPECT_EQ(old->position(), lumen::Point(-320, 0));
    EXPECT_EQ(current(), "first");
    engine().advance(0.3);
    EXPECT_EQ(current(), "second");
    EXPECT_EQ(game_->getReplayerState(), 0);
    EXPECT_EQ(third->parent(), nullptr);
}

TEST_F(SceneFrameTest, AnImmediateSwapEndsAnAnimatedOneUnderWay) {
    lumen::RefPtr<Page> sliding = page("sliding");
    lumen::RefPtr<Page> pending = page("pending");
    game_->replayerLayer(sliding.get());
    engine().advance(0.8);
    game_->replayerLayer(pending.get());
    // Early in the swap, before the old page has slid out, so the immediate swap has to remove
    // both the old and the incoming page.
    engine().advance(0.1);
    game_->replayerLayerForNoAnimition(page("guide page"), 1);
    EXPECT_EQ(current(), "guide page");
    EXPECT_EQ(game_->getReplayerState(), 0);
    EXPECT_EQ(sliding->parent(), nullptr);
    EXPECT_EQ(pending->parent(), nullptr);
    engine().advance(1.0);  // the cancelled step never runs
    EXPECT_EQ(current(), "guide page");
    game_->replayerLayer(page("next"));  // animated swaps work again
    engine().advance(0.8);
    EXPECT_EQ(current(), "next");
}

TEST_F(SceneFrameTest, NullLayersChangeNothing) {
    game_->replayerLayer(nullptr);
    // A null page must not leave the state at 1, or later swaps would be ignored.
    EXPECT_EQ(game_->getReplayerState(), 0);
    game_->replayerLayerForNoAnimition(nullptr);
    EXPECT_EQ(current(), "HomePageLayer");
    root()->replayerLayer(nullptr);
    EXPECT_EQ(root()->getCurrLayer(), game_);
    // Set by hand, this has the effect of a swap under way without running one.
    root()->setReplayerState(1);  // a busy root ignores swaps
    root()->replayerLayer(page("x"));
    EXPECT_EQ(root()->getCurrLayer(), game_);
}

TEST_F(SceneFrameTest, TheBackKeyGoesToTheHostExceptDuringTheGuide) {
    pressBackKey();
    ASSERT_EQ(host().messages().size(), 1u);
    EXPECT_EQ(host().messages()[0].name, "back_key_press");
    EXPECT_EQ(host().messages()[0].argument, "");
    EXPECT_TRUE(host().messages()[0].twoArguments);
    // With the guide on, the second press sends nothing and the count stays at 1.
    root()->setNewbieGuide(true);
    pressBackKey();
    EXPECT_EQ(host().messages().size(), 1u);
}

TEST_F(SceneFrameTest, TheInGameRootStartsTheMusicAndForgetsItselfWhenGone) {
    auto calls = engine().audio().calls();
    // Guards the step back of three from the end. Only the last calls are compared, since starting
    // the game may have made others before them.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"stop", "volume 0.5", "loop bg_sound.mp3"}));
    root()->replayerLayer(page("login again"));
    // Swapping the layer out may leave references in the pool, so it is drained before the check.
    // From here on game_ points to a freed layer and must not be used.
    engine().drainPool();
    EXPECT_EQ(GameLayer::shareScene(), nullptr);
}

TEST_F(SceneFrameTest, TheInGameRootHoldsTheCardSheetWhileItLives) {
    // The sheet is counted once while the layer lives. When the layer goes the count falls to 0
    // and its frames can no longer be found by name.
    EXPECT_EQ(engine().frames().loadCount(GameLayer::kCardSheet), 1u);
    EXPECT_NE(engine().frames().find("ui_duiwu_3.png"), nullptr);  // a quality frame of the portraits
    root()->replayerLayer(page("login again"));
    engine().drainPool();
    EXPECT_EQ(engine().frames().loadCount(GameLayer::kCardSheet), 0u);
    EXPECT_EQ(engine().frames().find("ui_duiwu_3.png"), nullptr);
}
