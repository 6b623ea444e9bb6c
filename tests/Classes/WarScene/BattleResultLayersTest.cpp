// The won, lost and reward screens of a battle, each on its own.
#include <functional>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "MainScene.h"
#include "WarScene/BattleLoseLayer.h"
#include "WarScene/BattleRewardLayer.h"
#include "WarScene/BattleWinLayer.h"
#include "support/GameTest.h"

class BattleResultLayersTest : public GameTest {
protected:
    // The stage must be free of the login screen before a result screen is put on it or touched.
    void SetUp() override {
        GameTest::SetUp();
        launch();
        setAsideLoginScreen();
        stepFrames(1);
    }
};

TEST_F(BattleResultLayersTest, TheWonAndLostScreensPlayTheirSoundOnEnteringOnly) {
    struct Case {
        const char* name;
        // A function and not a finished screen, so that each one is built inside the loop, after
        // the recorded sounds were cleared.
        std::function<lumen::Node*()> build;
        const char* sound;
    };
    const Case cases[] = {
        {"won",
         [] { return BattleWinLayer::createCCBNodeAndAnmitionmanage(BattleWinLayer::kFile, BattleWinLayer::kFile); },
         "effect battle_win_sound.mp3"},
        {"lost",
         [] { return BattleLoseLayer::createCCBNodeAndAnmitionmanage(BattleLoseLayer::kFile, BattleLoseLayer::kFile); },
         "effect battle_lose_sound.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().audio().clearCalls();
        lumen::RefPtr<lumen::Node> screen = c.build();
        ASSERT_NE(screen, nullptr);
        // A frame passes before the check, so a sound started by the building or by the frame
        // after it would be noticed.
        stepFrames(1);
        EXPECT_TRUE(engine().audio().calls().empty());  // built, not yet shown
        putOnStage(screen.get(), root());
        EXPECT_EQ(engine().audio().calls(), std::vector<std::string>{c.sound});
        screen->detach(true);
    }
}

TEST_F(BattleResultLayersTest, TheRewardScreensTouchStartsAFreshInGameRoot) {
    // Holding the old root keeps its address in use, so the new one cannot be created there and
    // the pointer comparison below stays meaningful.
    lumen::RefPtr<GameLayer> before = GameLayer::create();
    root()->replayerLayer(before.get());
    stepFrames(1);
    BattleRewardLayer* reward =
        BattleRewardLayer::createCCBNodeAndAnmitionmanage(BattleRewardLayer::kFile, BattleRewardLayer::kFile);
    ASSERT_NE(reward, nullptr);
    putOnStage(reward, before.get(), 999);

    tap(lumen::Point(160, 240));
    stepFrames(1);
    auto* current = dynamic_cast<GameLayer*>(root()->getCurrLayer());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, before.get());
    // The shared pointer and the main scene's current layer must name the same new root.
    EXPECT_EQ(GameLayer::shareScene(), current);
}
