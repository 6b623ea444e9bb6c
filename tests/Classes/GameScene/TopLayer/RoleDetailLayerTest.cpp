/*
 * Opens the role popup from the top bar under a controlled clock and checks what its labels show,
 * when they change and which touches close it. A timed test first fixes the opening second with
 * toNextSecond, then scripts the detail and buff replies, then opens the popup and runs to a tick.
 * The scripted times are worked out from openedAt_, so scripting before toNextSecond would date
 * them from the wrong second. The expected texts follow from one point of stamina or activity
 * every 600 seconds. Popups are held by counted pointers, so their parent can still be read after
 * they close.
 */
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/GiftCodeInputNode.h"
#include "GameScene/TopLayer/RoleDetailLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "MainScene.h"
#include "Protocol/QueryActionManage.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "support/HubBarsTest.h"

namespace {

namespace role_key = gameserver::keys::role;
namespace detail_key = gameserver::keys::detail;
constexpr int kDetailQuery = gameserver::kinds::query("role_detail");
constexpr int kBuffQuery = gameserver::kinds::query("role_buff_list");
// The buff record's type and end time.
constexpr const char* kBuffType = "2";
constexpr const char* kBuffEnd = "4";

// A buff as (type, its end in seconds after the time read).
using Buff = std::pair<int, int>;
using Lines = std::map<std::string, std::string>;

}  // namespace

// The popup opened from the top bar at a whole second, with its two
// replies scripted relative to the tick that the test reads.
class RoleDetailLayerTest : public HubBarsTest {
protected:
    // The tick read: this many seconds after the popup opened.
    static constexpr int kReadTick = 30;

    // The Unix time of the read tick.
    int64_t readAt() const { return openedAt_ + kReadTick; }

    // Both ages count back from the read tick, not from the opening. With staminaCheckedAgo at 599
    // the check is 569 s old when the popup opens and 599 s old at tick 30. The check times are
    // filled in even when ret is an error, so a refused reply still carries figures that the popup
    // must not show.
    void scriptDetail(int ret, int staminaCheckedAgo, int activityCheckedAgo) {
        Json::Value answer;
        answer["ret"] = ret;
        answer[gameserver::keys::member::kDetail][detail_key::kLastCheckStamina] =
            static_cast<Json::Int64>(readAt() - staminaCheckedAgo);
        answer[gameserver::keys::member::kDetail][detail_key::kLastCheckActivity] =
            static_cast<Json::Int64>(readAt() - activityCheckedAgo);
        script(gameserver::kQuery, kDetailQuery, answer);
    }
    void scriptBuffs(const std::vector<Buff>& buffs) {
        Json::Value answer;
        answer["ret"] = 0;
        // Set as an array up front, so that no buffs gives an empty list in the reply instead of a
        // reply without the member. Records are appended in the order given, which the case with
        // two truces depends on.
        answer["list"] = Json::Value(Json::arrayValue);
        for (const auto& [type, endsIn] : buffs) {
            Json::Value element;
            element[gameserver::keys::member::kBuff][kBuffType] = type;
            element[gameserver::keys::member::kBuff][kBuffEnd] = static_cast<Json::Int64>(readAt() + endsIn);
            answer["list"].append(element);
        }
        script(gameserver::kQuery, kBuffQuery, answer);
    }
    // The next whole second, at which the popup is opened.
    void toNextSecond() {
        // Adding one keeps the clock moving forward even when it already stands on a whole second,
        // and drops any fraction left by an earlier case.
        openedAt_ = clock().wallTime().seconds + 1;
        setNow(openedAt_);
    }
    // Presses the top bar's info button at openedAt_ and runs until both
    // replies have been handled.
    RoleDetailLayer* open() {
        // The probe listens before the button is pressed, so a reply that comes at once is still
        // counted. It waits for two replies, one of each kind.
        lumen::RefPtr<ReplyProbe> ear = probe();
        ear->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_DETAIL))
            ->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_BUFF_LIST));
        // The scripted times hold only if the popup opens at exactly this second.
        EXPECT_EQ(clock().wallTime().seconds, openedAt_);
        EXPECT_TRUE(press(topBar(), "on_info_click"));
        EXPECT_TRUE(ear->waitFor(2).has_value()) << "the popup's queries were not answered";
        // No popup and more than one both give null, so callers must assert the pointer before
        // they use it.
        auto popups = onGameLayer<RoleDetailLayer>();
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    // Runs to the popup's tick `seconds` after it opened.
    void toTick(int seconds) {
        // Takes the microseconds into account, because waiting for the replies can leave the clock
        // between two seconds. Only the rest of the way is advanced. Time can't run back: if the
        // replies took longer than the tick, the assertion fails and leaves this helper, though
        // not the test that called it.
        const double now = clock().wallTime().seconds + clock().wallTime().micros / 1e6;
        ASSERT_LE(now, openedAt_ + seconds) << "the replies came after the tick";
        advance(static_cast<double>(openedAt_ + seconds) - now);
    }
    // Reads only the labels named in expected, so a case can list just the ones it is about;
    // labels it leaves out are not checked.
    static Lines linesOf(lumen::Node* popup, const Lines& expected) {
        Lines shown;
        for (const auto& [member, text] : expected) shown[member] = HubBarsTest::text(popup, member);
        return shown;
    }

    int64_t openedAt_ = 0;
};

TEST_F(RoleDetailLayerTest, TheCountDownsAtATick) {
    struct Case {
        const char* name;
        // Values that replace those of the usual role. Left empty, stamina is 10 of 30 and
        // activity 5 of 20.
        Values role;
        int ret;
        int staminaCheckedAgo;
        int activityCheckedAgo;
        std::vector<Buff> buffs;
        Lines shown;
    };
    // In the first case stamina lacks 20 points: the next comes in 600 - 100 = 500 s (08:20) and
    // the last in 20 * 600 - 100 = 11900 s (03:18:20). In an older check whole periods drop out of
    // the next point: 3100 s leaves 100 s of the current period, so again 500 s remain. After
    // 100000 s the current period is 400 s old and 200 s remain, while the time to full has run
    // out and stops at 00:00. Times to full under an hour drop the hours, as 1100 s gives 18:20.
    const Case cases[] = {
        {"stamina 10 of 30 checked 100 s ago, activity 5 of 20 checked 50 s ago, no buffs",
         {},
         0,
         100,
         50,
         {},
         {{"hp_next_time_ttf", "08:20"},
          {"hp_next_all_time_ttf", "03:18:20"},
          {"energy_next_time_ttf", "09:10"},
          {"energy_next_all_time_ttf", "02:29:10"},
          {"truce_ttf", "00:00:00"},
          {"protected_ttf", "00:00:00"}}},
        {"both at their maximum",
         {{role_key::kStamina, 30}, {role_key::kActivity, 25}},
         0,
         100,
         100,
         {},
         {{"hp_next_time_ttf", "00:00"},
          {"hp_next_all_time_ttf", "00:00"},
          {"energy_next_time_ttf", "00:00"},
          {"energy_next_all_time_ttf", "00:00"}}},
        {"a check 3100 s old, and full within the hour",
         {{role_key::kActivity, 18}},
         0,
         3100,
         100,
         {},
         {{"hp_next_time_ttf", "08:20"},
          {"hp_next_all_time_ttf", "02:28:20"},
          {"energy_next_time_ttf", "08:20"},
          {"energy_next_all_time_ttf", "18:20"}}},
        {"a check a day old: the next point is the first still ahead",
         {},
         0,
         100000,
         100,
         {},
         {{"hp_next_time_ttf", "03:20"}, {"hp_next_all_time_ttf", "00:00"}}},
        {"a refused detail reply",
         {},
         kErrorCode,
         100,
         100,
         {},
         {{"hp_next_all_time_ttf", "00:00"}, {"energy_next_all_time_ttf", "00:00"}}},
        {"buff types 1, 2 and 3",
         {},
         0,
         100,
         100,
         {{1, 3661}, {2, 59}, {3, 7200}},
         {{"truce_ttf", "01:01:01"}, {"protected_ttf", "00:00:59"}}},
        {"two truces: the later record wins, and a protection that ended",
         {},
         0,
         100,
         100,
         {{1, 200}, {2, -50}, {1, 100}},
         {{"truce_ttf", "00:01:40"}, {"protected_ttf", "00:00:00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRole(role(c.role));
        // A new opening second for each case, taken before the two scripts that count from it.
        toNextSecond();
        scriptDetail(c.ret, c.staminaCheckedAgo, c.activityCheckedAgo);
        scriptBuffs(c.buffs);
        lumen::RefPtr<RoleDetailLayer> popup = open();
        ASSERT_TRUE(popup);
        toTick(kReadTick);
        EXPECT_EQ(linesOf(popup.get(), c.shown), c.shown);
        // A refused reply brings exactly one alert. It has to be closed here, since the check
        // below expects no alert in any case, and the popup must still take its back button
        // afterwards.
        if (c.ret != 0) {
            // The role logic tells the player; the popup carries on.
            EXPECT_EQ(alertTexts(), std::vector<std::string>{errorText()});
            ASSERT_TRUE(press(root()->childByTag(kOpenAlertTag), "on_one_button_click"));
            advance(1);
        }
        EXPECT_TRUE(alertTexts().empty());
        ASSERT_TRUE(press(popup.get(), "on_back_click"));
        ASSERT_TRUE(settle());
    }
}

// Follows the label over the second in which a point falls due. The check is 599, 600, 601 and 602
// s old at the four ticks. At exactly 600 the label reads 00:00, not 10:00, and the new period
// shows from the next tick on as 09:59. The time to full doesn't restart; it goes on falling by
// one each second.
TEST_F(RoleDetailLayerTest, APassingPointRestartsTheCount) {
    toNextSecond();
    scriptDetail(0, 599, 100);  // the next stamina point comes a second after the read tick
    scriptBuffs({});
    lumen::RefPtr<RoleDetailLayer> popup = open();
    ASSERT_TRUE(popup);
    std::vector<std::string> next, full;
    for (int tick = kReadTick; tick <= kReadTick + 3; ++tick) {
        toTick(tick);
        next.push_back(text(popup.get(), "hp_next_time_ttf"));
        full.push_back(text(popup.get(), "hp_next_all_time_ttf"));
    }
    EXPECT_EQ(next, (std::vector<std::string>{"00:01", "00:00", "09:59", "09:58"}));
    // 20 points from the check: 11401 s after the read tick.
    EXPECT_EQ(full, (std::vector<std::string>{"03:10:01", "03:10:00", "03:09:59", "03:09:58"}));
}

TEST_F(RoleDetailLayerTest, TheFiguresAreReadOnceWhenItOpens) {
    toNextSecond();
    // Counted just before the opening, so that the comparison covers only what the popup sends:
    // the detail query, then the buff query, and nothing else.
    const size_t before = server_.requests().size();
    lumen::RefPtr<RoleDetailLayer> popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(kindsOf(sentSince(before)), (std::vector<int>{kDetailQuery, kBuffQuery}));
    const Lines figures = {
        {"name_ttf", "Hero"},
        {"lvl_ttf", "5"},
        {"title_ttf", StringConfig::shareConfig()->getString(3000002)},  // the name of title 2
        {"captain_ttf", "12/25"},                                        // level 5 commands 25
        {"gold_ttf", "1000"},
        {"diamond_ttf", "300"},
        {"hp_ttf", "10"},
        {"energy_ttf", "5"},
        {"vip_ttf", "3"},
        {"exp_ttf", "480"},
        {"prestige_ttf", "40"},
        {"exp_pool_ttf", "900"},
        {"team_count_ttf", "0"},
    };
    // The expected title comes from the same string table as the game's text, so an empty entry
    // could match an empty label. This rules that out.
    EXPECT_FALSE(figures.at("title_ttf").empty());
    EXPECT_EQ(linesOf(popup.get(), figures), figures);

    // The same change reaches the top bar but not the open popup, which keeps the 1000 it read
    // when it opened.
    Json::Value changes;
    changes[gameserver::keys::member::kRole][role_key::kGold] = 4321;
    applyChangeSet(changes);
    EXPECT_EQ(text(topBar(), "gold_ttf"), "4321");
    EXPECT_EQ(text(popup.get(), "gold_ttf"), "1000");
}

// Opens the popup three times: closed by its back button, by a touch on a bare spot, and with the
// gift entry on top. The last part taps the same point before and after the entry is cancelled, so
// only the entry can explain why the first tap leaves the popup open.
TEST_F(RoleDetailLayerTest, BackAndABareTouchCloseItTheGiftEntryKeepsItsTouches) {
    const lumen::Point bare(160, 200);  // on the popup, on none of its buttons
    toNextSecond();
    lumen::RefPtr<RoleDetailLayer> popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(press(popup.get(), "on_back_click"));
    EXPECT_EQ(popup->parent(), nullptr);

    toNextSecond();
    popup = open();
    ASSERT_TRUE(popup);
    tap(bare);
    EXPECT_EQ(popup->parent(), nullptr);

    toNextSecond();
    popup = open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(press(popup.get(), "on_gift_click"));
    lumen::RefPtr<GiftCodeInputNode> gift = findFirst<GiftCodeInputNode>(popup.get());
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->parent(), popup.get());
    tap(bare);
    EXPECT_EQ(popup->parent(), GameLayer::shareScene()) << "the gift entry took the touch";
    ASSERT_TRUE(press(gift.get(), "on_cancel_click"));
    EXPECT_EQ(gift->parent(), nullptr);
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    tap(bare);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(settle());
}
