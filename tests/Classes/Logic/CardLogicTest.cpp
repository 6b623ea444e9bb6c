// The card logic over loopback: each reply's notification or error, the
// team list that asks for the union list, and the team and union lookups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameData/CoreData.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_card_union_pObject.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

// Checks the card logic in two ways. The first fixture sends real requests through logic_ to a
// scripted server, lets the reply run through its handler, and compares the parameters sent, the
// notifications recorded and the alerts shown. The second sends nothing: it fills the shared
// CoreData and CardLogic objects by their setters and reads the lookups back. Those lookups join
// two lists by card id, the team list and the player's cards, so both have to be set before a team
// can be read.
const std::vector<std::string> kPosts = {
    CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION, CARDLOGIC_SELL_CARD_TO_SYSTEM_NOTIFICATION,
    CARDLOGIC_SWITCH_CARD_ONE_BY_ONE_NOTIFICATION, CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION,
    CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION};

// These kind numbers serve twice: to script the server's reply, and to check which queries went
// out and in which order.
constexpr int kTeamListQuery = 11;
constexpr int kUnionListQuery = 9;

// Keeps the order of the values, which the expected parameters rely on: ids({3, 4}) has to arrive
// as [3, 4].
lumen::Array* ids(std::initializer_list<int> values) {
    lumen::Array* list = lumen::Array::create();
    for (int value : values) list->append(lumen::Integer::create(value));
    return list;
}

}  // namespace

class CardLogicTest : public LogicTest<CardLogic> {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        record(kPosts);
    }
};

TEST_F(CardLogicTest, EachReplyPostsItsNotificationOrShowsItsErrorAsItsKindSays) {
    // The accepted and the refused row of a request share one sender, so the two rows differ in
    // the scripted reply alone.
    const auto upgrade = [this] { logic_->action_upgrade_to_top(7); };
    // Card 5 is the one replaced and 6 its replacement. The battle-team and the guard switch go
    // out as the same action, kind 39, and differ in "id": 1 here, 0 for the guards.
    const auto switchBattle = [this] { logic_->action_switch_team_card_one_by_one(5, 6); };
    const auto cardsById = [this] { logic_->query_card_list_ids(ids({2})); };
    // A row holds its label, the exchange, the parameters the server must receive, the
    // notifications expected and what the player is shown. Refusals differ by kind: the level-up
    // and the sale stay silent, while the switch and the card query raise the alert.
    expectReplies(
        {
            {"level to top",
             {upgrade, kAction, 40, KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP), kOk},
             R"({"card_id": 7})",
             {CARDLOGIC_UPGRADE_TO_TOP_NOTIFICATION},
             Shown::nothing},
            {"level to top refused: silent",
             {upgrade, kAction, 40, KIND_KEY(ACTION_UPGRADE_CARD_LEVEL_TO_TOP), kFailed},
             R"({"card_id": 7})",
             {},
             Shown::nothing},
            {"sale",
             {[this] {
                  // Both ids travel in one request, as one array.
                  logic_->action_sell_card_to_system(ids({3, 4}));
              },
              kAction, 12, KIND_KEY(ACTION_SELL_CARD_TO_SYSTEM), kOk},
             R"({"card_id_array": [3, 4]})",
             {CARDLOGIC_SELL_CARD_TO_SYSTEM_NOTIFICATION},
             Shown::nothing},
            {"sale refused: silent",
             {[this] { logic_->action_sell_card_to_system(ids({3})); }, kAction, 12,
              KIND_KEY(ACTION_SELL_CARD_TO_SYSTEM), kFailed},
             R"({"card_id_array": [3]})",
             {},
             Shown::nothing},
            {"battle-team switch",
             {switchBattle, kAction, 39, KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE), kOk},
             R"({"old_card_id": 5, "new_card_id": 6, "id": 1})",
             {CARDLOGIC_SWITCH_CARD_ONE_BY_ONE_NOTIFICATION},
             Shown::nothing},
            {"guard switch",
             {[this] { logic_->action_switch_team_card_one_by_one_for_guard(5, 6); }, kAction, 39,
              KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE), kOk},
             R"({"old_card_id": 5, "new_card_id": 6, "id": 0})",
             {CARDLOGIC_SWITCH_CARD_ONE_BY_ONE_NOTIFICATION},
             Shown::nothing},
            {"switch refused: the alert",
             {switchBattle, kAction, 39, KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE), kFailed},
             R"({"old_card_id": 5, "new_card_id": 6, "id": 1})",
             {},
             Shown::alert},
            {"cards by id (the server's own answer), merged into the player's cards",
             {cardsById, kQuery, 14, KIND_KEY(QUERY_ROLE_CARD_LIST_IDS), nullptr},
             R"({"id_array": [2]})",
             {CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION},
             Shown::nothing,
             {},
             [](const NotificationRecorder&) { EXPECT_NE(CoreData::shareCoreData()->get_card_by_id(2), nullptr); }},
            {"cards by id refused: the alert",
             {cardsById, kQuery, 14, KIND_KEY(QUERY_ROLE_CARD_LIST_IDS), kFailed},
             R"({"id_array": [2]})",
             {},
             Shown::alert},
        },
        recorder_.get());
}

// Two requests are chained here: the team list's handler sends the union query, and the
// notification waits for that second reply. The test first holds the second reply back, then lets
// it through.
TEST_F(CardLogicTest, TheTeamListIsKeptAndAsksForTheUnionsWhoseReplyAloneTellsTheTeamScreen) {
    const Exchange teamList = {[this] { logic_->query_card_team_list(); }, kQuery, kTeamListQuery,
                               KIND_KEY(QUERY_CARD_TEAM_LIST), nullptr};

    // The union list not answered yet: the team list is kept, the union
    // list asked for, nobody told.
    server_.scriptNoReply(kQuery, kUnionListQuery);
    // Requests already received are counted first, so that the comparison below sees just those
    // sent from here on.
    size_t from = server_.requests().size();
    exchange(teamList);
    EXPECT_TRUE(recorder_->posts().empty());
    // The order matters: the union query follows the team list, and it goes out without the test
    // calling for it.
    EXPECT_EQ(kindsOf(sentSince(from)), (std::vector<int>{kTeamListQuery, kUnionListQuery}));
    lumen::Array* team = logic_->get_team_list();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team, CoreData::shareCoreData()->get_my_card_team_list());  // the result step's list itself
    // The positions come from the server's own answer, since the exchange scripts no data, and
    // they stay in the order of that reply.
    EXPECT_EQ(valuesOf(team, &role_card_team_pObject::get_team_position), (std::vector<int>{1, 2, 3}));

    // With the union list's reply the screen is told once, the unions kept in reply order.
    script(kQuery, kUnionListQuery, json(R"({"ret": 0, "list": [{"game_role_card_union": {"0": 1, "1": 10001, "2": 3}},
                                                      {"game_role_card_union": {"0": 2, "1": 10001, "2": 1}}]})"));
    // Filled inside the callback, at the moment of the post. Reading the list after the wait would
    // not show whether the unions were already stored when the screen was told.
    std::vector<int> unionsWhenTold;
    recorder_->onPost = [&](const std::string&, lumen::Ref*) {
        unionsWhenTold = valuesOf(logic_->get_card_union_list(), &role_card_union_pObject::get_card_union_type);
    };
    // Sent directly, with the wait placed on the notification, because that comes with the union
    // reply and not with the reply to this request.
    logic_->query_card_team_list();
    ASSERT_TRUE(pumpNetworkUntil([&] { return recorder_->count(CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION) == 1; }));
    // Field "2" of the two scripted records holds the union type, 3 and then 1.
    EXPECT_EQ(unionsWhenTold, (std::vector<int>{3, 1}));
    EXPECT_EQ(kindsOf(sentSince(from + 3)), (std::vector<int>{kTeamListQuery, kUnionListQuery}));
    // One post over both rounds: the first team list, whose union query went unanswered, added
    // none.
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION}));
}

TEST_F(CardLogicTest, AFailedTeamOrUnionListKeepsWhatWasKeptAsksNothingMoreAndShowsNothing) {
    // The test keeps its own references, so these arrays outlive any replacement, and comparing
    // addresses at the end proves that the very same lists are still held. Comparing contents
    // would not, as both are empty.
    lumen::RefPtr<lumen::Array> team = lumen::Array::create();
    lumen::RefPtr<lumen::Array> unions = lumen::Array::create();
    logic_->set_team_list(team.get());
    logic_->set_card_union_list(unions.get());

    size_t from = server_.requests().size();
    exchange(
        {[this] { logic_->query_card_team_list(); }, kQuery, kTeamListQuery, KIND_KEY(QUERY_CARD_TEAM_LIST), kFailed});
    // A refused team list ends the chain: no union query follows it.
    EXPECT_EQ(kindsOf(sentSince(from)), (std::vector<int>{kTeamListQuery}));
    // The union query has to be sent by hand here, because the refused team list did not trigger
    // it.
    exchange({[this] { logic_->query_card_union_list(); }, kQuery, kUnionListQuery, KIND_KEY(QUERY_CARD_UNION_LIST),
              kFailed});

    EXPECT_EQ(logic_->get_team_list(), team.get());
    EXPECT_EQ(logic_->get_card_union_list(), unions.get());
    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(alertTexts().empty());
}

// Builds on the server fixture without LogicTest, so there is no logic_ member and the tests reach
// the object through CardLogic::share().
class CardLogicLookupTest : public ScriptedServerTest {
protected:
    static constexpr int kNotHeld = -1;  // the player's card list lacks the card

    // The team list of these (card id, in_team) entries, and the player's
    // card list of the cards held.
    void team(const std::vector<std::pair<int, int>>& entries) {
        // Each entry gives a team slot, but a card marked kNotHeld gets no card record. The lookup
        // then meets a slot whose id it cannot resolve.
        lumen::Array* slots = lumen::Array::create();
        lumen::Array* cards = lumen::Array::create();
        for (const auto& [id, inTeam] : entries) {
            // The records use numbered fields. The entry {4, 1} becomes the slot {"2": 4} and the
            // card {"0": 4, "6": 1}.
            slots->append(role_card_team_pObject::createFromJson(R"({"2": )" + std::to_string(id) + "}"));
            if (inTeam == kNotHeld) continue;
            cards->append(card_pObject::createFromJson(R"({"0": )" + std::to_string(id) + R"(, "6": )" +
                                                       std::to_string(inTeam) + "}"));
        }
        // Both lists are replaced as a whole, so nothing of one case reaches the next.
        CoreData::shareCoreData()->set_my_card_list(cards);
        CardLogic::share()->set_team_list(slots);
    }
};

// The in_team value sorts the cards: 1 is the battle team, 2 the captain, 3 the guards, and 0 is
// held but in no team. With two captains, 5 and then 6, the later one wins and card 5 drops out of
// all three lists, which leaves {6, 1, 3}.
TEST_F(CardLogicLookupTest, TheCaptainIsTheLastCaptainEntryThenTheBattleTeamThenTheGuards) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> entries;
        int captain;  // 0: none
        std::vector<int> all;
        std::vector<int> battle;
        std::vector<int> guards;
    } cases[] = {
        {"a full team", {{1, 1}, {2, 2}, {3, 3}, {4, 1}}, 2, {2, 1, 4, 3}, {1, 4}, {3}},
        {"no captain", {{1, 1}, {3, 3}, {4, 1}}, 0, {1, 4, 3}, {1, 4}, {3}},
        {"two captains: the later one", {{5, 2}, {1, 1}, {6, 2}, {3, 3}}, 6, {6, 1, 3}, {1}, {3}},
        {"a card no longer held is skipped", {{1, 1}, {9, kNotHeld}, {2, 2}, {8, kNotHeld}}, 2, {2, 1}, {1}, {}},
        {"a card outside the teams", {{7, 0}, {3, 3}}, 0, {3}, {}, {3}},
        {"an empty list", {}, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team(c.entries);
        CardLogic* logic = CardLogic::share();
        card_pObject* captain = logic->get_team_list_for_captain();
        // A missing captain reads as 0, which is unambiguous because no case uses card id 0.
        EXPECT_EQ(captain != nullptr ? captain->get_id() : 0, c.captain);
        EXPECT_EQ(valuesOf(logic->get_team_list_for_card_pobject(), &card_pObject::get_id), c.all);
        EXPECT_EQ(valuesOf(logic->get_team_list_for_role_team(), &card_pObject::get_id), c.battle);
        EXPECT_EQ(valuesOf(logic->get_team_list_for_guard_team(), &card_pObject::get_id), c.guards);
    }
    // Card 6 occurs in the two-captain case alone, so this log text must come from there.
    EXPECT_TRUE(log_.contains("card_id=6, in_team=2"));
    EXPECT_TRUE(log_.contains("in_team = 3"));

    // Before any team list there is no team.
    CardLogic::clear();
    // The two lookups report a missing team differently: a null captain, but an empty list that
    // callers can walk without a null check.
    EXPECT_EQ(CardLogic::share()->get_team_list_for_captain(), nullptr);
    EXPECT_TRUE(CardLogic::share()->get_team_list_for_card_pobject()->empty());
}

// Two sources are kept apart: the list set here decides whether a union is unlocked, while names,
// descriptions and card types are found for a locked union as well, as union 2 shows. Union 9 is
// unknown to both and yields 0, 0 and no types.
TEST_F(CardLogicLookupTest, UnionsAreUnlockedByTheKeptListAndDescribedByTheUnionTables) {
    CardLogic* logic = CardLogic::share();
    EXPECT_FALSE(logic->check_union_is_activity(3));  // nothing kept yet
    lumen::Array* unions = lumen::Array::create();
    // Field "2" is the union type and "0" the record's own id. Types 3 and 1 are therefore
    // unlocked, although the ids are 1 and 2.
    for (const char* record : {R"({"0": 1, "2": 3})", R"({"0": 2, "2": 1})"})
        unions->append(role_card_union_pObject::createFromJson(record));
    logic->set_card_union_list(unions);

    struct Case {
        int unionType;
        bool unlocked;
        int name;
        int desc;
        int quality;
        std::vector<std::string> cardTypes;
    } cases[] = {
        {1, true, 1600001, 1700001, 3, {"10013", "10033"}},
        {2, false, 1600002, 1700002, 1, {"10011", "10021"}},
        {3, true, 1600003, 1700003, 5, {"10025", "10035"}},
        {9, false, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unionType);
        EXPECT_EQ(logic->check_union_is_activity(c.unionType), c.unlocked);
        EXPECT_EQ(logic->get_card_union_name(c.unionType), c.name);
        EXPECT_EQ(logic->get_card_union_desc(c.unionType), c.desc);
        std::vector<std::string> types;
        // The result is dereferenced at once, so an unknown union has to give an empty list and
        // not null. In each row the types end in the quality asked for: quality 3 gives 10013 and
        // 10033.
        for (lumen::Ref* text : *logic->get_card_type_for_union_type(c.unionType, c.quality))
            types.push_back(static_cast<lumen::String*>(text)->text());
        EXPECT_EQ(types, c.cardTypes);
    }
}
