/*
 * Launches the game on a test host and checks what startup leaves behind: frame settings, search
 * paths, the root scene and the sounds played. It then follows the app through the background, a
 * second surface and the platform sign-in. Sign-in results are posted from another thread and take
 * effect on the engine thread at the next frame, so those tests join the posting thread and then
 * step a frame before looking. The recorders are created after the launch, which keeps the
 * launch's own notifications out of their counts.
 */
#include <string>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "GameStartup.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "platform_info.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

using StartupTest = GameTest;

TEST_F(StartupTest, LaunchSetsUpTheFrameSearchPathsAndTheOneScene) {
    launch(320, 480);
    lumen::Director& director = engine().director();
    EXPECT_FALSE(director.showStats());
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);
    EXPECT_EQ(director.winSize(), lumen::Size(320, 480));
    // 480 pixels are more than 320: the high-resolution folder comes first.
    std::vector<std::string> expected;
    // Lists the folders in lookup order. The engine is expected to hold each one under the
    // writable folder first, with a closing slash.
    for (const char* p :
         {"ccbResources/resources-ipad/", "ccbResources/resources-ipad/card_role_image/",
          "ccbResources/resources-ipad/chapter_scene/", "ccbResources/resources-ipad/section_icon/",
          "ccbResources/resources-ipad/bg_scene/", "ccbResources/resources-ipad/monster/",
          "ccbResources/resources-ipad/effect/", "fonts/", "sound/", "Json/", "ccbResources/", "ccbi/", "down_temp/"}) {
        expected.push_back(writable_ + p);
    }
    auto paths = engine().files().searchPaths();
    ASSERT_EQ(paths.size(), 28u);  // 13 writable, 13 packaged, the two roots
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 13), expected);
    // Index 13 is the first packaged path, right after the 13 writable ones. This order is what
    // lets a downloaded file win over the packaged file of the same name.
    EXPECT_EQ(paths[13], std::string(GAME_RESOURCES_DIR) + "/ccbResources/resources-ipad/");
    EXPECT_EQ(director.contentScale(), 2.0f);

    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->parent(), director.runningScene());
    EXPECT_EQ(root()->getCurrLayer()->kindName(), "LoginLayer");
    EXPECT_TRUE(root()->keypadEnabled());
    // The login screen starts its music; the launch then sets the volume.
    EXPECT_EQ(engine().audio().calls(),
              (std::vector<std::string>{"stop", "volume 0.5", "loop login_bg_sound.mp3", "volume 0.3"}));
}

// The choice rests on the height alone: 480x320 stays low although it is wide, and one more pixel
// of height, 480x321, turns it high.
TEST_F(StartupTest, FramesTallerThan320UseTheHighResolutionResources) {
    struct Case {
        int width, height;
        bool high;
    };
    for (const Case& c : {Case{480, 320, false}, Case{480, 321, true}, Case{320, 480, true}, Case{640, 960, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto paths =
            AppDelegate::searchPathsFor(lumen::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        // The high-resolution set has one folder more, 13 against 12, and puts its own folder in
        // front.
        EXPECT_EQ(paths.size(), c.high ? 13u : 12u);
        EXPECT_EQ(paths.front() == "ccbResources/resources-ipad/", c.high);
        // The function gives the bare name. Once installed in the engine, the same entry reads
        // down_temp/ with a slash.
        EXPECT_EQ(paths.back(), "down_temp");
    }
    launch(640, 960);
    // A 320x480 frame and a 640x960 frame both end with a content scale of 2 and a window of
    // 320x480, so the scale cannot be worked out as frame size over window size.
    EXPECT_EQ(engine().director().contentScale(), 2.0f);
    EXPECT_EQ(engine().files().searchPaths().front(), writable_ + "ccbResources/resources-ipad/");
    EXPECT_EQ(engine().director().winSize(), lumen::Size(320, 480));
}

TEST_F(StartupTest, ADownloadedTableHidesThePackagedOne) {
    launch();
    writeWritable("Json/tip.json", "[{\"str\": \"downloaded\"}]");
    // The table is written after the launch, when the engine may already have looked names up, so
    // the cached lookups are dropped before reading.
    engine().files().purgeCache();
    EXPECT_EQ(engine().files().readAll("tip.json"), "[{\"str\": \"downloaded\"}]");
    EXPECT_EQ(engine().files().readAll("LoginNode.ccbi").empty(), false);  // packaged, under "ccbi"
}

TEST_F(StartupTest, BackgroundAndForegroundStopAndRestartTheFrames) {
    launch();
    // Forgets the sounds of the launch, so that the list below holds just the pause and the
    // resume.
    engine().audio().clearCalls();
    GameStartup::enterBackground();
    EXPECT_FALSE(engine().director().animating());
    GameStartup::enterForeground();
    EXPECT_TRUE(engine().director().animating());
    EXPECT_EQ(engine().audio().calls(), (std::vector<std::string>{"pause", "resume"}));
}

// A launch on a running game counts as a return to the foreground: it posts that event once, and
// keeps the launch count and the root scene as they were.
TEST_F(StartupTest, ASecondSurfaceDoesNotLaunchAgain) {
    launch();
    lumen::RefPtr<NotificationRecorder> recorder = NotificationRecorder::create({event_come_to_foreground});
    int launches = GameStartup::launchCount();
    MainScene* first = root();
    launch();
    EXPECT_EQ(GameStartup::launchCount(), launches);
    EXPECT_EQ(root(), first);
    EXPECT_EQ(recorder->count(event_come_to_foreground), 1u);
}

// Starts from a launched game and records both sign-in outcomes, together with the thread on which
// they were posted.
class SignInTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        recorder_ =
            NotificationRecorder::create({PLATFORM_INFO_PLATFORM_LOGIN_OK, PLATFORM_INFO_PLATFORM_LOGIN_FAIELD});
        // Runs on each recorded post, so the flag tells about the latest post only.
        recorder_->onPost = [this](const std::string&, lumen::Ref*) { onEngineThread_ = engine().isEngineThread(); };
    }
    // The channel answers from a thread of its own, as on the phone.
    void deliver(const std::string& json) {
        // The join makes sure the result is queued before the frame below runs. Without it the
        // frame could pass first and the outcome would be missed.
        std::thread channel([json] { platform_info::post_login_result(json); });
        channel.join();
        stepFrames(1);
    }
    lumen::RefPtr<NotificationRecorder> recorder_;
    bool onEngineThread_ = false;
};

TEST_F(SignInTest, ResultsDecideTheOutcomeAndFailuresOpenTheSignInAgain) {
    struct Case {
        const char* name;
        std::string json;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"success", R"({"result": 0, "sid": "T1CK3T-secret"})", true},
        {"refused", R"({"result": 1, "sid": "T1CK3T-secret"})", false},
        {"not JSON", "result=0", false},
        {"not an object", R"([{"result": 0, "sid": "x"}])", false},
        {"no result", R"({"sid": "T1CK3T-secret"})", false},
        {"result not an integer", R"({"result": "0", "sid": "T1CK3T-secret"})", false},
        {"empty sid", R"({"result": 0, "sid": ""})", false},
        {"nested too deep",
         R"({"result": 0, "sid": "T1CK3T-secret", "x": )" + std::string(1200, '[') + std::string(1200, ']') + "}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_->clear();
        // Earlier failing cases have already raised this count, so each case compares with the
        // value it started from.
        size_t asked = host().callCount("check_account");
        deliver(c.json);
        // Comparing the whole list also shows that one result gives exactly one notification.
        EXPECT_EQ(recorder_->names(), std::vector<std::string>{c.ok ? PLATFORM_INFO_PLATFORM_LOGIN_OK
                                                                    : PLATFORM_INFO_PLATFORM_LOGIN_FAIELD});
        EXPECT_TRUE(onEngineThread_);
        // The success case runs first, so the refused case after it also shows that a failure
        // takes the login flag back.
        EXPECT_EQ(platform_info::shared()->get_is_login(), c.ok);
        if (c.ok) {
            EXPECT_EQ(platform_info::shared()->get_sid(), "T1CK3T-secret");
        }
        // A failure opens the channel's sign-in again at once.
        EXPECT_EQ(host().callCount("check_account"), asked + (c.ok ? 0 : 1));
    }
    // The ticket and the raw text never reach the log.
    EXPECT_FALSE(log_.contains("T1CK3T"));
    EXPECT_FALSE(log_.contains("\"result\""));
    EXPECT_EQ(platform_info::shared()->get_login_type(), 2);
}

TEST_F(SignInTest, TheResultWaitsForTheEngineThread) {
    std::thread channel([] { platform_info::post_login_result(R"({"result": 0, "sid": "abc"})"); });
    channel.join();
    EXPECT_TRUE(recorder_->posts().empty());  // nothing before the next frame
    stepFrames(1);
    EXPECT_EQ(recorder_->names(), std::vector<std::string>{PLATFORM_INFO_PLATFORM_LOGIN_OK});
}

TEST_F(SignInTest, SignInCallsTheActivityAndStopsQuietlyWhenMethodsAreMissing) {
    platform_info::shared()->begin_platform_login();
    EXPECT_EQ(host().javaCalls(),
              (std::vector<std::string>{"com/vq/Starfable/wm/Starfable.get_instance()Ljava/lang/Object;",
                                        "com/vq/Starfable/wm/Starfable.check_account()V"}));
    // With check_account gone the instance is still fetched, so get_instance rises from 1 to 2
    // while check_account stays at 1.
    host().setMissing("com/vq/Starfable/wm/Starfable", "check_account", "()V");
    platform_info::shared()->begin_platform_login();
    EXPECT_EQ(host().callCount("get_instance"), 2u);
    EXPECT_EQ(host().callCount("check_account"), 1u);
    EXPECT_TRUE(log_.contains("isHave method = 0"));
    // Now the instance cannot be had either, and the sign-in stops before any call: both counts
    // stay where they were.
    host().setMissing("com/vq/Starfable/wm/Starfable", "get_instance", "()Ljava/lang/Object;");
    platform_info::shared()->begin_platform_login();
    EXPECT_EQ(host().callCount("get_instance"), 2u);
    EXPECT_TRUE(log_.contains("isHave obj = 0"));
    EXPECT_TRUE(recorder_->posts().empty());
}
