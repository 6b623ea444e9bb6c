// The blessing page over scripted blessing logs: the day's count out of 99,
// the price of the next blessing, the page once none is left today (and a
// full count of an earlier day that does not hold today), a blessing's gold
// popup with the log asked for again, and a refused blessing.
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/AwardMessageLayer.h"
#include "GameScene/CenterLayer/BlessingLayer.h"
#include "engine/ui/Button.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

const int kBlessingLog = kinds::query("query_blessing_log");
const int kBless = kinds::action("blessing");
constexpr int kDay = 24 * 3600;

// The blessing log answer: the last blessing's time and that day's count.
Json::Value blessingLog(int64_t lastBlessing, int count) {
    Json::Value reply;
    reply["ret"] = 0;
    Json::Value& log = reply["game_blessing_log"];
    log["0"] = 1;
    log["2"] = static_cast<Json::Int64>(lastBlessing);
    log["3"] = count;
    return reply;
}

}  // namespace

class BlessingLayerTest : public ScriptedScreenTest {
protected:
    // The page swapped in as the events building does, its log answered.
    BlessingLayer* openWith(const Json::Value& log) {
        script(kQuery, kBlessingLog, log);
        auto* page = BlessingLayer::createCCBNodeAndAnmitionmanage(BlessingLayer::kFile, BlessingLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, 1);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        return page;
    }
    static bool blessEnabled(BlessingLayer* page) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(page, "m_pBlessingBtn"));
        return button != nullptr && button->enabled();
    }
    static std::vector<AwardMessageLayer*> goldPopups(BlessingLayer* page) {
        std::vector<AwardMessageLayer*> found;
        for (lumen::Node* child : page->children())
            if (auto* popup = dynamic_cast<AwardMessageLayer*>(child)) found.push_back(popup);
        return found;
    }
    int64_t now() const { return kStartEpoch; }
};

TEST_F(BlessingLayerTest, TheCountAndThePriceOfTheNextBlessingFollowTodaysLog) {
    struct Case {
        const char* name;
        int64_t last;  // seconds before now of the last blessing
        int count;
        const char* number;
        const char* price;  // null: the price hidden and the over text shown
    } cases[] = {
        {"none yet", 0, 0, "0/99", "0"},
        {"one", 60, 1, "1/99", "0"},
        {"two", 60, 2, "2/99", "2"},
        {"fifty", 60, 50, "50/99", "98"},
        {"ninety-eight", 60, 98, "98/99", "194"},
        {"all used", 60, 99, "99/99", nullptr},
        {"all used yesterday", kDay, 99, "0/99", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlessingLayer* page = openWith(blessingLog(now() - c.last, c.count));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(textOf(page, "number_ttf"), c.number);
        const bool left = c.price != nullptr;
        EXPECT_EQ(shown(page, "m_pCostNode"), left);
        EXPECT_EQ(shown(page, "m_pBlessingOver"), !left);
        EXPECT_EQ(blessEnabled(page), left);
        if (left) {
            EXPECT_EQ(textOf(page, "m_pCost"), c.price);
        }
    }
}

// With none left the button takes no touch, so nothing is sent.
TEST_F(BlessingLayerTest, WithNoBlessingLeftThePressSendsNothing) {
    BlessingLayer* page = openWith(blessingLog(now() - 60, 99));
    ASSERT_NE(page, nullptr);
    const size_t before = server_.requests().size();
    EXPECT_FALSE(press(page, "on_select_click"));
    EXPECT_TRUE(settle());
    EXPECT_TRUE(sentSince(before).empty());
}

// Each blessing opens one popup with its gold over the page and asks for
// the log again, whose answer moves the count and the price on; the
// popup's button closes it.
TEST_F(BlessingLayerTest, ABlessingShowsItsGoldAndRefreshesTheCount) {
    BlessingLayer* page = openWith(blessingLog(now() - 60, 2));
    ASSERT_NE(page, nullptr);
    const int gold[] = {1500, 1700};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Json::Value reply;
        reply["ret"] = 0;
        reply["add_gold"] = gold[i];
        script(kAction, kBless, reply);
        script(kQuery, kBlessingLog, blessingLog(now(), 3 + i));
        const size_t before = server_.requests().size();
        ASSERT_TRUE(press(page, "on_select_click"));
        EXPECT_TRUE(settle());
        std::vector<AwardMessageLayer*> popups = goldPopups(page);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(textOf(popups[0], "gold_ttf"), "x" + std::to_string(gold[i]));
        EXPECT_EQ(textOf(page, "number_ttf"), std::to_string(3 + i) + "/99");
        EXPECT_EQ(textOf(page, "m_pCost"), std::to_string((2 + i) * 2));
        ASSERT_TRUE(press(popups[0], "on_done_click"));
        EXPECT_TRUE(goldPopups(page).empty());
        // (Asking the server what came sends a request of its own.)
        EXPECT_EQ(kindsOf(sentSince(before)), (std::vector<int>{kBless, kBlessingLog}));
        EXPECT_TRUE(settle());
    }
}

TEST_F(BlessingLayerTest, ARefusedBlessingShowsTheAlertAndChangesNothing) {
    BlessingLayer* page = openWith(blessingLog(now() - 60, 5));
    ASSERT_NE(page, nullptr);
    script(kAction, kBless, json(kFailed));
    const size_t before = server_.requests().size();
    ASSERT_TRUE(press(page, "on_select_click"));
    EXPECT_TRUE(settle());
    EXPECT_EQ(kindsOf(sentSince(before)), (std::vector<int>{kBless}));
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
    EXPECT_TRUE(goldPopups(page).empty());
    EXPECT_EQ(textOf(page, "number_ttf"), "5/99");
    EXPECT_EQ(textOf(page, "m_pCost"), "8");
}
