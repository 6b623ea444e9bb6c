// The world-boss logic over loopback against the test server with scripted
// replies: the request of each sender and the notification each reply
// posts with its payload, the errors (the attack's silent), a handler handed
// no result, the tables and the award ids of the award push, and the
// object's release.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GameData/boss_battle_awardObject.h"
#include "Logic/WorldBossLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/world_boss_object.h"
#include "PoCpp/world_boss_rank_object.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

using Request = LogicRequest<WorldBossLogic>;

// clang-format off
const Request kBosses{kQuery, 47, KIND_KEY(ACTION_QUERY_WORLD_BOSS),
    [](WorldBossLogic* l) { l->action_world_boss(); }, "{}"};
// The sender is called with 3, and the last member is what the request must then carry. The three
// requests that follow use the same boss id, so only their kinds and keys differ.
const Request kRank{kQuery, 48, KIND_KEY(ACTION_QUERY_WORLD_BOSS_RANK),
    [](WorldBossLogic* l) { l->action_world_boss_rank(3); }, R"({"id": 3})"};
const Request kOwnRank{kQuery, 49, KIND_KEY(ACTION_QUERY_WORLD_BOSS_ROLE_RANK),
    [](WorldBossLogic* l) { l->action_world_boss_role_rank(3); }, R"({"id": 3})"};
const Request kPlayers{kQuery, 53, KIND_KEY(ACTION_QUERY_WORLD_BOSS_ROLE_COUNT),
    [](WorldBossLogic* l) { l->action_world_boss_role_count(3); }, R"({"id": 3})"};
const Request kReward{kQuery, 54, KIND_KEY(ACTION_QUERY_WORLD_BOSS_REWARD),
    [](WorldBossLogic* l) { l->action_world_boss_reward(3); }, R"({"id": 3})"};
// Asks for the role's whole buff list without naming a boss; the logic picks the cooldown out of
// the reply.
const Request kBuffs{kQuery, 33, KIND_KEY(QUERY_ROLE_BUFF_LIST),
    [](WorldBossLogic* l) { l->action_world_boss_buff(); }, "{}"};
const Request kResetCooldown{kAction, 50, KIND_KEY(ACTION_WORLD_BOSS_RESET_CD),
    [](WorldBossLogic* l) { l->reset_by_diamond(); }, "{}"};
// Shares kind 56 and its key with kAttack below. The targets 9 and 8 differ, so the sent
// parameters show which of the two senders was at work.
const Request kAutoFight{kAction, 56, KIND_KEY(ACTION_WORLD_BOSS_AUTO_FIGHT),
    [](WorldBossLogic* l) { l->action_world_boss_auto_fight(9); }, R"({"battle_target": 9})"};
const Request kAttack{kAction, 56, KIND_KEY(ACTION_WORLD_BOSS_AUTO_FIGHT),
    [](WorldBossLogic* l) { l->attack_world_boss(8); }, R"({"battle_target": 8})"};
// clang-format on

// A payload as text: "null", a boxed integer, the ids of a list's records
// ("[11,12]"), or a dictionary's keys and integers in key order.
std::string describe(lumen::Ref* payload) {
    // Comes first because the casts that follow are only meant for an object that exists.
    if (payload == nullptr) return "null";
    if (auto* number = lumen::as<lumen::Integer>(payload)) return std::to_string(number->value());
    if (auto* list = lumen::as<lumen::Array>(payload)) {
        std::string out = "[";
        for (lumen::Ref* item : *list) {
            // The text starts with the bracket, so a length above 1 means that an element is
            // already there and a comma is due.
            if (out.size() > 1) out += ",";
            // Tries the record types in turn. Award rows get a "row" prefix, so a list of rows
            // cannot pass for a list of records with equal ids, and an unexpected element shows as
            // "?" instead of vanishing.
            if (auto* boss = dynamic_cast<world_boss_object*>(item))
                out += std::to_string(boss->get_id());
            else if (auto* rank = dynamic_cast<world_boss_rank_object*>(item))
                out += std::to_string(rank->get_id());
            else if (auto* row = dynamic_cast<boss_battle_awardObject*>(item))
                out += "row" + std::to_string(row->getboss_battle_award_id());
            else
                out += "?";
        }
        return out + "]";
    }
    if (auto* values = lumen::as<lumen::Dictionary>(payload)) {
        std::vector<std::string> keys = values->keys();
        // Sorted, so that the text does not depend on the order in which the dictionary gives its
        // keys.
        std::sort(keys.begin(), keys.end());
        std::string out = "{";
        for (const std::string& key : keys) {
            if (out.size() > 1) out += ",";
            // A key whose value is no integer is still listed, as "?", so a wrong type shows up in
            // the comparison.
            auto* number = values->get<lumen::Integer>(key);
            out += key + "=" + (number != nullptr ? std::to_string(number->value()) : "?");
        }
        return out + "}";
    }
    // The own rank is posted as a single record, not as a list, and so reads "rank23" rather than
    // "[23]".
    if (auto* record = dynamic_cast<world_boss_rank_object*>(payload)) return "rank" + std::to_string(record->get_id());
    return "?";
}

// Holds every notification that the reply table expects, so an empty recorder means that none of
// these was posted.
const std::vector<std::string> kNotifications = {WORLD_BOSS_INFO_CALLBACK,        WORLD_BOSS_RANK_CALLBACK,
                                                 WORLD_BOSS_ROLE_RANK_CALLBACK,   WORLD_BOSS_ROLE_COUNT_CALLBACK,
                                                 WORLD_BOSS_ROLE_REWARD_CALLBACK, WORLD_BOSS_CD_CALLBACK,
                                                 WORLD_BOSS_RESET_CD_CALLBACK,    WORLD_BOSS_AUTO_FIGHT_CALLBACK};

}  // namespace

class WorldBossLogicTest : public LogicTest<WorldBossLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        record(kNotifications);
    }
};

// The cooldown is end minus start of the last buff with "2": 3: in the long list 1600 - 1000 =
// 600, not the earlier 400 - 100 = 300. Buffs without a cooldown give 0, while a reply without a
// list gives null. An attack's time follows the same subtraction, 130 - 100 = 30, and is left out
// when its buff list is empty.
TEST_F(WorldBossLogicTest, EachReplyIsPostedWithItsPayload) {
    struct Case {
        const char* what;
        // Refers to the constants above, which live as long as the program, so several cases can
        // share one request.
        const Request& request;
        const char* data;
        const char* notification;
        const char* payload;  // describe()
    } cases[] = {
        {"bosses; an element that is no object is skipped", kBosses,
         R"({"ret": 0, "list": [{"game_boss_battle": {"0": 11, "6": 500}}, 5, {"game_boss_battle": {"0": 12}}]})",
         WORLD_BOSS_INFO_CALLBACK, "[11,12]"},
        {"the top ten, read from the whole data", kRank,
         R"({"ret": 0, "top_10_list": [{"game_boss_battle_member": {"0": 21, "7": 1}},
                                       {"game_boss_battle_member": {"0": 22, "7": 2}}], "uid": 4})",
         WORLD_BOSS_RANK_CALLBACK, "[21,22]"},
        {"the own rank", kOwnRank, R"({"ret": 0, "game_boss_battle_member": {"0": 23, "7": 5}})",
         WORLD_BOSS_ROLE_RANK_CALLBACK, "rank23"},
        {"no own rank", kOwnRank, R"({"ret": 0})", WORLD_BOSS_ROLE_RANK_CALLBACK, "null"},
        {"the players present", kPlayers, R"({"ret": 0, "member_count": 42})", WORLD_BOSS_ROLE_COUNT_CALLBACK, "42"},
        {"award ids 5, 99, 5: 99 has no row", kReward, R"({"ret": 0, "boss_battle_award": {"awd_lst": [5, 99, 5]}})",
         WORLD_BOSS_ROLE_REWARD_CALLBACK, "[row5,row5]"},
        {"no award ids", kReward, R"({"ret": 0})", WORLD_BOSS_ROLE_REWARD_CALLBACK, "[]"},
        {"the last cooldown buff's length", kBuffs,
         R"({"ret": 0, "list": [{"game_role_buff": {"0": 1, "2": 3, "3": 100, "4": 400}},
                                {"game_role_buff": {"0": 2, "2": 1, "3": 0, "4": 50}},
                                {"game_role_buff": {"0": 3, "2": 3, "3": 1000, "4": 1600}}]})",
         WORLD_BOSS_CD_CALLBACK, "600"},
        {"buffs without a cooldown", kBuffs, R"({"ret": 0, "list": [{"game_role_buff": {"0": 2, "2": 1, "4": 50}}]})",
         WORLD_BOSS_CD_CALLBACK, "0"},
        {"no buffs", kBuffs, R"({"ret": 0})", WORLD_BOSS_CD_CALLBACK, "null"},
        {"the cooldown reset", kResetCooldown, R"({"ret": 0})", WORLD_BOSS_RESET_CD_CALLBACK, "null"},
        // Drops 1 and 6 are gold (200, then 400: the later one counts), 8 is
        // stone (10), 3 neither; "x" and the unknown id are skipped.
        {"an attack", kAutoFight,
         R"({"ret": 0, "damage": 1200, "b_l_l": 8800, "my_rank": 4, "my_total_damage": 5000,
             "drops": [1, 8, 6, 3, "x", 99999],
             "list_role_buff": [{"game_role_buff": {"0": 1, "2": 3, "3": 100, "4": 130}}]})",
         WORLD_BOSS_AUTO_FIGHT_CALLBACK,
         "{damage=1200,gold=400,hp=8800,new_time=30,rank=4,stone=10,time=30,totle_damage=5000}"},
        {"an attack whose new buff is no cooldown", kAttack,
         R"({"ret": 0, "damage": 10, "list_role_buff": [{"game_role_buff": {"2": 1, "3": 5, "4": 9}}]})",
         WORLD_BOSS_AUTO_FIGHT_CALLBACK, "{damage=10,new_time=0,time=0}"},
        {"an attack reply holding only some members", kAutoFight,
         R"({"ret": 0, "my_rank": 2, "drops": [8], "list_role_buff": []})", WORLD_BOSS_AUTO_FIGHT_CALLBACK,
         "{rank=2,stone=10}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply must be in place before send() below, and the recorder is cleared so that only
        // this case's posts are counted.
        script(c.request.frame, c.request.kind, json(c.data));
        recorder_->clear();
        expectSent(send(c.request), c.request);
        // Fatal on purpose: the next line reads the first post, which exists only if exactly this
        // one name was recorded.
        ASSERT_EQ(recorder_->names(), (std::vector<std::string>{c.notification}));
        EXPECT_EQ(describe(recorder_->posts()[0].object.get()), c.payload);
    }
}

// Seven requests must each raise an alert and the attack none. A caller waiting for the attack's
// notification hears nothing after a failure, neither by alert nor by post.
TEST_F(WorldBossLogicTest, AFailedReplyShowsTheAlertExceptAFailedAttackWhichTellsNothing) {
    const std::string text = errorText();
    // Lists the requests that do show an alert. The attack is left out and handled after the loop.
    const Request* shown[] = {&kBosses, &kRank, &kOwnRank, &kPlayers, &kReward, &kBuffs, &kResetCooldown};
    for (const Request* request : shown) {
        SCOPED_TRACE(request->key);
        // The data includes a member that the player count would read on success, so a handler
        // that ignored "ret" would post it and fail the last check.
        script(request->frame, request->kind, json(R"({"ret": 100002, "member_count": 3})"));
        expectSent(send(*request), *request);
        // Must hold before back() is called on the texts.
        ASSERT_FALSE(alertTexts().empty());
        EXPECT_EQ(alertTexts().back(), text);
    }
    const size_t alerts = alertTexts().size();
    // Exactly one alert for each of the seven, so none was silent and none shown twice.
    EXPECT_EQ(alerts, std::size(shown));
    script(kAction, 56, json(R"({"ret": 100002, "damage": 5})"));
    expectSent(send(kAutoFight), kAutoFight);
    // Still seven: the failed attack added nothing.
    EXPECT_EQ(alertTexts().size(), alerts);
    // The recorder is not cleared anywhere in this test, so this covers all eight failed replies
    // at once.
    EXPECT_TRUE(recorder_->posts().empty());
}

// Calls the handlers directly with a null result, a path on which each of them must return after
// its log line, before it reads any reply data.
TEST_F(WorldBossLogicTest, AHandlerHandedNoResultLogsItAndPostsNothing) {
    using Handler = void (WorldBossLogic::*)(lumen::Ref*, lumen::Ref*);
    struct Case {
        Handler handler;
        // The text is matched as the logic writes it, spelling included, and the attack's handler
        // has its own wording.
        const char* line;
    } cases[] = {
        {&WorldBossLogic::process_action_world_boss, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_rank, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_role_rank, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_role_count, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_reward, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_buff, "world_boss reuslt == NULL"},
        {&WorldBossLogic::process_action_world_boss_reset_CD, "world_boss reuslt == NULL"},
        {&WorldBossLogic::world_boss_auto_fight_callback, "world_boss_auto_reuslt == NULL"},
    };
    // Seven handlers log the same line, so the log is emptied for each; otherwise the first one's
    // line would satisfy the checks of the rest.
    for (const Case& c : cases) {
        log_.clear();
        (logic_->*c.handler)(ActionManage::shareManager(), nullptr);
        EXPECT_TRUE(log_.contains(c.line));
    }
    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(alertTexts().empty());
}

// Checks what the logic holds without any reply: the life and award tables, and the list of award
// ids that a notification fills.
TEST_F(WorldBossLogicTest, TheTablesAreKeptAndTheAwardPushLeavesItsIds) {
    // The packaged "boss_battle.json" has bosses 1 and 2.
    struct Life {
        int boss;
        int life;
    } lives[] = {{1, 10000000}, {2, 30000000}, {99, 1}};
    // A boss without a row has 1 life, not 0, so a caller cannot tell an unknown boss by testing
    // for zero.
    for (const Life& l : lives) EXPECT_EQ(logic_->getBossHP(l.boss), l.life) << l.boss;
    ASSERT_NE(logic_->get_world_boss_award_config(), nullptr);
    EXPECT_EQ(logic_->get_world_boss_award_config()->count(), 14u);
    // The list exists from the start and is empty, so it can be read before any push has come.
    ASSERT_NE(logic_->get_world_boss_reuslt_list(), nullptr);
    EXPECT_TRUE(logic_->get_world_boss_reuslt_list()->empty());

    lumen::Array* ids = lumen::Array::create();
    ids->append(lumen::Integer::create(5));
    // The push arrives as a notification inside the program, not as a reply, so no script or
    // waiting is needed.
    engine().notifications().post(world_boss_result_callback, ids);
    // Pointers are compared: the logic keeps the posted array itself and not a copy, so later
    // changes to that array would show in the logic too.
    EXPECT_EQ(logic_->get_world_boss_reuslt_list(), ids);
    // Anything but an array leaves the ids as they were.
    engine().notifications().post(world_boss_result_callback, lumen::Integer::create(6));
    engine().notifications().post(world_boss_result_callback, nullptr);
    EXPECT_EQ(logic_->get_world_boss_reuslt_list(), ids);
}

// The logic listens in two places, for replies through ActionManage and for the push through the
// notifications. clear() has to end both, since the object may live on in other hands.
TEST_F(WorldBossLogicTest, AReleasedObjectHearsNeitherRepliesNorTheAwardPush) {
    EXPECT_EQ(WorldBossLogic::share(), logic_);
    // Kept alive by a plain reference, as an engine container would.
    lumen::RefPtr<lumen::Ref> held = logic_;
    // Only its address is compared later, so it serves as a mark of the state before clear().
    lumen::Array* before = logic_->get_world_boss_reuslt_list();
    WorldBossLogic::clear();

    // An array is a payload that a listening instance would have stored, so an unchanged list
    // shows that the object no longer listens.
    engine().notifications().post(world_boss_result_callback, lumen::Array::create());
    EXPECT_EQ(static_cast<WorldBossLogic*>(held.get())->get_world_boss_reuslt_list(), before);
    // A cooldown reset needs no reply data to post its notification, so an empty recorder here
    // means that no handler was left under this key.
    ActionManage::shareManager()->wakeUpTargetSinvocation(kResetCooldown.key,
                                                          BaseReusltData::create(R"({"data": {"ret": 0}})"));
    EXPECT_TRUE(recorder_->posts().empty());

    WorldBossLogic* fresh = WorldBossLogic::share();
    // The held reference keeps the old address in use, so a different pointer really means a new
    // object.
    EXPECT_NE(static_cast<lumen::Ref*>(fresh), held.get());
    ActionManage::shareManager()->wakeUpTargetSinvocation(kResetCooldown.key,
                                                          BaseReusltData::create(R"({"data": {"ret": 0}})"));
    // The same reply as before now gives exactly one post: the new instance has registered itself,
    // and the old one stays silent.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{WORLD_BOSS_RESET_CD_CALLBACK}));
}
