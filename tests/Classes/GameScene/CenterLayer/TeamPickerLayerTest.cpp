// The two team pickers over loopback, each opened on its own over the home
// page: which cards they list under each filter, the rows' cells, what a
// pick sends and how the bundled server's reply closes the picker or leaves
// it open with an alert.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/TeamCaptainSelectLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "Logic/CardLogic.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexJson.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

constexpr const char* kSwitchKey = KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE);
constexpr const char* kLeaderKey = KIND_KEY(ACTION_SET_TEAM_LEADER);
constexpr int kPickerZ = 4;

int markOf(int cardId) {
    card_pObject* card = CoreData::shareCoreData()->query_card_list_card_id(cardId);
    return card != nullptr ? card->get_in_team() : -1;
}

std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

// The starting card is the captain (10013, attack); one member (defence),
// one guard (attack), and three free cards: two of speed, one of defence.
class TeamPickerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        member = seeds::card(edit, 10035, 5, TeamSelectCell::kBattleTeam);
        guard = seeds::card(edit, 10014, 20, TeamSelectCell::kGuardTeam);
        speedHigh = seeds::card(edit, 10024, 12);
        speedLow = seeds::card(edit, 10023, 9);
        defence = seeds::card(edit, 10033, 5);
        // Room in the battle team for one more card of any command.
        setRole(edit, {{gameserver::keys::role::kLevel, 20}});
    }
    void SetUp() override {
        PlayerTest::SetUp();
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_card_list()) {
            auto* card = static_cast<card_pObject*>(element);
            if (card->get_in_team() == TeamSelectCell::kCaptain) captain = card->get_id();
        }
        ASSERT_NE(captain, 0);
    }

    // The picker over the current page, its table shown.
    template <class T>
    T* open(const char* file, const std::function<void(T*)>& prepare = nullptr) {
        T* picker = T::createCCBNodeAndAnmitionmanage(file, file);
        EXPECT_NE(picker, nullptr);
        if (picker == nullptr) return nullptr;
        if (prepare) prepare(picker);
        held = picker;  // the test looks at it after it has closed
        currentPage()->addChild(picker, kPickerZ);
        EXPECT_TRUE(runUntil([picker] { return picker->tableView()->visible(); }, 1));
        return picker;
    }
    TeamSelectLayer* openTeamPicker(int replaced = 0, bool guardMode = false) {
        return open<TeamSelectLayer>("TeamSelectLayer", [&](TeamSelectLayer* picker) {
            picker->set_curr_card_type(replaced);
            picker->set_is_guard(guardMode);
        });
    }
    TeamCaptainSelectLayer* openCaptainPicker() { return open<TeamCaptainSelectLayer>("TeamCaptainSelectLayer"); }

    // The card ids the table shows, cell 0 first.
    static std::vector<int> shown(lumen::TableView* table, int rowTag) {
        std::vector<int> ids;
        for (size_t index = 0; index < table->cellCount(); ++index) {
            table->setOffset(table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
            auto* row = dynamic_cast<TeamSelectCell*>(cellRow(table, index, rowTag));
            ids.push_back(row != nullptr && row->get_card_type_object() ? row->get_card_type_object()->get_id() : 0);
        }
        return ids;
    }
    // Taps the enter button of the row that shows the card, where it stands.
    bool pick(lumen::TableView* table, int rowTag, int cardId) {
        for (size_t index = 0; index < table->cellCount(); ++index) {
            table->setOffset(table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
            auto* row = dynamic_cast<TeamSelectCell*>(cellRow(table, index, rowTag));
            if (row == nullptr || !row->get_card_type_object() || row->get_card_type_object()->get_id() != cardId)
                continue;
            auto* button = dynamic_cast<lumen::Button*>(findMember(row, "m_pEnterStageBtn"));
            if (button == nullptr) break;
            lumen::Rect box = button->worldBounds();
            lumen::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
            auto claimed = tap(centre);
            return std::find(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(button)) != claimed.end();
        }
        ADD_FAILURE() << "no row to pick card " << cardId;
        return false;
    }
    // The one reply to the request `send` makes, its params parsed.
    std::optional<ReplyProbe::Reply> replyTo(const char* key, const std::function<void()>& send, Json::Value& params) {
        auto reply = exchange(ActionManage::shareManager(), key, send);
        if (reply) {
            EXPECT_TRUE(NodexJson::parse(reply->params, params));
        }
        return reply;
    }

    // The first card of the list in no team role.
    static int anyFreeCard() {
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_card_list()) {
            auto* card = static_cast<card_pObject*>(element);
            if (card->get_in_team() == 0) return card->get_id();
        }
        return 0;
    }

    int captain = 0, member = 0, guard = 0, speedHigh = 0, speedLow = 0, defence = 0;
    lumen::RefPtr<lumen::Node> held;
};

TEST_F(TeamPickerTest, BothPickersListOnlyFreeCardsUnderEachFilter) {
    struct Filter {
        const char* handler;
        std::vector<int> ids;
    };
    const std::vector<Filter> filters = {
        {"on_attact_click", {}},  // the attack cards are the captain and the guard
        {"on_speed_click", {speedHigh, speedLow}},
        {"on_defend_click", {defence}},  // the defence member is left out
        {"on_all_click", {speedHigh, speedLow, defence}},
    };
    struct Picker {
        const char* name;
        std::function<lumen::Node*()> open;
        std::function<lumen::TableView*(lumen::Node*)> table;
        int rowTag;
    };
    const std::vector<Picker> pickers = {
        {"team", [this] { return openTeamPicker(); },
         [](lumen::Node* n) { return static_cast<TeamSelectLayer*>(n)->tableView(); }, TeamSelectLayer::kRowTag},
        {"captain", [this] { return openCaptainPicker(); },
         [](lumen::Node* n) { return static_cast<TeamCaptainSelectLayer*>(n)->tableView(); },
         TeamCaptainSelectLayer::kRowTag},
    };
    for (const Picker& picker : pickers) {
        SCOPED_TRACE(picker.name);
        lumen::Node* node = picker.open();
        ASSERT_NE(node, nullptr);
        lumen::TableView* table = picker.table(node);
        EXPECT_EQ(sorted(shown(table, picker.rowTag)), sorted({speedHigh, speedLow, defence}));  // filter 0 on entering
        // The rows' cells and where the row stands in its cell.
        EXPECT_FLOAT_EQ(table->cellOrigin(1).y - table->cellOrigin(0).y, 77.5f);
        lumen::Node* row = cellRow(table, 0, picker.rowTag);
        ASSERT_NE(dynamic_cast<TeamSelectCell*>(row), nullptr);
        EXPECT_EQ(row->position(), lumen::Point(156.25f, 38.75f));
        EXPECT_EQ(table->worldBounds().origin, findMember(node, "table_node")->worldBounds().origin);

        for (const Filter& filter : filters) {
            SCOPED_TRACE(filter.handler);
            ASSERT_TRUE(press(node, filter.handler));
            EXPECT_EQ(table->cellCount(), filter.ids.size());
            EXPECT_EQ(sorted(shown(table, picker.rowTag)), sorted(filter.ids));
        }
        ASSERT_TRUE(press(node, "on_back_click"));
        EXPECT_EQ(node->parent(), nullptr);
    }
}

TEST_F(TeamPickerTest, TheTableWaitsForTheOpeningTimeline) {
    auto* picker = TeamSelectLayer::createCCBNodeAndAnmitionmanage("TeamSelectLayer", "TeamSelectLayer");
    ASSERT_NE(picker, nullptr);
    held = picker;
    currentPage()->addChild(picker, kPickerZ);
    ASSERT_NE(picker->tableView(), nullptr);
    EXPECT_FALSE(picker->tableView()->visible());
    stepFrames(6);  // 0.1 s of the 0.2 s timeline
    EXPECT_FALSE(picker->tableView()->visible());
    EXPECT_TRUE(runUntil([picker] { return picker->tableView()->visible(); }, 1));
}

// A pick sends the replaced card (0 to add) and the team the picker is
// for; the server's change set moves the marks and the picker closes.
TEST_F(TeamPickerTest, APickSendsItsSwitchAndTheSuccessClosesThePicker) {
    struct Case {
        const char* name;
        int replaced;  // 0 adds
        bool guardMode;
        int team;  // "id" sent
        int newMark;
    };
    const std::vector<Case> cases = {
        {"add to the formation", 0, false, 1, TeamSelectCell::kBattleTeam},
        {"add a guard", 0, true, 0, TeamSelectCell::kGuardTeam},
        {"replace a member", member, false, 1, TeamSelectCell::kBattleTeam},
        // The card panel's replace opens the formation picker for a guard too.
        {"replace a guard", guard, false, 1, TeamSelectCell::kGuardTeam},
        {"replace the captain", captain, false, 1, TeamSelectCell::kCaptain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int replaced = c.replaced;
        const int chosen = anyFreeCard();
        ASSERT_NE(chosen, 0);
        TeamSelectLayer* picker = openTeamPicker(replaced, c.guardMode);
        ASSERT_NE(picker, nullptr);
        lumen::TableView* table = picker->tableView();
        Json::Value params;
        const auto reply = replyTo(
            kSwitchKey, [&] { ASSERT_TRUE(pick(table, TeamSelectLayer::kRowTag, chosen)); }, params);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ret, gameserver::kRetOk) << reply->allData;
        EXPECT_EQ(params["old_card_id"].asInt(), replaced);
        EXPECT_EQ(params["new_card_id"].asInt(), chosen);
        EXPECT_EQ(params["id"].asInt(), c.team);
        ASSERT_TRUE(pumpNetworkUntil([picker] { return picker->parent() == nullptr; }));
        // The change set's cards come back by id.
        EXPECT_TRUE(pumpNetworkUntil([&] { return markOf(chosen) == c.newMark; }));
        if (replaced != 0) {
            EXPECT_EQ(markOf(replaced), 0);
        }
    }
}

TEST_F(TeamPickerTest, AnotherScreensSwitchClosesThePickerAndARefusedPickKeepsItOpen) {
    TeamSelectLayer* picker = openTeamPicker();
    ASSERT_NE(picker, nullptr);
    // The card left the role on the server: the pick is refused.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) { edit.state().cards.remove(defence); }));
    Json::Value params;
    auto reply = replyTo(
        kSwitchKey, [&] { ASSERT_TRUE(pick(picker->tableView(), TeamSelectLayer::kRowTag, defence)); }, params);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ret, gameserver::kRetNoSuchCard);
    stepFrames(2);
    EXPECT_NE(picker->parent(), nullptr);
    EXPECT_EQ(alertTexts().size(), 1u);

    // A switch another screen asked for (the team page's remove button).
    reply = replyTo(
        kSwitchKey, [this] { CardLogic::share()->action_switch_team_card_one_by_one(member, 0); }, params);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ret, gameserver::kRetOk) << reply->allData;
    EXPECT_TRUE(pumpNetworkUntil([picker] { return picker->parent() == nullptr; }));
}

// The newbie guide works the team picker without touches or senders.
TEST_F(TeamPickerTest, TheGuidesHooksReachTheRowsAndPickWithoutASender) {
    TeamSelectLayer* picker = openTeamPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getCell(picker->get_table_list()->count()), nullptr);
    lumen::TableViewCell* cell = picker->getCell(0);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<TeamSelectCell*>(cell->childByTag(TeamSelectLayer::kRowTag));
    ASSERT_NE(row, nullptr);
    const int chosen = row->get_card_type_object()->get_id();
    Json::Value params;
    const auto reply = replyTo(
        kSwitchKey, [&] { picker->on_select_callback(row); }, params);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ret, gameserver::kRetOk) << reply->allData;
    EXPECT_EQ(params["new_card_id"].asInt(), chosen);
    EXPECT_TRUE(pumpNetworkUntil([picker] { return picker->parent() == nullptr; }));
    EXPECT_TRUE(pumpNetworkUntil([chosen] { return markOf(chosen) == TeamSelectCell::kBattleTeam; }));
}

TEST_F(TeamPickerTest, TheCaptainPickerMakesThePickTheCaptainOrAlertsAndStays) {
    TeamCaptainSelectLayer* picker = openCaptainPicker();
    ASSERT_NE(picker, nullptr);
    lumen::TableView* table = picker->tableView();
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) { edit.state().cards.remove(defence); }));
    Json::Value params;
    auto reply = replyTo(
        kLeaderKey, [&] { ASSERT_TRUE(pick(table, TeamCaptainSelectLayer::kRowTag, defence)); }, params);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ret, gameserver::kRetNoSuchCard);
    stepFrames(2);
    EXPECT_NE(picker->parent(), nullptr);
    EXPECT_EQ(alertTexts().size(), 1u);
    EXPECT_EQ(markOf(captain), TeamSelectCell::kCaptain);

    // The guide's way: the first row's own select button, with no sender.
    auto* row = dynamic_cast<TeamSelectCell*>(cellRow(table, 0, TeamCaptainSelectLayer::kRowTag));
    ASSERT_NE(row, nullptr);
    const int chosen = row->get_card_type_object()->get_id();
    ASSERT_NE(chosen, defence);
    reply = replyTo(
        kLeaderKey, [&] { row->on_select_click(nullptr, 0); }, params);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ret, gameserver::kRetOk) << reply->allData;
    EXPECT_EQ(params["id"].asInt(), chosen);
    EXPECT_TRUE(pumpNetworkUntil([picker] { return picker->parent() == nullptr; }));
    EXPECT_TRUE(pumpNetworkUntil([chosen] { return markOf(chosen) == TeamSelectCell::kCaptain; }));
    EXPECT_EQ(markOf(captain), 0);
}

// The game can end with the captain picker open: its leaving the stage then
// must not build the network again after the singletons are gone (the
// fixture's teardown reports it).
TEST_F(TeamPickerTest, ACaptainPickerOpenWhenTheGameEndsBuildsNothingAgain) {
    ASSERT_NE(openCaptainPicker(), nullptr);
}
