// The road-to-victory page on the in-game root over loopback with scripted
// runs, opened from the home page's entry node: what each run shows (the
// life, the passes left, the stage open, its award waiting or the run
// over), the opponent's card places, the requests of its buttons with the
// run asked again after a reset or an award, the award's popup, and the
// popups it opens.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryNode.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryRuleLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/RoadToVictoryLogic.h"
#include "MainScene.h"
#include "PoCpp/role_pObject.h"
#include "engine/scene/ProgressBar.h"
#include "engine/ui/Button.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

// The numbers a request carries in its "action_type" field. 55 is scripted as a query and the
// other three as actions, and sentFrom() hands the same numbers back for comparison.
constexpr int kInfoQuery = 55;
constexpr int kResetAction = 52;
constexpr int kAwardAction = 53;
constexpr int kLaunchAction = 100;
// The role's level, which SetUp() puts into the role info. The expected awards grow with it: stage
// n pays n * 30000 + 7 * 1000 gold and n * 100 + 7 * 10 stone.
constexpr int kLevel = 7;
// Card types of the card table.
constexpr int kCards[] = {10013, 10014, 10015, 10016, 10023};

// The run a reply reports: top stage, award stage, life left and the day's
// passes; the opponent's cards as (type, level) by place.
struct RoadRun {
    int top;
    int awarded;
    int life;
    int passes;
    // The empty default lets a run leave its cards out; infoReply() then writes no card keys into
    // the record.
    std::vector<std::pair<int, int>> cards = {};
};

// Builds the reply to the run query, with the record's fields keyed by number. The opponent's name
// and level are the same for each run, so the views in the tables expect "Rival" and "23"
// throughout.
Json::Value infoReply(const RoadRun& run) {
    Json::Value record;
    record["0"] = 1;
    record["3"] = run.passes;
    record["4"] = run.top;
    record["5"] = run.awarded;
    record["6"] = "Rival";
    record["8"] = 23;
    record["19"] = run.life;
    // Card i takes the keys 9 + 2i for its type and 10 + 2i for its level: the first uses 9 and
    // 10, the fifth 17 and 18. Five is the limit, since a sixth would write its type over key 19,
    // the life set above.
    for (size_t i = 0; i < run.cards.size(); ++i) {
        record[std::to_string(9 + 2 * i)] = run.cards[i].first;
        record[std::to_string(10 + 2 * i)] = run.cards[i].second;
    }
    Json::Value reply;
    reply["ret"] = 0;
    reply["road_to_victory"] = record;
    return reply;
}

using View = std::map<std::string, std::string>;

// The labels that viewOf() reads by member name. A label added here becomes a key of each view, so
// the expected views need it too.
const char* const kLabels[] = {"m_pHPLabel",    "m_pLeftCountLabel", "m_pStageLabel",  "m_pGoldLabel",
                               "m_pStoneLabel", "m_pEnemyNameLabel", "m_pEnemyLVLabel"};

}  // namespace

class RoadToVictoryLayerTest : public ScriptedScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the role is replaced by one whose JSON gives field 3,
        // the level.
        ScriptedScreenTest::SetUp();
        CoreData::shareCoreData()->set_my_role_info(
            role_pObject::createFromJson("{\"3\": " + std::to_string(kLevel) + "}"));
    }

    // The page opened from the home page's entry node over `run`.
    RoadToVictoryLayer* open(const RoadRun& run) {
        // Scripted before the page opens, so that a query sent on opening already finds its reply.
        script(kQuery, kInfoQuery, infoReply(run));
        page_ = dynamic_cast<RoadToVictoryLayer*>(openFromHomeEntry<RoadToVictoryNode>());
        EXPECT_NE(page_, nullptr);
        // gtest's ASSERT macros need a function that returns void, so a failure is recorded with
        // EXPECT and passed on as null. Callers check the result before they use page_.
        if (page_ == nullptr) return nullptr;
        EXPECT_EQ(page_->z(), GameLayer::kHomeZ);
        EXPECT_TRUE(settle());
        finishTimelines(page_);
        return page_;
    }
    // A new run reported to the open page.
    void report(const RoadRun& run) {
        // The query goes out through the logic object and not through a button, so the open page
        // has to redraw from the reply alone. This lets one page be taken through several runs.
        script(kQuery, kInfoQuery, infoReply(run));
        RoadToVictoryLogic::share()->query_road_to_victor();
        EXPECT_TRUE(settle());
    }

    static std::string buttonState(lumen::Node* page, const char* member) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(page, member));
        if (button == nullptr) return "<none>";
        if (!button->visible()) return "hidden";
        return button->enabled() ? "enabled" : "disabled";
    }
    // Collects twelve entries: seven labels, three buttons and two nodes. Maps compare equal only
    // when their keys match as well, so an expected view has to list all twelve.
    static View viewOf(lumen::Node* page) {
        View view;
        for (const char* label : kLabels) view[label] = textOf(page, label);
        for (const char* button : {"m_pResetBtn", "m_pStartBtn", "m_pAwardBtn"})
            view[button] = buttonState(page, button);
        view["m_pComplete"] = shown(page, "m_pComplete") ? "shown" : "hidden";
        view["m_pNotComplete"] = shown(page, "m_pNotComplete") ? "shown" : "hidden";
        return view;
    }
    // The requests that reached the server from `from` on, every reply
    // handled: (frame, kind, params).
    std::vector<std::pair<int, Json::Value>> sentFrom(size_t from) {
        // Settles before reading, so that a request sent in answer to a reply, such as the run
        // query after a reset, is in the list too.
        EXPECT_TRUE(settle());
        std::vector<std::pair<int, Json::Value>> sent;
        for (const Received& r : sentSince(from)) sent.emplace_back(r.json["action_type"].asInt(), r.json["params"]);
        EXPECT_TRUE(settle());
        return sent;
    }
    std::vector<std::pair<int, Json::Value>> pressAndSettle(const std::string& handler) {
        // The count is taken before the press, which leaves earlier requests, such as those from
        // opening the page, out of the result.
        const size_t from = server_.requests().size();
        EXPECT_TRUE(press(page_, handler)) << handler;
        return sentFrom(from);
    }
    void closeAlert() {
        advance(0.2);
        // Pressed from the root and not from page_, so the button is found wherever the alert
        // hangs in the tree.
        EXPECT_TRUE(press(root(), "on_one_button_click"));
        stepFrames(1);
    }
    // Place i's state: hidden, or shown with its level text and the card of
    // its portrait (0 for none).
    struct Place {
        bool shown;
        std::string level;
        int card;
        bool operator==(const Place& o) const { return shown == o.shown && level == o.level && card == o.card; }
    };
    // Reads the places through their tags. Under the enemy node, slot i has tag i and holds its
    // level label under tag 1, while the portrait is a sibling of the slot with tag i +
    // kPortraitTag. A slot can therefore be hidden while its level text is still readable, and a
    // missing portrait gives card 0.
    std::vector<Place> places() const {
        std::vector<Place> out;
        lumen::Node* enemies = findMember(page_, "m_pEnemyNode");
        if (enemies == nullptr) return out;
        for (int i = 1; i <= RoadToVictoryLayer::kCardPlaces; ++i) {
            lumen::Node* slot = enemies->childByTag(i);
            auto* level = slot != nullptr ? dynamic_cast<lumen::Label*>(slot->childByTag(1)) : nullptr;
            auto* card = dynamic_cast<TeamCard*>(enemies->childByTag(i + RoadToVictoryLayer::kPortraitTag));
            out.push_back({slot != nullptr && slot->visible(), level != nullptr ? level->getString() : "<none>",
                           card != nullptr ? card->get_card_id() : 0});
        }
        return out;
    }

    // Set by open() and replaced by each later call, so open() has to come before the helpers that
    // read it. It is a plain pointer that holds no reference, so a test must not use it once the
    // page has been swapped out.
    RoadToVictoryLayer* page_ = nullptr;
};

// The two stage numbers decide the state. Equal ones open the next stage (14 and 14 show 15), a
// top stage above the awarded one leaves an award waiting, and 15 with 15 ends the run with the
// label still at 15. The passes left are 1 minus the passes reported, so 2 gives -1.
TEST_F(RoadToVictoryLayerTest, ARunShowsItsLifeThePassesLeftAndTheStageOpenWaitingOrOver) {
    // With level 7 these are 7000 gold and 70 stone, so stage 15 shows 457000 and 1570.
    const int g = kLevel * 1000;
    const int s = kLevel * 10;
    struct Case {
        const char* name;
        RoadRun run;
        float bar;
        View shown;
    };
    const Case cases[] = {
        {"stage 14 awarded: stage 15 open",
         {14, 14, 150000, 0},
         100,
         {{"m_pHPLabel", "150000/150000"},
          {"m_pLeftCountLabel", "1"},
          {"m_pStageLabel", "15"},
          {"m_pGoldLabel", std::to_string(15 * 30000 + g)},
          {"m_pStoneLabel", std::to_string(15 * 100 + s)},
          {"m_pEnemyNameLabel", "Rival"},
          {"m_pEnemyLVLabel", "23"},
          {"m_pResetBtn", "enabled"},
          {"m_pStartBtn", "enabled"},
          {"m_pAwardBtn", "hidden"},
          {"m_pComplete", "hidden"},
          {"m_pNotComplete", "shown"}}},
        {"stage 15 cleared, its award waiting: no reset with a pass left",
         {15, 14, 60000, 0},
         40,
         {{"m_pHPLabel", "60000/150000"},
          {"m_pLeftCountLabel", "1"},
          {"m_pStageLabel", "15"},
          {"m_pGoldLabel", std::to_string(15 * 30000 + g)},
          {"m_pStoneLabel", std::to_string(15 * 100 + s)},
          {"m_pEnemyNameLabel", "Rival"},
          {"m_pEnemyLVLabel", "23"},
          {"m_pResetBtn", "disabled"},
          {"m_pStartBtn", "hidden"},
          {"m_pAwardBtn", "enabled"},
          {"m_pComplete", "shown"},
          {"m_pNotComplete", "hidden"}}},
        {"stage 15 awarded: the run is over",
         {15, 15, 0, 0},
         0,
         {{"m_pHPLabel", "0/150000"},
          {"m_pLeftCountLabel", "1"},
          {"m_pStageLabel", "15"},
          {"m_pGoldLabel", std::to_string(15 * 30000 + g)},
          {"m_pStoneLabel", std::to_string(15 * 100 + s)},
          {"m_pEnemyNameLabel", "Rival"},
          {"m_pEnemyLVLabel", "23"},
          {"m_pResetBtn", "enabled"},
          {"m_pStartBtn", "disabled"},
          {"m_pAwardBtn", "hidden"},
          {"m_pComplete", "shown"},
          {"m_pNotComplete", "hidden"}}},
        {"reset from there, the day's pass used: stage 1 open",
         {0, 0, 150000, 1},
         100,
         {{"m_pHPLabel", "150000/150000"},
          {"m_pLeftCountLabel", "0"},
          {"m_pStageLabel", "1"},
          {"m_pGoldLabel", std::to_string(30000 + g)},
          {"m_pStoneLabel", std::to_string(100 + s)},
          {"m_pEnemyNameLabel", "Rival"},
          {"m_pEnemyLVLabel", "23"},
          {"m_pResetBtn", "disabled"},
          {"m_pStartBtn", "enabled"},
          {"m_pAwardBtn", "hidden"},
          {"m_pComplete", "hidden"},
          {"m_pNotComplete", "shown"}}},
        {"two passes reported: -1 left keeps the reset",
         {3, 3, 75000, 2},
         50,
         {{"m_pHPLabel", "75000/150000"},
          {"m_pLeftCountLabel", "-1"},
          {"m_pStageLabel", "4"},
          {"m_pGoldLabel", std::to_string(4 * 30000 + g)},
          {"m_pStoneLabel", std::to_string(4 * 100 + s)},
          {"m_pEnemyNameLabel", "Rival"},
          {"m_pEnemyLVLabel", "23"},
          {"m_pResetBtn", "enabled"},
          {"m_pStartBtn", "enabled"},
          {"m_pAwardBtn", "hidden"},
          {"m_pComplete", "hidden"},
          {"m_pNotComplete", "shown"}}},
    };
    ASSERT_NE(open(cases[0].run), nullptr);
    // The cases run in order on one page, so each also checks that nothing of the run before it
    // stays behind: the start button hidden by the second case has to be back, though disabled, in
    // the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(c.run);
        EXPECT_EQ(viewOf(page_), c.shown);
        // stage() gives the top stage of the reply, not the stage on the label: 14 in the first
        // case, where the label reads 15.
        EXPECT_EQ(page_->stage(), c.run.top);
        lumen::ProgressBar* bar = page_->lifeBar();
        ASSERT_NE(bar, nullptr);
        // The life as a percentage of 150000, so 60000 gives 40 and 75000 gives 50.
        EXPECT_FLOAT_EQ(bar->percent(), c.bar);
    }
}

TEST_F(RoadToVictoryLayerTest, TheLifeBarTakesThePicturesPlaceUnderItsNumber) {
    ASSERT_NE(open({0, 0, 30000, 0}), nullptr);
    lumen::ProgressBar* bar = page_->lifeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), page_);
    // The layout's picture can no longer be found once the bar stands in for it.
    EXPECT_EQ(findMember(page_, "m_pHp"), nullptr);
    EXPECT_EQ(findMember(page_, "m_pHPLabel")->z(), 1);
    // 30000 of 150000 is 20 percent.
    EXPECT_FLOAT_EQ(bar->percent(), 20);
}

TEST_F(RoadToVictoryLayerTest, TheOpponentsCardsFillTheirPlacesAndAShorterTeamEmptiesTheRest) {
    std::vector<std::pair<int, int>> five;
    // The levels 10 to 14 differ from place to place, so a card put in the wrong place shows up in
    // the comparison.
    for (int i = 0; i < 5; ++i) five.emplace_back(kCards[i], 10 + i);
    ASSERT_NE(open({2, 2, 150000, 0, five}), nullptr);
    std::vector<Place> full;
    for (int i = 0; i < 5; ++i) full.push_back({true, std::to_string(10 + i), kCards[i]});
    EXPECT_EQ(places(), full);
    lumen::Node* enemies = findMember(page_, "m_pEnemyNode");
    ASSERT_NE(enemies, nullptr);
    lumen::Node* portrait = enemies->childByTag(1 + RoadToVictoryLayer::kPortraitTag);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->position(), enemies->childByTag(1)->position());
    EXPECT_FLOAT_EQ(portrait->scaleX(), 0.5f);
    EXPECT_EQ(enemies->childByTag(1)->z(), 1);

    // Three cards, one unknown to the tables: its place keeps the earlier
    // portrait; places 4 and 5 are hidden and emptied.
    report({3, 3, 150000, 0, {{kCards[4], 31}, {99999, 32}, {kCards[0], 33}}});
    // The unknown card changes nothing at place 2: the level stays 11 as well, and the 32 of the
    // reply is not shown. Hiding places 4 and 5 removes their portraits but leaves the old level
    // texts 13 and 14 in the labels.
    EXPECT_EQ(places(), (std::vector<Place>{{true, "31", kCards[4]},
                                            {true, "11", kCards[1]},
                                            {true, "33", kCards[0]},
                                            {false, "13", 0},
                                            {false, "14", 0}}));
    // Counts the portraits among the children themselves, because a lookup by tag would miss an
    // old one left beside its replacement. Two were replaced and one was kept, which makes three.
    size_t portraits = 0;
    for (lumen::Node* child : enemies->children()) portraits += dynamic_cast<TeamCard*>(child) != nullptr;
    EXPECT_EQ(portraits, 3u);

    // No cards at all leaves the places as they were.
    const std::vector<Place> before = places();
    // Without card keys the reply does not count as a shorter team, which would have hidden the
    // places left over.
    report({4, 4, 150000, 0});
    EXPECT_EQ(places(), before);
}

TEST_F(RoadToVictoryLayerTest, EachButtonSendsItsRequestAndAResetOrAnAwardAsksForTheRunAgain) {
    // An empty JSON object. A default Json::Value is null and would not compare equal to it.
    const Json::Value none = json("{}");
    struct Case {
        const char* name;
        RoadRun run;
        const char* handler;
        int kind;
        const char* reply;
        std::vector<std::pair<int, Json::Value>> sent;
    };
    const Case cases[] = {
        {"reset", {15, 15, 0, 0}, "on_reset_click", kResetAction, kOk, {{kResetAction, none}, {kInfoQuery, none}}},
        {"award",
         {5, 4, 1000, 0},
         "on_award_click",
         kAwardAction,
         R"({"ret": 0, "drops": []})",
         {{kAwardAction, none}, {kInfoQuery, none}}},
        {"start, refused here: the battle page is not this page's",
         {5, 5, 1000, 0},
         "on_start_click",
         kLaunchAction,
         kFailed,
         {{kLaunchAction,
           json(R"({"battle_type": 6, "battle_target": 0, "invide_account_id": 0, "role_rob": 0, "rob_tp": 0})")}}},
        {"a refused reset asks for nothing more",
         {15, 15, 0, 0},
         "on_reset_click",
         kResetAction,
         kFailed,
         {{kResetAction, none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.run), nullptr);
        const View before = viewOf(page_);
        const size_t alerts = alertTexts().size();
        script(kAction, c.kind, json(c.reply));
        // The order counts: the run query has to follow the action, and the refused cases must
        // show the action alone.
        EXPECT_EQ(pressAndSettle(c.handler), c.sent);
        // Made a string so that the texts are compared, not the addresses of two character arrays.
        // After a refusal there is one more alert and the page looks as it did before the press.
        if (std::string(c.reply) == kFailed) {
            ASSERT_EQ(alertTexts().size(), alerts + 1);
            EXPECT_EQ(viewOf(page_), before);
            closeAlert();
        }
        // Detaches the award popups one by one, looking again after each, so that none is left on
        // the page when the next case starts.
        for (lumen::Node* popup = findFirst<DropShowViewLayer>(page_); popup != nullptr;
             popup = findFirst<DropShowViewLayer>(page_))
            popup->detach(true);
    }
}

TEST_F(RoadToVictoryLayerTest, AnAwardShowsTheStagesGoldAndStoneFirstInAPopupOnThePage) {
    ASSERT_NE(open({6, 5, 1000, 0}), nullptr);
    // Drops 3 and 19 are one piece of object type 31 each; 4 is type 401.
    script(kAction, kAwardAction, json(R"({"ret": 0, "drops": [3, 19, 4]})"));
    // Scripted before the press, because the page asks for the run again as soon as the award is
    // answered. The new run has stage 6 awarded, which hides the award button checked at the end.
    script(kQuery, kInfoQuery, infoReply({6, 6, 1000, 0}));
    pressAndSettle("on_award_click");
    auto* popup = findFirst<DropShowViewLayer>(page_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), page_);
    std::vector<std::pair<int, int>> entries;  // (drop type or object type, count)
    lumen::Array* drops = popup->get_drop_object_list();
    ASSERT_NE(drops, nullptr);
    for (lumen::Ref* item : *drops) {
        auto* drop = static_cast<drop_objectObject*>(item);
        // Entries with a drop type below 20 are identified by that type, the rest by their object
        // type, so that both sorts fit into one list of pairs.
        entries.emplace_back(drop->getdrop_object_drop_type() < 20 ? drop->getdrop_object_drop_type()
                                                                   : drop->getdrop_object_object_type(),
                             drop->getdrop_object_object_count());
    }
    // Stage 6 at level 7 pays 187000 gold and 670 stone, ahead of the drops. Drops 3 and 19 have
    // the same object type and are merged into one entry with a count of 2.
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{
                           {1, 6 * 30000 + kLevel * 1000}, {3, 6 * 100 + kLevel * 10}, {31, 2}, {401, 1}}));
    EXPECT_EQ(viewOf(page_)["m_pAwardBtn"], "hidden");
}

TEST_F(RoadToVictoryLayerTest, TheFormationEditorOpensOverTheGameAndTheRulesOverThePage) {
    ASSERT_NE(open({0, 0, 150000, 0}), nullptr);
    GameLayer* game = GameLayer::shareScene();
    ASSERT_TRUE(press(page_, "on_edit_team_click"));
    auto* editor = findFirst<EditTeamLayer>(game);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), game);
    EXPECT_EQ(editor->z(), RoadToVictoryLayer::kEditorZ);
    // Taken away before the page is pressed again, since a layer lying above can take the touches.
    editor->detach(true);
    EXPECT_TRUE(settle());

    ASSERT_TRUE(press(page_, "on_rule_click"));
    auto* rules = findFirst<RoadToVictoryRuleLayer>(page_);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->parent(), page_);
    EXPECT_EQ(rules->z(), RoadToVictoryLayer::kRuleZ);
    // The rules swallow the touches meant for the page below.
    finishTimelines(rules);
    // In this run the start button is enabled, so the press fails because of the rules above it
    // and not because of the button's own state.
    EXPECT_FALSE(press(page_, "on_start_click"));
    ASSERT_TRUE(press(rules, "on_back_click"));
    EXPECT_EQ(findFirst<RoadToVictoryRuleLayer>(page_), nullptr);

    ASSERT_TRUE(press(page_, "on_back_click"));
    // The home page becomes the current page through a timed swap, so the clock has to pass the
    // swap time before the check.
    advance(GameLayer::kSwapSeconds);
    EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
    EXPECT_TRUE(settle());
}

// Calls the handlers directly with a null sender, so they must not read anything from it. The
// rules are expected at once, before the reset's reply is handled, and opening them adds no
// request to the list.
TEST_F(RoadToVictoryLayerTest, TheHandlersWorkWithNoSender) {
    ASSERT_NE(open({0, 0, 150000, 0}), nullptr);
    const size_t from = server_.requests().size();
    script(kAction, kResetAction, json(kOk));
    page_->on_reset_click(nullptr, lumen::kUpInside);
    page_->on_rule_click(nullptr, lumen::kUpInside);
    EXPECT_NE(findFirst<RoadToVictoryRuleLayer>(page_), nullptr);
    EXPECT_EQ(sentFrom(from),
              (std::vector<std::pair<int, Json::Value>>{{kResetAction, json("{}")}, {kInfoQuery, json("{}")}}));
}
