// The arena page swapped in as the home page's arena building does, its
// top list popup and their rival rows, over loopback with scripted arena
// replies: the reward's count-down to 22:00 and the standing asked again
// at its end, the reward taken and shown, the rivals' order in both lists,
// what each row pays and shows, and the challenge it launches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/RankCell.h"
#include "GameScene/CenterLayer/RankLayer.h"
#include "GameScene/CenterLayer/RankLevelCell.h"
#include "GameScene/CenterLayer/RankLevelLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

// The request kinds as script() and paramsOf() take them, each used with kQuery or kAction to
// match its name.
constexpr int kArenaQuery = 29;
constexpr int kTopQuery = 28;
constexpr int kRewardAction = 32;
constexpr int kLaunchAction = 100;
// SetUp puts this in field "12" of the player's role record, and the page's prestige label is
// expected to show it.
constexpr int kPrestige = 777;

// A rival as the server sends one: id, name, level, rank value and the
// cards (card type id, card id).
struct Rival {
    int id;
    const char* name;
    int level;
    int rank;
    // A second number of 0 means a card without an id, whose place in the row shows no portrait.
    std::vector<std::pair<int, int>> cards;
};

// Builds one list element in the wire form, where fields are keyed by number and the record sits
// under "role". The paged lists take the whole element, while tests that fill a row by hand pass
// the inner "role" record to createFromJson.
Json::Value roleOf(const Rival& r) {
    Json::Value role;
    role["0"] = r.id;
    role["1"] = r.name;
    role["2"] = r.level;
    role["5"] = r.rank;
    // Set before the loop so that a rival without cards still sends an empty array instead of
    // leaving the field out.
    role["4"] = Json::Value(Json::arrayValue);
    for (const auto& card : r.cards) {
        Json::Value c;
        c["0"] = card.first;
        c["2"] = card.second;
        Json::Value element;
        element["card"] = c;
        role["4"].append(element);
    }
    Json::Value element;
    element["role"] = role;
    return element;
}

// Query 29's reply: the standing (rank, whether today's reward was taken)
// and the rivals in reply order.
Json::Value arenaReply(int rank, int taken, const std::vector<Rival>& rivals) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["arena"]["game_arena_role"]["0"] = 1;
    // 0 leaves today's reward to be taken, so the page shows its button; 1 means it was taken, so
    // the page shows the count-down instead.
    reply["arena"]["game_arena_role"]["3"] = taken;
    reply["arena"]["game_arena_role"]["4"] = rank;
    // As with the cards, an empty rival list goes out as an array and not as a missing field.
    reply["arena"]["query_role_list"] = Json::Value(Json::arrayValue);
    for (const Rival& r : rivals) reply["arena"]["query_role_list"].append(roleOf(r));
    return reply;
}

// The top list's reply holds its rivals directly under "list", with no standing beside them, and
// uses the same elements as the arena reply.
Json::Value topReply(const std::vector<Rival>& rivals) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"] = Json::Value(Json::arrayValue);
    for (const Rival& r : rivals) reply["list"].append(roleOf(r));
    return reply;
}

}  // namespace

class RankLayerTest : public ScriptedScreenTest {
protected:
    void SetUp() override {
        ScriptedScreenTest::SetUp();
        // The role is in place before a test opens the page, because the page reads the prestige
        // from it.
        CoreData::shareCoreData()->set_my_role_info(
            role_pObject::createFromJson("{\"12\": " + std::to_string(kPrestige) + "}"));
    }

    // The page swapped in with the standing answered by `reply`, its
    // opening timeline played.
    RankLayer* open(const Json::Value& reply) {
        // The reply is scripted before the page goes in, so it is ready when the page asks for its
        // standing.
        script(kQuery, kArenaQuery, reply);
        RankLayer* page = RankLayer::createCCBNodeAndAnmitionmanage(RankLayer::kFile, RankLayer::kFile);
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // recorded here and null is returned; callers stop on it with their own ASSERT_NE.
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, GameLayer::kHomeZ);
        EXPECT_TRUE(settle());
        finishTimelines(page);
        return page;
    }
    // The rival names of a list from its lowest cell up.
    template <class Row>
    static std::vector<std::string> namesBottomUp(lumen::TableView* table, size_t count) {
        // Cell 0 is the lowest on screen, so the names come out in the reverse of how a player
        // reads them. A missing row gives a placeholder, which keeps the other names at their
        // index and shows the gap in the failure message.
        std::vector<std::string> names;
        for (size_t i = 0; i < count; ++i) {
            auto* row = dynamic_cast<Row*>(cellRow(table, i));
            names.push_back(row != nullptr ? textOf(row, "role_name_ttf") : "<no row>");
        }
        return names;
    }
    // The fixture's clock starts at local noon.
    static constexpr int64_t kMidnight = kStartEpoch - 12 * 3600;

    // Counts the standing queries sent so far in the whole test, the one from open() included.
    // Tests therefore take the count after opening and compare differences.
    size_t asked() const { return paramsOf(kQuery, kArenaQuery).size(); }
};

TEST_F(RankLayerTest, ATakenRewardCountsDownTo22AndAsksAgainAtZero) {
    struct Case {
        int secondsOfDay;
        const char* shown;
        const char* afterASecond;
        bool asksAgain;
    };
    // 22:00 is second 79200 of the day. At 79199 one second is left and the next tick asks again;
    // at 79200 the label already stands at zero and the tick still asks. At 79201 the target is
    // the next day's 22:00, 86399 seconds away, shown as 23:59:59. Midnight has the full 22 hours
    // left.
    const Case cases[] = {
        {79199, "00:00:01", "00:00:00", true},
        {79200, "00:00:00", "00:00:00", true},
        {79201, "23:59:59", "23:59:58", false},
        {0, "22:00:00", "21:59:59", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsOfDay);
        // The reply is handled on one of the network pump's half-second
        // steps, the first or (on a busy machine) the second: half a second
        // early, both fall within the case's second.
        clock().setNow(kMidnight + c.secondsOfDay - 1, 500001);
        RankLayer* page = open(arenaReply(12, 1, {}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(textOf(page, "time_ttf"), c.shown);
        EXPECT_TRUE(shown(page, "time_ttf"));
        EXPECT_FALSE(shown(page, "m_pRewardBtn"));
        const size_t before = asked();
        // The next answer says the reward is there again: no more ticks.
        script(kQuery, kArenaQuery, arenaReply(12, 0, {}));
        // A little more than one second, so that a one-second tick falls inside the step.
        advance(1.02);
        EXPECT_TRUE(settle());
        if (c.asksAgain) {
            EXPECT_EQ(asked(), before + 1);
            EXPECT_FALSE(shown(page, "time_ttf"));
            EXPECT_TRUE(shown(page, "m_pRewardBtn"));
        } else {
            EXPECT_EQ(asked(), before);
            EXPECT_EQ(textOf(page, "time_ttf"), c.afterASecond);
        }
        // Two more seconds must add no query: where the page asked again, the untaken reward has
        // ended the count-down, and in the other cases zero is still hours away.
        advance(2.02);
        EXPECT_TRUE(settle());
        EXPECT_EQ(asked(), before + (c.asksAgain ? 1 : 0));
    }
}

TEST_F(RankLayerTest, AnUntakenRewardShowsItsButtonAndNoCountDown) {
    // At 01:00 a count-down would start from 21:00:00, so the zeros expected in the hidden label
    // show that none was started.
    setNow(kMidnight + 3600);
    RankLayer* page = open(arenaReply(42, 0, {}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "rank_level_ttf"), "42");
    EXPECT_EQ(textOf(page, "prestige_ttf"), std::to_string(kPrestige));
    EXPECT_TRUE(shown(page, "m_pRewardBtn"));
    EXPECT_FALSE(shown(page, "time_ttf"));
    EXPECT_EQ(textOf(page, "time_ttf"), "00:00:00");
    const size_t before = asked();
    advance(3.02);
    EXPECT_TRUE(settle());
    EXPECT_EQ(asked(), before);
}

TEST_F(RankLayerTest, WithoutAStandingThePageStaysAsItWas) {
    // The reward is sent as taken so that the count-down is visible, and one rival is listed,
    // which gives the later checks something that a wrong redraw would change.
    RankLayer* page = open(arenaReply(42, 1, {{5, "A", 3, 41, {}}}));
    ASSERT_NE(page, nullptr);
    const std::string clock = textOf(page, "time_ttf");
    // The logic's standing and list are emptied by hand and the notification is posted directly,
    // so the page redraws from a state with no standing. No time is advanced in between, so the
    // clock text has to match exactly, and the old rival has to stay.
    IndianaLogic::share()->set_arena_role_object(nullptr);
    IndianaLogic::share()->set_arena_challange(lumen::Array::create());
    lumen::Engine::current()->notifications().post(ARENA_CHALLAGE_NOTIFICATION, nullptr);
    EXPECT_EQ(textOf(page, "rank_level_ttf"), "42");
    EXPECT_EQ(textOf(page, "time_ttf"), clock);
    EXPECT_TRUE(shown(page, "time_ttf"));
    EXPECT_EQ(page->numberOfCells(page->tableView()), 1u);
}

TEST_F(RankLayerTest, RivalsStandInReplyOrderFromTheTop) {
    RankLayer* page =
        open(arenaReply(9, 0, {{1, "A", 3, 4, {}}, {2, "B", 3, 5, {}}, {3, "C", 3, 6, {}}, {4, "D", 3, 8, {}}}));
    ASSERT_NE(page, nullptr);
    lumen::TableView* table = page->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    ASSERT_EQ(page->numberOfCells(table), 4u);
    EXPECT_EQ(page->cellSize(table), lumen::Size(296.5f, 85));
    // The reply runs A to D from the top, so reading from cell 0 upwards gives D first.
    EXPECT_EQ(namesBottomUp<RankCell>(table, 4), (std::vector<std::string>{"D", "C", "B", "A"}));
    auto* lowest = dynamic_cast<RankCell*>(cellRow(table, 0));
    ASSERT_NE(lowest, nullptr);
    // Half of the 296.5 by 85 cell, so the row stands at the cell's centre.
    EXPECT_EQ(lowest->position(), lumen::Point(148.25f, 42.5f));
}

TEST_F(RankLayerTest, TheTopListShowsRankOneAtTheTop) {
    RankLayer* page = open(arenaReply(9, 0, {}));
    ASSERT_NE(page, nullptr);
    // The ranks arrive out of order as 3, 1, 10, 2. Rank 10 also tells a numeric sort from a text
    // sort, which would put it between 1 and 2.
    script(
        kQuery, kTopQuery,
        topReply({{1, "third", 5, 3, {}}, {2, "first", 5, 1, {}}, {3, "tenth", 5, 10, {}}, {4, "second", 5, 2, {}}}));
    ASSERT_TRUE(press(page, "on_rank_click"));
    auto* top = findFirst<RankLevelLayer>(GameLayer::shareScene());
    ASSERT_NE(top, nullptr);
    // The popup hangs on the in-game root and not on the arena page, so it is searched for from
    // there, both here and after closing.
    EXPECT_EQ(top->parent(), GameLayer::shareScene());
    EXPECT_EQ(top->z(), 4);
    EXPECT_TRUE(settle());
    finishTimelines(top);
    EXPECT_EQ(paramsOf(kQuery, kTopQuery).size(), 1u);
    ASSERT_EQ(top->numberOfCells(top->tableView()), 4u);
    EXPECT_EQ(namesBottomUp<RankLevelCell>(top->tableView(), 4),
              (std::vector<std::string>{"tenth", "third", "second", "first"}));
    ASSERT_TRUE(press(top, "on_close_click"));
    EXPECT_EQ(findFirst<RankLevelLayer>(GameLayer::shareScene()), nullptr);
}

TEST_F(RankLayerTest, EachRowPaysByItsOwnFormula) {
    struct Case {
        const char* name;
        bool topList;
        int level;
        int rank;
        const char* gold;
        const char* prestige;
    };
    // The challenge figures fit 50000 / rank + 10000 gold and 1000 / rank + 500 prestige in whole
    // numbers: rank 3 gives 16666 + 10000 = 26666 and 333 + 500 = 833. Rank 0 gets just the fixed
    // parts, with no division. The top rows fit 50000 * level + 10000 and 1000 * level + 500, so
    // level 3 gives 160000 and 3500 whatever the rank.
    const Case cases[] = {
        {"challenge row of rank 1", false, 7, 1, "60000", "1500"},
        {"challenge row of rank 3, whole-number shares", false, 7, 3, "26666", "833"},
        {"challenge row without a rank value", false, 7, 0, "10000", "500"},
        {"top row of level 1", true, 1, 9, "60000", "1500"},
        {"top row of level 3", true, 3, 0, "160000", "3500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json::Value element = roleOf({5, "R", c.level, c.rank, {}});
        lumen::RefPtr<other_role_pObject> role = other_role_pObject::createFromJson(element["role"].toStyledString());
        // Held as a plain node because the two row classes differ while their label names are the
        // same, which lets one set of checks serve both.
        lumen::Node* row = nullptr;
        if (c.topList) {
            auto* cell = putOnStage(RankLevelCell::createCCBNodeAndAnmitionmanage("RankLevelCell", "RankLevelCell"));
            RankLevelCell::fillRow(cell, role.get());
            row = cell;
        } else {
            auto* cell = putOnStage(RankCell::createCCBNodeAndAnmitionmanage("RankCell", "RankCell"));
            RankCell::fillRow(cell, role.get());
            row = cell;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(row, "gold_ttf"), c.gold);
        EXPECT_EQ(textOf(row, "prestige_ttf"), c.prestige);
        EXPECT_EQ(textOf(row, "role_level_ttf"), std::to_string(c.level));
        EXPECT_EQ(textOf(row, "rank_level_ttf"), std::to_string(c.rank));
        row->detach(true);
    }
}

TEST_F(RankLayerTest, ARowShowsThePortraitsOfItsRivalsCardsWithAnId) {
    auto* row = dynamic_cast<RankCell*>(putOnStage(RankCell::createCCBNodeAndAnmitionmanage("RankCell", "RankCell")));
    ASSERT_NE(row, nullptr);
    // Six cards: the third has no card id, the sixth has no place.
    lumen::RefPtr<other_role_pObject> role = other_role_pObject::createFromJson(
        roleOf({5, "Mei", 4, 2, {{10013, 1}, {10034, 2}, {10013, 0}, {10034, 4}, {10013, 5}, {10034, 6}}})["role"]
            .toStyledString());
    RankCell::fillRow(row, role.get());
    EXPECT_EQ(textOf(row, "role_name_ttf"), "Mei");
    // The card type expected at each place, 0 standing for a hidden portrait. The cards after the
    // one without an id keep their own places and do not move up.
    const int expected[] = {10013, 10034, 0, 10034, 10013};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        TeamCard* portrait = row->select_to_card_node(k);
        ASSERT_NE(portrait, nullptr);
        // Portraits are indexed from 0 while the layout's holders are named from 1.
        EXPECT_EQ(portrait->parent(), findMember(row, "card_node_" + std::to_string(k + 1)));
        EXPECT_FLOAT_EQ(portrait->scaleX(), 0.3f);
        EXPECT_EQ(portrait->visible(), expected[k] != 0);
        if (expected[k] != 0) {
            EXPECT_EQ(portrait->get_card_id(), expected[k]);
        }
    }
    // An index outside 0 to 4 gives null, so the sixth card has nowhere to go.
    EXPECT_EQ(row->select_to_card_node(5), nullptr);
    EXPECT_EQ(row->select_to_card_node(-1), nullptr);
    // A rival with fewer cards hides the places it leaves.
    role = other_role_pObject::createFromJson(roleOf({6, "Kai", 4, 2, {{10034, 9}}})["role"].toStyledString());
    // The same row is filled again on purpose: portraits left from the first rival would still be
    // visible if filling did not hide places 1 to 4.
    RankCell::fillRow(row, role.get());
    EXPECT_TRUE(row->select_to_card_node(0)->visible());
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(row->select_to_card_node(k)->visible()) << k;
}

TEST_F(RankLayerTest, TheRewardShowsTheRanksAwardOverTheGameAndAsksAgain) {
    struct Case {
        const char* name;
        int rank;
        Json::Value reply;
        bool popup;
        size_t askedAgain;
    };
    // Asking again depends on the claim being accepted, not on a popup: rank 0 has no award to
    // show yet still refreshes the standing, while a refusal does neither.
    const Case cases[] = {
        {"a rank with an award row", 7, json(kOk), true, 1},
        {"a rank past every award row", 0, json(kOk), false, 1},
        {"a refused reward", 7, json(kFailed), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankLayer* page = open(arenaReply(c.rank, 0, {}));
        ASSERT_NE(page, nullptr);
        const size_t before = asked();
        const size_t rewards = paramsOf(kAction, kRewardAction).size();
        script(kAction, kRewardAction, c.reply);
        ASSERT_TRUE(press(page, "on_reward_click"));
        EXPECT_TRUE(settle());
        EXPECT_EQ(paramsOf(kAction, kRewardAction).size(), rewards + 1);
        auto* popup = findFirst<DropShowViewLayer>(GameLayer::shareScene());
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup != nullptr) {
            EXPECT_EQ(popup->parent(), GameLayer::shareScene());
            EXPECT_EQ(popup->z(), 999);
            ASSERT_NE(popup->get_rank_award(), nullptr);
            EXPECT_EQ(popup->get_rank_award()->getarena_award_award_gold(), 50000);
            EXPECT_EQ(popup->get_rank_award()->getarena_award_award_prestige(), 1500);
            // Removed so that the next case's search of the in-game root cannot find this popup.
            popup->detach(true);
        }
        EXPECT_EQ(asked(), before + c.askedAgain);
    }
}

TEST_F(RankLayerTest, AChallengeLaunchesAnArenaBattleAgainstTheRowsRival) {
    RankLayer* page = open(arenaReply(9, 0, {{31, "A", 3, 4, {}}, {32, "B", 3, 5, {}}}));
    ASSERT_NE(page, nullptr);
    script(kAction, kLaunchAction, json(kFailed));  // no battle opens here
    // Of the two cells, index 1 is the upper one, which holds the first rival of the reply, id 31.
    auto* row = dynamic_cast<RankCell*>(cellRow(page->tableView(), 1));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(press(row, "on_challenge_click"));
    EXPECT_TRUE(settle());
    // With no sender too, from the top list's row.
    lumen::RefPtr<other_role_pObject> role =
        other_role_pObject::createFromJson(roleOf({44, "C", 3, 1, {}})["role"].toStyledString());
    auto* top = dynamic_cast<RankLevelCell*>(
        putOnStage(RankLevelCell::createCCBNodeAndAnmitionmanage("RankLevelCell", "RankLevelCell")));
    ASSERT_NE(top, nullptr);
    // The row is not filled here, so the rival is set directly; the challenge takes its target
    // from this object.
    top->set_role_object(role.get());
    top->on_challenge_click(nullptr, lumen::kUpInside);
    EXPECT_TRUE(settle());
    auto params = [&](int id) {
        Json::Value v = json(R"({"battle_type": 5, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})");
        v["battle_target"] = id;
        return v;
    };
    // Comparing the full list checks the order, that each press launched once, and that the two
    // kinds of row send the same parameters apart from the target.
    EXPECT_EQ(paramsOf(kAction, kLaunchAction), (std::vector<Json::Value>{params(31), params(44)}));
}

TEST_F(RankLayerTest, BackSwapsTheHomePageIn) {
    RankLayer* page = open(arenaReply(9, 0, {}));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_back_click"));
    // Checked before settling: the home page has to be the current layer as soon as the press is
    // handled, without waiting for a reply.
    EXPECT_NE(dynamic_cast<HomePageLayer*>(GameLayer::shareScene()->getCurrLayer()), nullptr);
    EXPECT_TRUE(settle());
}
