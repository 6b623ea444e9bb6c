// The home page over loopback: its buildings, the level locks, what its
// entry asks for and closes, its entry nodes and the world-boss reward.
#include <string>
#include <vector>

#include "Alert/AlertOneButtonNode.h"
#include "ControllScene/GuideTags.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/WorldBossLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/world_boss_object.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CLogicService.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;

// The keys under which QueryActionManage reports replies to a listening probe, which also stores
// them with each reply it hears.
constexpr const char* kCompletedTasksKey = KIND_KEY(QUERY_QUERY_TASK_COMPLETED_COUNT);
constexpr const char* kGuideValueKey = KIND_KEY(QUERY_QUERY_NEW_GUIDE_VALUE);
constexpr const char* kWorldBossKey = KIND_KEY(ACTION_QUERY_WORLD_BOSS);

// The first boss of the packaged "boss_battle.json".
constexpr int kFirstBoss = 1;

// Works in world coordinates, as the touch helpers do. A box at (40, 100) of 60 x 20 gives (70,
// 110).
lumen::Point centreOf(lumen::Node* node) {
    lumen::Rect box = node->worldBounds();
    return lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// Where a finger lifted or dragged off every building ends.
const lumen::Point kOffTheBuildings(1, 1);

// Looks at the direct children of the game scene only, so a reward that has been detached no
// longer counts.
std::vector<WorldBossReward*> rewardsShown() {
    std::vector<WorldBossReward*> shown;
    for (lumen::Node* child : GameLayer::shareScene()->children()) {
        if (auto* reward = dynamic_cast<WorldBossReward*>(child)) shown.push_back(reward);
    }
    return shown;
}

// An empty list gives an array without elements, which is a different case from a null pointer in
// the reward tests.
lumen::Array* arrayOf(std::initializer_list<lumen::Ref*> elements) {
    lumen::Array* array = lumen::Array::create();
    for (lumen::Ref* element : elements) array->append(element);
    return array;
}

// Key "0" holds the id, so boss(2) is made from {"0": 2} and carries nothing else.
world_boss_object* boss(int id) { return world_boss_object::createFromJson("{\"0\": " + std::to_string(id) + "}"); }

// Results of a boss fight arrive as the award push hands them on.
void resultsArrive() {
    // The returned pointer is dropped on purpose: the call makes sure the logic object exists
    // before the post, since its list is where the result has to end up.
    WorldBossLogic::share();
    lumen::Engine::current()->notifications().post(world_boss_result_callback, arrayOf({lumen::Integer::create(7)}));
}

// A list that was never set counts as no results, so callers need no null check.
size_t resultsWaiting() {
    lumen::Array* results = WorldBossLogic::share()->get_world_boss_reuslt_list();
    return results != nullptr ? results->count() : 0;
}

}  // namespace

class HomePageTest : public PlayerTest {
protected:
    // Every building open, unless a test sets another level.
    void prepareRole(gameserver::RoleEdit& edit) override { setRole(edit, {{role::kLevel, 20}}); }

    // Gives null when another page is showing, so tests check it before use.
    HomePageLayer* home() { return dynamic_cast<HomePageLayer*>(currentPage()); }

    // A new home page swapped in, as a "home" button does, once its entry
    // requests are answered.
    HomePageLayer* showNewHome() {
        HomePageLayer* page = swapInNewHome();
        // The wait comes after the swap because the new page's own requests have to be under way
        // first. A timeout is reported without leaving the helper: a fatal assertion needs a void
        // function, and this one returns the page.
        EXPECT_TRUE(pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; }));
        return page;
    }
    // The same without waiting for the server.
    HomePageLayer* swapInNewHome() {
        HomePageLayer* page = HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer");
        GameLayer::shareScene()->replayerLayer(page, GameLayer::kHomeZ);
        // Lets the whole swap play out. Before that the current page need not be the new one.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
        return page;
    }

    // Null while no alert is open, which the tests use both to wait for an alert and to check that
    // it has gone.
    lumen::Node* openAlert() { return root()->childByTag(kOpenAlertTag); }
};

TEST_F(HomePageTest, EachBuildingLightsWhilePressedAndOpensItsPageOnlyWhenReleasedOnIt) {
    struct Building {
        const char* handler;
        const char* highlight;
        const char* page;
        int z;
    };
    const Building kBuildings[] = {
        {"on_jingling_click", "m_pJingLing", "CardSelectLayer", 4},  // above the bottom bar
        {"on_chuangcheng_click", "m_pHeChengShi", "CardInheritLayer", 1},
        {"on_chuangguang_click", "m_pDaoGuan", "BattlePassLevelLayer", 1},
        {"on_jinjichang_click", "m_pJingJiChang", "RankLayer", 1},
        {"on_beibao_click", "m_pCangKu", "ItemListLayer", 1},
        {"on_tujian_click", "m_pTuJian", "HandBookLayer", 1},
        {"on_shejiao_click", "m_pSheJiao", "FriendsLayer", 1},
        {"on_zuheji_click", "m_pYanJiuSuo", "UnionSkillLayer", 1},
        {"on_duobao_click", "m_pDuoBao", "IndianaLayer", 1},
    };
    // Each building starts from a new home page, because the case before it ended on the page its
    // building opened.
    for (const Building& building : kBuildings) {
        SCOPED_TRACE(building.handler);
        HomePageLayer* page = showNewHome();
        ASSERT_NE(page, nullptr);
        lumen::Button* button = findButton(page, building.handler);
        lumen::Node* light = findMember(page, building.highlight);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(light, nullptr);
        // The highlight has to be dark at first, or seeing it lit after the touch would prove
        // nothing.
        EXPECT_FALSE(light->visible());

        // The finger goes down on the building, off it, back on and is then lifted elsewhere. The
        // highlight follows each step, and lifting off the building must open nothing.
        const lumen::Point on = centreOf(button);
        touchBegin(on);  // 1
        EXPECT_TRUE(light->visible());
        touchMove(kOffTheBuildings);  // 4
        EXPECT_FALSE(light->visible());
        touchMove(on);  // 2
        EXPECT_TRUE(light->visible());
        touchEnd(kOffTheBuildings);  // 64
        EXPECT_FALSE(light->visible());
        // A swap started by mistake would need this long to finish, so the page is compared only
        // after that time. The idle state then shows that none is still running.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
        EXPECT_EQ(GameLayer::shareScene()->getReplayerState(), GameLayerReplayerState_Idle);

        // The same button now gets a full tap, which shows that the page stayed put before because
        // of where the finger was lifted and not because the button was dead.
        ASSERT_TRUE(press(page, building.handler));  // 1, then 32
        EXPECT_FALSE(light->visible());
        advance(GameLayer::kSwapSeconds);
        ASSERT_NE(currentPage(), nullptr);
        EXPECT_EQ(currentPage()->kindName(), building.page);
        EXPECT_EQ(currentPage()->z(), building.z);
    }
}

TEST_F(HomePageTest, TheInheritanceBuildingAsksForTheGuideValueAsItOpens) {
    // The probe listens before the press, so a reply cannot arrive unheard.
    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(QueryActionManage::shareManager(), kGuideValueKey);
    ASSERT_TRUE(press(home(), "on_chuangcheng_click"));
    EXPECT_TRUE(heard->waitFor(1));
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage()->kindName(), "CardInheritLayer");
}

TEST_F(HomePageTest, TheEventsAndSettingsButtonsOpenOnAnyEventWithoutAHighlight) {
    struct Plain {
        // A pointer to the handler, so the test can call it directly with an event of its choice
        // and no button. A touch-down alone opens these pages, while the buildings wait for the
        // release.
        void (HomePageLayer::*handler)(lumen::Ref*, unsigned);
        const char* page;
        int z;
    };
    const Plain kPlain[] = {
        {&HomePageLayer::on_huodong_click, "BlessingLayer", 1},
        {&HomePageLayer::on_shezhi_click, "MailLayer", 3},  // the in-game root's own z
    };
    for (const Plain& plain : kPlain) {
        SCOPED_TRACE(plain.page);
        HomePageLayer* page = showNewHome();
        ASSERT_NE(page, nullptr);
        (page->*plain.handler)(nullptr, lumen::kTouchDown);
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), plain.page);
        EXPECT_EQ(currentPage()->z(), plain.z);
    }
}

TEST_F(HomePageTest, LockedBuildingsAreHiddenAndDeafUntilTheLevelOpensThem) {
    struct Row {
        int level;
        bool snatch, tower, arena;  // open
    };
    // The levels stand on both sides of each threshold: the arena opens between 9 and 10, the
    // snatch between 14 and 15, the tower between 19 and 20.
    const Row kRows[] = {
        {9, false, false, false}, {10, false, false, true}, {14, false, false, true},
        {15, true, false, true},  {19, true, false, true},  {20, true, true, true},
    };
    struct Lock {
        // Picks the column of Row that belongs to this lock, so row.*lock.open reads its expected
        // state at the row's level.
        bool Row::*open;
        const char* button;
        const char* handler;
        std::vector<const char*> art;
    };
    const Lock kLocks[] = {
        {&Row::snatch, "m_pIndiana", "on_duobao_click", {"m_pIndianaBg", "m_pIndianaLabel"}},
        {&Row::tower, "m_pBattlePassBtn", "on_chuangguang_click", {"m_pBattlePassBg", "m_pBattlePassLabel"}},
        {&Row::arena, "m_pRankBtn", "on_jinjichang_click", {"m_pRankBg", "m_pRankLabel", "m_pRankParticle"}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // The level is stored and then loaded into the client before the page is made, because a
        // page already open keeps the locks it was entered with.
        ASSERT_TRUE(seedRole({{role::kLevel, row.level}}));
        ASSERT_TRUE(loadPlayer());
        HomePageLayer* page = showNewHome();
        ASSERT_NE(page, nullptr);
        for (const Lock& lock : kLocks) {
            SCOPED_TRACE(lock.button);
            const bool open = row.*lock.open;
            auto* button = dynamic_cast<lumen::Button*>(findMember(page, lock.button));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->enabled(), open);
            for (const char* art : lock.art) EXPECT_EQ(findMember(page, art)->visible(), open) << art;
        }
        // A locked building takes no touch; an open one would open its page.
        for (const Lock& lock : kLocks) {
            // Only locked buildings are pressed. Pressing an open one would swap the page and
            // spoil the checks that follow for this level.
            if (row.*lock.open) continue;
            EXPECT_FALSE(press(page, lock.handler)) << lock.handler;
        }
        // Time for a swap to show itself, in case a locked building had started one after all.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
    }
}

TEST_F(HomePageTest, ALevelGainedWhileThePageShowsOpensTheBuildingOnTheNextEntry) {
    // One level short of the 15 that opens this building, so a single level gained makes the
    // difference.
    ASSERT_TRUE(seedRole({{role::kLevel, 14}}));
    ASSERT_TRUE(loadPlayer());
    HomePageLayer* page = showNewHome();
    ASSERT_NE(page, nullptr);
    auto* snatch = dynamic_cast<lumen::Button*>(findMember(page, "m_pIndiana"));
    ASSERT_NE(snatch, nullptr);
    ASSERT_FALSE(snatch->enabled());

    ASSERT_TRUE(seedRole({{role::kLevel, 15}}));
    ASSERT_TRUE(loadPlayer());  // the role record changes under the page
    // The page read the level when it was entered, so the button and its art both stay locked
    // although the role record already says 15.
    EXPECT_FALSE(snatch->enabled());
    EXPECT_FALSE(findMember(page, "m_pIndianaBg")->visible());

    // Entering again builds a new page, which reads the new level.
    HomePageLayer* next = showNewHome();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(dynamic_cast<lumen::Button*>(findMember(next, "m_pIndiana"))->enabled());
    EXPECT_TRUE(findMember(next, "m_pIndianaBg")->visible());
}

TEST_F(HomePageTest, EnteringAsksForTheCompletedTasksAndThenTheWorldBosses) {
    lumen::RefPtr<ReplyProbe> heard = probe();
    QueryActionManage* queries = QueryActionManage::shareManager();
    // Both keys are heard by one probe, so its list also keeps the order in which the two replies
    // came.
    heard->listen(queries, kCompletedTasksKey)->listen(queries, kWorldBossKey);
    ASSERT_NE(showNewHome(), nullptr);
    ASSERT_TRUE(heard->waitFor(2));
    // Waiting proves at least two replies. The exact count rules out a third so far and makes the
    // indexes below valid.
    ASSERT_EQ(heard->count(), 2u);
    EXPECT_EQ(heard->replies()[0].key, kCompletedTasksKey);
    EXPECT_EQ(heard->replies()[1].key, kWorldBossKey);
    EXPECT_EQ(heard->replies()[1].ret, 0);
}

TEST_F(HomePageTest, EnteringPressesAnOpenErrorAlert) {
    AlertOneButtonNode::alertMessage("", "oops", "")->show();
    // The alert need not be on the root as soon as show() returns, so frames run until it is
    // found. Otherwise the check at the end could pass with no alert ever shown.
    ASSERT_TRUE(runUntil([this] { return openAlert() != nullptr; }));
    showNewHome();
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(HomePageTest, EnteringLeavesTheLostConnectionAlertForThePlayer) {
    server().stop();
    // Other alerts use the same node type and tag. The one for a lost connection is told apart by
    // its delegate, which is the CLogicService.
    ASSERT_TRUE(pumpNetworkUntil([this] {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(openAlert());
        return alert != nullptr && dynamic_cast<CLogicService*>(alert->getDelegate()) != nullptr;
    }));
    // The reference keeps the node alive, so the comparison below cannot be fooled by a new alert
    // placed at the address of a freed one.
    lumen::RefPtr<lumen::Node> alert = openAlert();
    // The variant without the wait, since no reply can come from a stopped server.
    swapInNewHome();  // its requests find no server
    stepFrames(10);
    EXPECT_EQ(openAlert(), alert.get());
    EXPECT_EQ(host().exitRequests(), 0);
}

TEST_F(HomePageTest, TheEntryNodesSitInTheMiddleOfTheirHolders) {
    struct Entry {
        const char* holder;
        const char* node;
    };
    const Entry kEntries[] = {
        {"online_award_node", "OnlineAwardNode"},
        {"m_pWorldBossNode", "WorldBossNode"},
        {"m_pRoadToVictoryNode", "RoadToVictoryNode"},
        {"_continue_login_node", "LoginAwardNode"},
    };
    ASSERT_NE(home(), nullptr);
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.holder);
        lumen::Node* holder = findMember(home(), entry.holder);
        ASSERT_NE(holder, nullptr);
        // Exactly one child, so the index below is valid and an entry node added twice would be
        // noticed.
        ASSERT_EQ(holder->children().size(), 1u);
        lumen::Node* node = holder->children()[0];
        EXPECT_EQ(node->kindName(), entry.node);
        // The position is relative to the holder, so the middle is half its size: (40, 30) in a
        // holder of 80 x 60.
        EXPECT_EQ(node->position(), lumen::Point(holder->contentSize().width / 2, holder->contentSize().height / 2));
    }
}

TEST_F(HomePageTest, WaitingBossResultsPopUpOnceOnTheNextWorldBossInfo) {
    // The results arrive before the new page exists. They wait in the logic object, and the reply
    // to the page's entry request brings them up.
    resultsArrive();
    ASSERT_EQ(resultsWaiting(), 1u);
    ASSERT_NE(showNewHome(), nullptr);  // its entry asks for the world bosses
    std::vector<WorldBossReward*> shown = rewardsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->z(), HomePageLayer::kWorldBossRewardZ);
    ASSERT_NE(shown[0]->get_world_boss_obj(), nullptr);
    EXPECT_EQ(shown[0]->get_world_boss_obj()->get_id(), kFirstBoss);
    // Showing the reward empties the waiting list, and that is what keeps the next reply from
    // showing it again.
    EXPECT_EQ(resultsWaiting(), 0u);

    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(QueryActionManage::shareManager(), kWorldBossKey);
    // A second world-boss reply with no results waiting. The count stays at 1, the popup already
    // open.
    WorldBossLogic::share()->action_world_boss();
    ASSERT_TRUE(heard->waitFor(1));
    EXPECT_EQ(rewardsShown().size(), 1u);

    ASSERT_TRUE(press(shown[0], "on_done_click"));
    EXPECT_TRUE(rewardsShown().empty());
}

TEST_F(HomePageTest, OnlyABossRecordWithResultsWaitingPopsTheRewardUp) {
    struct Case {
        const char* what;
        lumen::Ref* info;
        bool results;
        // How many rewards the post should bring up. Only a list holding a boss, together with
        // waiting results, gives one.
        size_t popups;
    };
    const Case kCases[] = {
        {"a boss with results", arrayOf({boss(2)}), true, 1},
        {"a boss without results", arrayOf({boss(2)}), false, 0},
        {"an empty list", arrayOf({}), true, 0},
        {"a list of no boss", arrayOf({lumen::Integer::create(2)}), true, 0},
        {"no list", nullptr, true, 0},
    };
    HomePageLayer* page = home();
    ASSERT_NE(page, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The kept boss has id 1 and the posted one id 2, so finding 2 on the reward proves that
        // it came from this post. It also means that a kept boss alone must not bring up a reward.
        page->set_world_boss_obj(boss(kFirstBoss));  // a boss kept from before
        // Cases that show no reward can leave their results waiting. A new list stops them from
        // leaking into the next case, and it has to be set before resultsArrive() adds to it.
        WorldBossLogic::share()->set_world_boss_reuslt_list(lumen::Array::create());
        if (c.results) resultsArrive();
        // Posted directly, without the server, so that info can take shapes such as a null or a
        // list of something other than bosses. The rewards are counted straight after, with no
        // frame run in between.
        lumen::Engine::current()->notifications().post(WORLD_BOSS_INFO_CALLBACK, c.info);
        std::vector<WorldBossReward*> shown = rewardsShown();
        EXPECT_EQ(shown.size(), c.popups);
        for (WorldBossReward* reward : shown) {
            EXPECT_EQ(reward->get_world_boss_obj()->get_id(), 2);
            // Taken off the scene so that the next case counts from zero.
            reward->detach(true);
        }
    }
}
