// The walk of `--tutorial` end to end, in-process: a new player of the
// bundled game server over loopback walks into the game, the tutorial
// battle is swapped in at z 4 and plays its packaged records to the lost
// panel, with the host doing the guide's part at the union-skill lesson;
// what the host printed of it is read from the watch's lines.
#include <algorithm>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "Protocol/RequestManager.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/NewbieGUIBSceneLayer.h"
#include "engine/base/RefPtr.h"
#include "host/walk/TutorialWalk.h"
#include "host/walk/TutorialWatch.h"
#include "host/walk/Walk.h"
#include "platform_info.h"
#include "server/RulesServerThread.h"
#include "support/GameTest.h"

namespace {

constexpr const char* kSignIn = R"({"result": 0, "sid": "tutorial-player"})";
constexpr double kFrame = 1.0 / 60;
constexpr const char* kAction = "tutorial: action ";

}  // namespace

class TutorialWalkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        server_.setNow(kStartEpoch);
        writeWritable("Json/service_list.json",
                      "[{\"address\": \"127.0.0.1\", \"id\": 1, \"live\": 1, \"name\": \"walk\", \"port\": " +
                          std::to_string(server_.port()) + ", \"status\": 1}]");
        host().onCall = [](const std::string& method) {
            if (method == "check_account") platform_info::post_login_result(kSignIn);
        };
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            if (passage.reply) replies_.push_back(passage.kind() + " ret " + std::to_string(passage.ret));
        });
    }
    void TearDown() override {
        RequestManager::setWatcher(nullptr);
        GameTest::TearDown();
    }

    // The numbers of the actions the watch printed, in order.
    std::vector<int> actions() const {
        std::vector<int> numbers;
        for (const std::string& line : lines_) {
            if (line.compare(0, std::string(kAction).size(), kAction) == 0)
                numbers.push_back(std::stoi(line.substr(std::string(kAction).size())));
        }
        return numbers;
    }
    size_t lineOf(const std::string& prefix) const {
        auto at = std::find_if(lines_.begin(), lines_.end(),
                               [&](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; });
        return static_cast<size_t>(at - lines_.begin());
    }
    size_t count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
    }

    RulesServerThread server_;
    std::vector<std::string> lines_;
    std::vector<std::string> reports_;
    std::vector<std::string> replies_;
};

TEST_F(TutorialWalkTest, ANewPlayerPlaysTheTutorialBattleToItsLossWithTheLessonAfterTheEighteenthAction) {
    launch();
    lumen::RefPtr<TutorialWatch> watch =
        lumen::make<TutorialWatch>([this](const std::string& line) { lines_.push_back(line); });
    Walk walk(
        TutorialWalk::steps(),
        [&] {
            stepFrames(1, kFrame);
            server_.advanceBattle(kFrame);
            watch->look();
            return true;
        },
        [this](const std::string& line) { reports_.push_back(line); });
    std::string report;
    const bool finished = walk.run(engine()) == Walk::Result::Finished;
    for (const std::string& line : reports_) report += line + "\n";
    ASSERT_TRUE(finished) << report;
    EXPECT_NE(std::find(reports_.begin(), reports_.end(), TutorialWalk::kLost), reports_.end());

    auto* page = dynamic_cast<NewbieGUIBSceneLayer*>(GameLayer::shareScene()->getCurrLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->z(), TutorialWalk::kPageZ);
    BattleEnd* panel = findFirst<BattleEnd>(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isLabelNodeVisiable());

    // Every packaged action once, in order, the lesson between the 18th
    // and the 19th, the guide told once.
    std::vector<int> all(actions().size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i + 1);
    EXPECT_GT(all.size(), 19u);
    EXPECT_EQ(actions(), all);
    const size_t lesson = lineOf("tutorial: the union-skill lesson");
    EXPECT_GT(lesson, lineOf("tutorial: action 18:"));
    EXPECT_LT(lesson, lineOf("tutorial: action 19:"));
    EXPECT_EQ(count("tutorial: the guide is told the battle is over"), 1u);
    // The start for battle 0 is refused, and no alert says so.
    EXPECT_EQ(std::count_if(replies_.begin(), replies_.end(),
                            [](const std::string& reply) { return reply.rfind("action 103 ret ", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(replies_.begin(), replies_.end(), "action 103 ret 0"), 0);
    EXPECT_TRUE(alertTexts().empty());
}
