// The road-to-victory logic over loopback against the test server with
// scripted replies: the run's state, reset and award relayed to the page
// (the award's drops merged by object type), the battle launch opened by the
// battle logic, the errors, a handler handed no result, and the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/ItemConfig.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "Logic/IndianaLogic.h"
#include "Logic/RoadToVictoryLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/road_to_victory_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

using Request = LogicRequest<RoadToVictoryLogic>;

// clang-format off
const Request kInfo{kQuery, 55, KIND_KEY(ACTION_QUERY_ROAD_TO_VICTORY),
    [](RoadToVictoryLogic* l) { l->query_road_to_victor(); }, "{}"};
// The fields are the frame type, the kind number, the reply key, the call that sends the request,
// and the params the server should receive. Kind numbers are counted per frame type, so the frame
// has to match too.
const Request kReset{kAction, 52, KIND_KEY(ACTION_ROAD_TO_VICTORY_RESET),
    [](RoadToVictoryLogic* l) { l->action_reset(); }, "{}"};
const Request kAward{kAction, 53, KIND_KEY(ACTION_ROAD_TO_VICTORY_AWARD),
    [](RoadToVictoryLogic* l) { l->action_award(); }, "{}"};
// Sent by this logic object, but its reply is handled by the battle logic, which is why the battle
// notification is among the recorded names.
const Request kLaunch{kAction, 100, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
    [](RoadToVictoryLogic* l) { l->action_battle_start(); },
    R"({"battle_type": 6, "battle_target": 0, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})"};
// clang-format on

const std::vector<std::string> kNotifications = {road_to_victory_info, road_to_victory_reset, road_to_victory_award,
                                                 INDIANALOGIC_BATTLE_INFO_NOTIFICATION};

}  // namespace

class RoadToVictoryLogicTest : public LogicTest<RoadToVictoryLogic> {
protected:
    // The base fixture has to be up first, as the recorder and the script both build on it. Query
    // 16 gets its answer here for every test, although the tests below do not send it themselves.
    void SetUp() override {
        LogicTest::SetUp();
        record(kNotifications);
        script(kQuery, 16, json(kBattleInfo));
    }
    // The battle is left while the fixture still stands; the base class takes down the rest
    // afterwards.
    void TearDown() override {
        leaveBattle();
        LogicTest::TearDown();
    }
    // Expects exactly one recorded post, with this name, and gives its object. Null means either a
    // post without an object or no post at all; in the second case the name check has already
    // failed. The recorder holds the object, so use the pointer before clearing it.
    lumen::Ref* onlyPayload(const char* name) {
        EXPECT_EQ(recorder_->names(), (std::vector<std::string>{name}));
        return recorder_->posts().empty() ? nullptr : recorder_->posts()[0].object.get();
    }
};

TEST_F(RoadToVictoryLogicTest, TheStateAndTheResetAreRelayedToThePage) {
    // Member "4" is read back as the top level and "6" as the role name. Member "9" is a bare
    // number here and still has to come out as a list with one entry.
    script(kQuery, 55, json(R"({"ret": 0, "road_to_victory": {"0": 5, "4": 12, "6": "Bo", "9": 101}})"));
    expectSent(send(kInfo), kInfo);
    auto* state = dynamic_cast<road_to_victory_pObject*>(onlyPayload(road_to_victory_info));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->get_top_level(), 12);
    EXPECT_EQ(state->get_target_role_name(), "Bo");
    EXPECT_EQ(state->get_all_card_type(), (std::vector<int>{101}));

    // onlyPayload expects a single post, so the one for the state has to go before the reset is
    // sent.
    recorder_->clear();
    expectSent(send(kReset), kReset);
    // The reset is announced without an object; the page learns only that it happened.
    EXPECT_EQ(onlyPayload(road_to_victory_reset), nullptr);
}

TEST_F(RoadToVictoryLogicTest, TheAwardsDropsAreMergedByObjectType) {
    // Drops 3 and 19 are both one piece of object type 31; 4 is object type
    // 401. A real number, a text and an id without a row are skipped.
    script(kAction, 53, json(R"({"ret": 0, "drops": [3, 19, 4, 2.5, "7", 99999]})"));
    expectSent(send(kAward), kAward);
    auto* drops = dynamic_cast<lumen::Array*>(onlyPayload(road_to_victory_award));
    ASSERT_NE(drops, nullptr);
    // Compared as a sequence, so the order counts too: drop 3 opens type 31 with count 1, drop 19
    // raises it to 2, and drop 4 opens type 401 behind it.
    std::vector<std::pair<int, int>> entries;  // (object type, count)
    for (lumen::Ref* item : *drops) {
        auto* drop = static_cast<drop_objectObject*>(item);
        entries.emplace_back(drop->getdrop_object_object_type(), drop->getdrop_object_object_count());
    }
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{31, 2}, {401, 1}}));
    // The table's own row keeps its count.
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_id(3)->getdrop_object_object_count(), 1);
}

TEST_F(RoadToVictoryLogicTest, TheBattleLaunchIsOpenedByTheBattleLogic) {
    // The battle page opens inside the game layer, so that layer has to be on screen before the
    // launch is sent.
    GameLayer* game = showGame();
    script(kAction, 100, json(R"({"ret": 0, "battle_id": 91})"));
    expectSent(send(kLaunch), kLaunch);
    // All four names are recorded, so this also shows that the road-to-victory logic adds no post
    // of its own.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{INDIANALOGIC_BATTLE_INFO_NOTIFICATION}));
    // Runs the change of layers to its end before the current layer is read.
    advance(GameLayer::kSwapSeconds);
    auto* page = dynamic_cast<BattlefieldSceneLayer*>(game->getCurrLayer());
    ASSERT_NE(page, nullptr);
    // The id comes from the launch reply and has to reach the page unchanged.
    EXPECT_EQ(page->get_battle_id(), 91);
    EXPECT_EQ(page->z(), IndianaLogic::kBattleZ);
}

TEST_F(RoadToVictoryLogicTest, AFailedReplyShowsTheAlertAndPostsNothing) {
    const std::string text = errorText();
    const Request* requests[] = {&kInfo, &kReset, &kAward};
    size_t shown = 0;
    for (const Request* request : requests) {
        SCOPED_TRACE(request->key);
        // The error comes together with a drop that would otherwise be valid, so the award handler
        // must look at the return code before it uses the list.
        script(request->frame, request->kind, json(R"({"ret": 100002, "drops": [3]})"));
        ASSERT_TRUE(send(*request).has_value());
        // Nothing closes the alerts between the rounds, so the expected number grows from 1 to 3.
        EXPECT_EQ(alertTexts().size(), ++shown);
        EXPECT_EQ(alertTexts().back(), text);
    }
    EXPECT_TRUE(recorder_->posts().empty());
}

TEST_F(RoadToVictoryLogicTest, AHandlerHandedNoResultLogsItAndPostsNothing) {
    using Handler = void (RoadToVictoryLogic::*)(lumen::Ref*, lumen::Ref*);
    // Called directly through member pointers, since a reply from the server would come with a
    // result object.
    const Handler handlers[] = {&RoadToVictoryLogic::process_road_to_victor,
                                &RoadToVictoryLogic::action_road_to_victor_reset,
                                &RoadToVictoryLogic::action_road_to_victor_award};
    RoadToVictoryLogic* logic = logic_;
    for (Handler handler : handlers) {
        // Cleared for each handler, or the line logged by the one before would satisfy the check.
        log_.clear();
        (logic->*handler)(ActionManage::shareManager(), nullptr);
        // Matched letter for letter, so the spelling has to stay the same here and in the three
        // handlers.
        EXPECT_TRUE(log_.contains("world_boss reuslt == NULL"));
    }
    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(RoadToVictoryLogicTest, AReleasedObjectHearsNoReplies) {
    EXPECT_EQ(RoadToVictoryLogic::share(), logic_);
    auto reply = [] { return BaseReusltData::create(R"({"data": {"ret": 0}})"); };
    RoadToVictoryLogic::clear();
    // The reply is handed straight to the manager, without the server, under a key that a
    // registered object would answer with a post.
    ActionManage::shareManager()->wakeUpTargetSinvocation(kReset.key, reply());
    EXPECT_TRUE(recorder_->posts().empty());
    // Called for its effect alone: a new instance is made and registers its handlers.
    RoadToVictoryLogic::share();
    ActionManage::shareManager()->wakeUpTargetSinvocation(kReset.key, reply());
    // A single post: the new instance answers once and the released one stays silent.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{road_to_victory_reset}));
}
