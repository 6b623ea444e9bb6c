// The home page's award entries end to end against the bundled server over
// loopback, with the server's clock and the client's moved together. The
// online award: the entry counts down each row of the day's chain, a press
// before the wait is over sends nothing, a ready award is claimed with a
// press and its popup shows the row's drops, and after the last row the
// entry leaves. The login awards: the continuous-login chain on day 1,
// claimed, on day 2 after a login the next day, and on day 1 again after a
// missed day.
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/CenterLayer/LoginAwardNode.h"
#include "GameScene/CenterLayer/OnlineAwardNode.h"
#include "GameScene/CenterLayer/TaskCell.h"
#include "GameScene/CenterLayer/TaskContinueLoginLayer.h"
#include "GameScene/CenterLayer/TaskLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/task_log_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "server/rules/task/TaskProgress.h"
#include "support/DropEntries.h"
#include "support/PlayerTest.h"

namespace {

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

// "mm:ss" or "hh:mm:ss" back to seconds; -1 for anything else.
int secondsOf(const std::string& text) {
    int total = 0, fields = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t colon = text.find(':', at);
        const std::string field = text.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        if (field.size() != 2 || field.find_first_not_of("0123456789") != std::string::npos) return -1;
        total = total * 60 + std::stoi(field);
        ++fields;
        if (colon == std::string::npos) break;
        at = colon + 1;
    }
    return fields == 2 || fields == 3 ? total : -1;
}

// A row of the day's chain of online awards ("online_award.json").
struct AwardRow {
    int waitSeconds;
    int dropId;
};
const AwardRow kChain[] = {{300, 71001}, {600, 71002}, {1200, 71003}, {1800, 71004}, {3600, 71005}};

// The few seconds the client's clock may run ahead of the server's while
// replies are pumped.
constexpr int64_t kMargin = 5;

constexpr int64_t kOneDay = 24 * 3600;
// The continuous-login award's title for a day.
std::string loginAwardTitle(int day) { return "连续登录第" + std::to_string(day) + "天奖励"; }

}  // namespace

class HomeAwardRoadTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The entry in the home page's holder (null once it has left).
    OnlineAwardNode* entry() {
        lumen::Node* holder = currentPage() != nullptr ? findMember(currentPage(), "online_award_node") : nullptr;
        return holder != nullptr ? findFirst<OnlineAwardNode>(holder) : nullptr;
    }
    static std::string countDown(OnlineAwardNode* node) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(node, "time_ttf"));
        return label != nullptr && label->visible() ? label->getString() : "<hidden>";
    }
    bool showsAward(OnlineAwardNode* node) {
        finishTimelines(node);
        lumen::Node* glow = findMember(node, "glow");
        return glow != nullptr && glow->visible();
    }
    static std::vector<DropShowViewLayer*> rewardPopups() {
        std::vector<DropShowViewLayer*> found;
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* popup = dynamic_cast<DropShowViewLayer*>(child)) found.push_back(popup);
        return found;
    }
    // The continuous-login page opened from the home page's entry, its
    // chain come.
    TaskContinueLoginLayer* openLoginAwards() {
        auto* home = findFirst<LoginAwardNode>(currentPage());
        EXPECT_NE(home, nullptr);
        if (home == nullptr) return nullptr;
        EXPECT_TRUE(press(home, "on_select_click"));
        advance(GameLayer::kSwapSeconds);
        auto* page = dynamic_cast<TaskContinueLoginLayer*>(currentPage());
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        finishTimelines(page);
        stepFrames(1);
        EXPECT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && page->get_task_log() != nullptr; }));
        return page;
    }
    static bool claimOpen(TaskContinueLoginLayer* page) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(page, "_btn_get_award"));
        return button != nullptr && button->visible() && button->enabled();
    }
    // A new login on the server's date, from the login road to the home page.
    void logInAgain() {
        ASSERT_TRUE(walkLoginRoad());
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }
    // Both clocks, the server's and the client's, at `epoch`.
    void moveClocks(int64_t epoch) {
        server().setNow(epoch);
        setNow(epoch);
    }
};

TEST_F(HomeAwardRoadTest, EachRowOfTheDayCountsDownIsClaimedWhenReadyAndTheEntryLeavesAfterTheLast) {
    lumen::RefPtr<OnlineAwardNode> node(entry());
    ASSERT_NE(node, nullptr);
    lumen::RefPtr<ReplyProbe> claims = probe();
    claims->listen(ActionManage::shareManager(), KIND_KEY(ACTION_GET_ONLINE_AWARD));
    int64_t waitedSince = server().now();  // the login started the first wait

    for (size_t at = 0; at < std::size(kChain); ++at) {
        const AwardRow& row = kChain[at];
        SCOPED_TRACE("the award of drop " + std::to_string(row.dropId));
        ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && countDown(node.get()) != "<hidden>"; }));
        // --- counting down from the row's wait; a press meanwhile sends nothing
        const int shown = secondsOf(countDown(node.get()));
        EXPECT_LE(std::abs(shown - row.waitSeconds), kMargin) << countDown(node.get());
        EXPECT_FALSE(node->get_is_reward());
        const size_t claimed = claims->count();
        press(node.get(), "on_select_click");
        stepFrames(1);
        EXPECT_EQ(requestsInFlight(), 0);
        EXPECT_TRUE(rewardPopups().empty());

        // --- both clocks past the wait: ready, and the award animation plays
        moveClocks(waitedSince + row.waitSeconds + kMargin);
        advance(OnlineAwardNode::kTickSeconds * 2);
        EXPECT_TRUE(node->get_is_reward());
        EXPECT_EQ(countDown(node.get()), "<hidden>");
        EXPECT_TRUE(showsAward(node.get()));

        // --- the press claims: the popup of the row's drops over everything
        ASSERT_TRUE(press(node.get(), "on_select_click"));
        ASSERT_TRUE(pumpNetworkUntil(
            [&] { return claims->count() > claimed && requestsInFlight() == 0 && !rewardPopups().empty(); }));
        ASSERT_EQ(claims->replies().back().ret, 0) << claims->replies().back().data;
        waitedSince = server().now();
        std::vector<DropShowViewLayer*> popups = rewardPopups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->z(), OnlineAwardNode::kRewardZ);
        EXPECT_EQ(popups[0]->get_drop_id(), row.dropId);
        const std::vector<DropEntry> drops = dropEntriesOf(LoadConfig::load_drop_object(row.dropId));
        ASSERT_FALSE(drops.empty());
        EXPECT_EQ(dropEntriesOf(popups[0]->get_table_list()), drops);
        ASSERT_TRUE(press(popups[0], "on_done_click"));
        advance(1);
        EXPECT_TRUE(rewardPopups().empty());
        if (at + 1 == std::size(kChain)) break;
        ASSERT_EQ(entry(), node.get());
        EXPECT_FALSE(showsAward(node.get()));
    }
    // --- no award left today: the entry has left the home page
    ASSERT_TRUE(pumpNetworkUntil([&] { return entry() == nullptr && requestsInFlight() == 0; }));
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_TRUE(alertTexts().empty());
}

// Day 1 of a new role: the continuous chain with its claim open; the claim
// shows the day's awards titled with the day. A login the next day shows
// day 2; a login after a missed day starts again at day 1.
TEST_F(HomeAwardRoadTest, TheContinuousLoginChainCountsLoginDaysAndAMissedDayRestartsIt) {
    TaskContinueLoginLayer* page = openLoginAwards();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_task_type(), TaskContinueLoginLayer::kContinuousChain);
    EXPECT_EQ(page->get_day_count(), 1);
    ASSERT_TRUE(claimOpen(page));
    ASSERT_TRUE(press(page, "on_get_award"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && !rewardPopups().empty(); }));
    std::vector<DropShowViewLayer*> popups = rewardPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->z(), TaskContinueLoginLayer::kRewardZ);
    EXPECT_EQ(popups[0]->get_name_des(), loginAwardTitle(1));
    ASSERT_NE(popups[0]->get_task_award_list(), nullptr);
    EXPECT_GT(popups[0]->get_task_award_list()->count(), 0u);
    EXPECT_TRUE(alertTexts().empty());

    struct Case {
        const char* name;
        int64_t after;  // since the start
        int day;
    };
    const Case kCases[] = {{"the next day", kOneDay, 2}, {"after a missed day", 3 * kOneDay, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        moveClocks(kStartEpoch + c.after);
        logInAgain();
        ASSERT_FALSE(HasFatalFailure());
        page = openLoginAwards();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->get_day_count(), c.day);
        EXPECT_TRUE(claimOpen(page));
    }
}

// A role that owns a card of level 7: the card-level chain has reached its
// first task (level 5), not its second (level 10).
class TaskChainRoadTest : public HomeAwardRoadTest {
protected:
    static constexpr int kLevelChain = gameserver::TaskProgress::kCardLevel;
    static constexpr int kFirstTask = 201;
    static constexpr int kSecondTask = 202;
    static constexpr int kCardLevel = 7;

    void prepareRole(gameserver::RoleEdit& edit) override {
        seeds::card(edit, 10013, kCardLevel);
        gameserver::TaskProgress::cardLevels(edit);
    }

    static std::string badge() {
        auto* label = dynamic_cast<lumen::Label*>(
            findMember(GameLayer::shareScene()->getNavigationButtonLayer(), "take_award_count_ttf"));
        return label != nullptr ? label->getString() : "<no badge>";
    }
    // The chains the page lists, cell 0 first.
    static std::vector<task_log_pObject*> chainsOf(TaskLayer* page) {
        std::vector<task_log_pObject*> chains;
        lumen::Array* list = page->get_table_list();
        for (size_t i = 0; list != nullptr && i < list->count(); ++i) chains.push_back(list->at<task_log_pObject>(i));
        return chains;
    }
    // The row of the chain of `type`, scrolled into view (null when none lists it).
    TaskCell* chainRow(TaskLayer* page, int type) {
        const std::vector<task_log_pObject*> chains = chainsOf(page);
        for (size_t i = 0; i < chains.size(); ++i) {
            if (chains[i] == nullptr || chains[i]->get_task_type() != type) continue;
            lumen::TableView* table = page->tableView();
            scrollTo(table, table->clampOffset(lumen::Point(0, -static_cast<float>(i) * TaskLayer::kCellHeight)));
            return dynamic_cast<TaskCell*>(cellRow(table, i));
        }
        return nullptr;
    }
};

// The task page from the bottom bar: every chain but the login chains; the
// reached level chain claims through its button, the popup shows the task's
// awards and the gold comes; closing it asks again, the chain stands at its
// next task, unreached, and the bar's count goes.
TEST_F(TaskChainRoadTest, AReachedChainClaimsFromItsRowAndMovesOnToItsNextTask) {
    ASSERT_TRUE(
        pumpNetworkUntil([] { return requestsInFlight() == 0 && TaskLogic::share()->get_task_completed() > 0; }));
    EXPECT_EQ(TaskLogic::share()->get_task_completed(), 1);
    EXPECT_EQ(badge(), "1");

    ASSERT_TRUE(press(GameLayer::shareScene()->getNavigationButtonLayer(), "on_reward_click"));
    advance(GameLayer::kSwapSeconds);
    auto* page = dynamic_cast<TaskLayer*>(currentPage());
    ASSERT_NE(page, nullptr);
    lumen::RefPtr<TaskLayer> held(page);
    finishTimelines(page);
    stepFrames(1);
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && !chainsOf(page).empty(); }));
    for (task_log_pObject* chain : chainsOf(page)) {
        ASSERT_NE(chain, nullptr);
        EXPECT_NE(chain->get_task_type(), gameserver::TaskProgress::kLoginStreak);
        EXPECT_NE(chain->get_task_type(), gameserver::TaskProgress::kLoginDays);
    }
    TaskCell* level = chainRow(page, kLevelChain);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->get_role_object()->get_next_task_id(), kFirstTask);

    const int goldBefore = CoreData::shareCoreData()->get_my_role_info()->get_gold();
    ASSERT_TRUE(press(level, "on_checkBtn_click"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && !rewardPopups().empty(); }));
    std::vector<DropShowViewLayer*> popups = rewardPopups();
    ASSERT_EQ(popups.size(), 1u);
    lumen::Array* awards = popups[0]->get_task_award_list();
    ASSERT_NE(awards, nullptr);
    ASSERT_EQ(awards->count(), 1u);  // task 201 gives 1000 gold
    ASSERT_TRUE(pumpNetworkUntil(
        [&] { return CoreData::shareCoreData()->get_my_role_info()->get_gold() == goldBefore + 1000; }));

    ASSERT_TRUE(press(popups[0], "on_done_click"));
    stepFrames(1);
    ASSERT_TRUE(pumpNetworkUntil([&] {
        TaskCell* row = chainRow(page, kLevelChain);
        return requestsInFlight() == 0 && row != nullptr && row->get_role_object()->get_next_task_id() == kSecondTask &&
               TaskLogic::share()->get_task_completed() == 0;
    }));
    EXPECT_EQ(badge(), "");
    EXPECT_EQ(chainRow(page, kLevelChain)->get_role_object()->get_task_count(), kCardLevel);
    EXPECT_TRUE(alertTexts().empty());
}
