// The invited-friend popup over loopback with scripted replies, opened on
// the in-game root as the node popup opens it (stage id and battle type
// set first): the friends query on entering, one row per friend with the
// last captain card of its list, a row's button and the refresh button
// launching the instance node (only for the instance battle type), the
// failed replies, and the close button that leaves the notifications alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/InvideInTeamCell.h"
#include "GameScene/CenterLayer/InvideInTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/FriendsLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/other_role_pObject.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kInviteQuery = 30;
constexpr int kLaunch = 100;
constexpr int kStage = 1021;
constexpr int kPopupZ = 0;
// Packaged card types.
constexpr int kFirstType = 10013;
constexpr int kSecondType = 10023;
constexpr int kThirdType = 10033;

// One card of a friend: type, level, captain flag, fight value.
struct CardSpec {
    int type;
    int level;
    int captain;
    int fight;
};
struct FriendSpec {
    int id;
    const char* name;
    int friendsValue;
    std::vector<CardSpec> cards;
};

Json::Value roleJson(const FriendSpec& f) {
    Json::Value role;
    role["0"] = f.id;
    role["1"] = f.name;
    role["6"] = f.friendsValue;
    role["4"] = Json::Value(Json::arrayValue);
    int id = 1;
    for (const CardSpec& c : f.cards) {
        Json::Value card;
        card["0"] = c.type;
        card["1"] = c.level;
        card["2"] = id++;
        card["3"] = c.captain;
        card["4"] = c.fight;
        Json::Value element;
        element["card"] = card;
        role["4"].append(element);
    }
    return role;
}

Json::Value inviteReply(const std::vector<FriendSpec>& friends) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"]["invide_card_list"] = Json::Value(Json::arrayValue);
    for (const FriendSpec& f : friends) {
        Json::Value element;
        element["role"] = roleJson(f);
        reply["list"]["invide_card_list"].append(element);
    }
    return reply;
}

// The string-table name of a card type, as its card row names it.
std::string cardName(int type) {
    const card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(type);
    return row != nullptr ? StringConfig::shareConfig()->getString(row->getcard_type_card_name()) : "<no row>";
}

Json::Value launchParams(int stage, int account) {
    Json::Value p;
    p["battle_type"] = 2;
    p["battle_target"] = stage;
    p["invide_account_id"] = account;
    p["role_rob"] = 0;
    p["rob_tp"] = 0;
    return p;
}

}  // namespace

class InvideInTeamLayerTest : public ScriptedScreenTest {
protected:
    // The popup for `stage` of battle `type`, its friends answered with
    // `friends`, its opening timeline played. Launches are refused, so no
    // battle page takes the screen.
    InvideInTeamLayer* open(const std::vector<FriendSpec>& friends, E_BattleType type = E_BATTLE_TYPE_COPY) {
        script(kQuery, kInviteQuery, inviteReply(friends));
        script(kAction, kLaunch, json(kFailed));
        sent_ = server_.requests().size();
        InvideInTeamLayer* popup =
            InvideInTeamLayer::createCCBNodeAndAnmitionmanage("InvideInTeamLayer", "InvideInTeamLayer");
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->set_battle_stage_id(kStage);
        popup->set_battle_type(type);
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        EXPECT_TRUE(settle());
        finishTimelines(popup);
        return popup;
    }
    static std::vector<InvideInTeamCell*> rows(InvideInTeamLayer* popup) {
        std::vector<InvideInTeamCell*> found;
        lumen::TableView* table = popup->tableView();
        for (size_t i = 0; table != nullptr && i < popup->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<InvideInTeamCell*>(cellRow(table, i)));
        return found;
    }
    // Presses and waits for the reply the press asked for.
    void pressAndSettle(lumen::Node* root, const std::string& handler) {
        ASSERT_TRUE(press(root, handler)) << handler;
        ASSERT_TRUE(settle());
    }
    std::vector<Json::Value> launches() const { return paramsOf(kAction, kLaunch); }
    // A refused launch: its one alert reads the code's text; its button closes it.
    void expectRefusalAlert() {
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }

    size_t sent_ = 0;
};

TEST_F(InvideInTeamLayerTest, EnteringAsksForTheFriendsAndShowsOneRowEach) {
    InvideInTeamLayer* popup = open({{808, "Lin", 35, {{kFirstType, 12, 1, 5005}}}, {909, "Mo", 0, {}}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(paramsOf(kQuery, kInviteQuery), (std::vector<Json::Value>{json("{}")}));
    EXPECT_EQ(valuesOf(popup->get_table_list(), &other_role_pObject::get_id), (std::vector<int>{808, 909}));
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(popup->cellSize(table), lumen::Size(296.5f, 83.5f));
    const std::vector<InvideInTeamCell*> found = rows(popup);
    ASSERT_EQ(found.size(), 2u);
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(found[i], nullptr);
        EXPECT_EQ(found[i]->position(), lumen::Point(148.25f, 41.75f));
        EXPECT_EQ(found[i]->get_role_object(), popup->get_table_list()->at(i));
    }
    EXPECT_EQ(textOf(found[0], "name_ttf"), "Lin");
    EXPECT_EQ(textOf(found[0], "friends_value_ttf"), "35");
    EXPECT_EQ(found[0]->get_captian_card_type(), 808);
    EXPECT_EQ(textOf(found[1], "name_ttf"), "Mo");
    EXPECT_EQ(textOf(found[1], "friends_value_ttf"), "0");
    EXPECT_EQ(found[1]->get_captian_card_type(), 909);
    // Nothing is launched by entering.
    EXPECT_TRUE(launches().empty());
}

// Which card a row shows: the last captain of the list, whatever the
// members around it; with no captain the card part stays as the layout has it.
TEST_F(InvideInTeamLayerTest, ARowShowsTheLastCaptainCardOfItsList) {
    struct Case {
        const char* name;
        std::vector<CardSpec> cards;
        int type;  // 0: no card shown
        const char* level;
        const char* fight;
    };
    const Case cases[] = {
        {"one captain", {{kFirstType, 12, 1, 5005}}, kFirstType, "12", "5005"},
        {"the captain among members",
         {{kSecondType, 3, 0, 30}, {kFirstType, 9, 1, 900}, {kThirdType, 4, 0, 40}},
         kFirstType,
         "9",
         "900"},
        {"two captains: the last stays",
         {{kFirstType, 5, 1, 500}, {kThirdType, 2, 0, 20}, {kSecondType, 7, 2, 700}},
         kSecondType,
         "7",
         "700"},
        {"members only", {{kFirstType, 5, 0, 500}}, 0, "", ""},
        {"no cards", {}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumen::RefPtr<InvideInTeamLayer> popup = open({{808, "Lin", 1, c.cards}});
        ASSERT_NE(popup, nullptr);
        const std::vector<InvideInTeamCell*> found = rows(popup.get());
        ASSERT_EQ(found.size(), 1u);
        InvideInTeamCell* row = found[0];
        ASSERT_NE(row, nullptr);
        TeamCard* portrait = findFirst<TeamCard>(findMember(row, "card_node"));
        ASSERT_NE(portrait, nullptr);
        EXPECT_FLOAT_EQ(portrait->scaleX(), 0.4f);
        EXPECT_EQ(portrait->get_card_id(), c.type);
        EXPECT_EQ(textOf(row, "card_name_ttf"), c.type != 0 ? cardName(c.type) : "");
        EXPECT_EQ(textOf(row, "card_lvl_ttf"), c.level);
        EXPECT_EQ(textOf(row, "fight_value_ttf"), c.fight);
        popup->detach(true);
    }
}

// A row filled again with a friend without a captain keeps the card it
// showed; its name and account id are the new friend's.
TEST_F(InvideInTeamLayerTest, ARowRefilledWithoutACaptainKeepsTheCardItShowed) {
    lumen::RefPtr<InvideInTeamCell> row =
        InvideInTeamCell::createCCBNodeAndAnmitionmanage(InvideInTeamCell::kFile, InvideInTeamCell::kFile);
    ASSERT_NE(row, nullptr);
    row->set_role_object(
        other_role_pObject::createFromJson(roleJson({808, "Lin", 1, {{kFirstType, 12, 1, 5005}}}).toStyledString()));
    row->upload_value();
    row->set_role_object(
        other_role_pObject::createFromJson(roleJson({909, "Mo", 2, {{kSecondType, 3, 0, 30}}}).toStyledString()));
    row->upload_value();
    EXPECT_EQ(textOf(row.get(), "name_ttf"), "Mo");
    EXPECT_EQ(textOf(row.get(), "friends_value_ttf"), "2");
    EXPECT_EQ(row->get_captian_card_type(), 909);
    EXPECT_EQ(findFirst<TeamCard>(row.get())->get_card_id(), kFirstType);
    EXPECT_EQ(textOf(row.get(), "card_name_ttf"), cardName(kFirstType));
    EXPECT_EQ(textOf(row.get(), "card_lvl_ttf"), "12");
    EXPECT_EQ(textOf(row.get(), "fight_value_ttf"), "5005");
}

// The row's button launches with that row's friend, the refresh button
// alone; the refusal shows its alert and the popup stays.
TEST_F(InvideInTeamLayerTest, ARowLaunchesWithItsFriendAndRefreshLaunchesAlone) {
    InvideInTeamLayer* popup = open({{808, "Lin", 1, {{kFirstType, 1, 1, 1}}}, {909, "Mo", 1, {}}});
    ASSERT_NE(popup, nullptr);
    const std::vector<InvideInTeamCell*> found = rows(popup);
    ASSERT_EQ(found.size(), 2u);
    pressAndSettle(found[1], "on_invide_in_team_click");
    EXPECT_EQ(launches(), (std::vector<Json::Value>{launchParams(kStage, 909)}));
    expectRefusalAlert();
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());

    pressAndSettle(found[0], "on_invide_in_team_click");
    expectRefusalAlert();
    pressAndSettle(popup, "on_refresh_click");
    expectRefusalAlert();
    EXPECT_EQ(launches(), (std::vector<Json::Value>{launchParams(kStage, 909), launchParams(kStage, 808),
                                                    launchParams(kStage, 0)}));
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
}

// Only the instance node is launched from here: for every other battle
// type neither the rows nor the refresh button send anything.
TEST_F(InvideInTeamLayerTest, OtherBattleTypesLaunchNothing) {
    const E_BattleType types[] = {E_BATTLE_TYPE_INDIANA, E_BATTLE_TYPE_PASS_LEVEL, E_BATTLE_TYPE_ARENA,
                                  E_BATTLE_TYPE_ROAD_TO_VICTORY};
    for (E_BattleType type : types) {
        SCOPED_TRACE(type);
        lumen::RefPtr<InvideInTeamLayer> popup = open({{808, "Lin", 1, {{kFirstType, 1, 1, 1}}}}, type);
        ASSERT_NE(popup, nullptr);
        const std::vector<InvideInTeamCell*> found = rows(popup.get());
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(press(found[0], "on_invide_in_team_click"));
        ASSERT_TRUE(press(popup.get(), "on_refresh_click"));
        // The list still came: only the launch is held back.
        EXPECT_EQ(kindsOf(sentSince(sent_)), (std::vector<int>{kInviteQuery}));
        EXPECT_TRUE(alertTexts().empty());
        popup->detach(true);
    }
}

TEST_F(InvideInTeamLayerTest, AFailedListReplyShowsItsAlertAndLeavesTheListEmpty) {
    script(kQuery, kInviteQuery, json(kFailed));
    InvideInTeamLayer* popup =
        InvideInTeamLayer::createCCBNodeAndAnmitionmanage("InvideInTeamLayer", "InvideInTeamLayer");
    ASSERT_NE(popup, nullptr);
    popup->set_battle_stage_id(kStage);
    GameLayer::shareScene()->addChild(popup, kPopupZ);
    ASSERT_TRUE(settle());
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
    EXPECT_EQ(popup->parent(), GameLayer::shareScene());
    EXPECT_EQ(popup->numberOfCells(popup->tableView()), 0u);
}

// Closed, the popup no longer answers a row's choice nor a new list.
TEST_F(InvideInTeamLayerTest, TheCloseButtonRemovesThePopupAndItsObservers) {
    lumen::RefPtr<InvideInTeamLayer> popup = open({{808, "Lin", 1, {}}});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(press(popup.get(), "on_close_click"));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(findFirst<InvideInTeamLayer>(GameLayer::shareScene()), nullptr);
    FriendsLogic::share()->set_invide_in_team_list(lumen::Array::create());
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.post(INVIDEINTEAMCELL_SELECT_CARD_ID_NOTIFICATION, lumen::Integer::create(808));
    center.post(QUERY_BATTLE_COPY_INVIDE_IN_TEAM_NOTIFICATION, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(kindsOf(sentSince(sent_)), (std::vector<int>{kInviteQuery}));
    EXPECT_EQ(popup->get_table_list()->count(), 1u);
}
