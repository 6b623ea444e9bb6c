// The team screen over loopback, opened from the bottom bar as the player
// opens it: the pager of team cards and its swipes and snaps, the sliding
// formation and guard panels, their slots and remove buttons, the pickers
// and the editor they open, the return card of the card screens and the
// labels.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameData/role_expObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"

namespace {

constexpr const char* kSwitchKey = KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE);
constexpr int kMember = gameserver::keys::card::kMember;
constexpr int kGuard = gameserver::keys::card::kGuard;
constexpr float kWidth = 320.f;
constexpr float kHeight = 480.f;
// Where a swipe runs: above the portraits, under the panels, where only
// labels stand.
constexpr float kSwipeY = 390.f;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

lumen::NotificationCenter& notifications() { return lumen::Engine::current()->notifications(); }

// The cards a panel's frames hold, by the record id of each portrait (0 for
// an empty frame).
template <class Panel>
std::vector<int> portraitIds(Panel* panel) {
    std::vector<int> ids;
    for (size_t i = 0; i < Panel::kSlots; ++i) {
        lumen::Sprite* frame = panel->slotFrame(i);
        auto* portrait =
            frame != nullptr && frame->childCount() == 1 ? dynamic_cast<TeamCard*>(frame->children()[0]) : nullptr;
        ids.push_back(portrait != nullptr ? portrait->get_card_p_id() : 0);
    }
    return ids;
}

template <class Panel>
std::vector<bool> liveRemoveButtons(Panel* panel) {
    std::vector<bool> live;
    for (size_t i = 0; i < Panel::kSlots; ++i) {
        lumen::Button* button = panel->removeButton(i);
        live.push_back(button != nullptr && button->visible() && button->touchEnabled());
    }
    return live;
}

}  // namespace

// The captain (the starting card), two battle cards, two guards and a free
// card: five pages, the guards last.
class TeamLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{gameserver::keys::role::kLevel, 20}});
        // The captain stands on place 1.
        members_ = {seeds::teamCard(edit, 10033, kMember, 0), seeds::teamCard(edit, 10023, kMember, 2)};
        guards_ = {seeds::teamCard(edit, 10014, kGuard, 6), seeds::teamCard(edit, 10024, kGuard, 7)};
        free_ = seeds::card(edit, 10034);
        moreMembers(edit);
    }
    virtual void moreMembers(gameserver::RoleEdit&) {}

    void SetUp() override {
        PlayerTest::SetUp();
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_card_list()) {
            auto* card = static_cast<card_pObject*>(element);
            if (card->get_in_team() == TeamSelectCell::kCaptain) captain_ = card->get_id();
        }
        ASSERT_NE(captain_, 0);
    }

    // The team screen from the bottom bar, its card team drawn and its
    // panels settled.
    TeamLayer* openTeam() {
        EXPECT_TRUE(press(GameLayer::shareScene(), "on_team_click"));
        return settle(afterSwap());
    }
    // The team screen as a card screen's back button shows it.
    TeamLayer* openTeamReturningTo(int cardId) {
        TeamLayer* team = TeamLayer::createCCBNodeAndAnmitionmanage("TeamLayer", "TeamLayer");
        EXPECT_NE(team, nullptr);
        if (team == nullptr) return nullptr;
        team->set_return_card_id(cardId);
        GameLayer::shareScene()->replayerLayer(team, 3);
        return settle(afterSwap());
    }
    lumen::Layer* afterSwap() {
        advance(GameLayer::kSwapSeconds);
        return currentPage();
    }
    TeamLayer* settle(lumen::Layer* page) {
        auto* team = dynamic_cast<TeamLayer*>(page);
        EXPECT_NE(team, nullptr);
        if (team == nullptr) return nullptr;
        EXPECT_TRUE(pumpNetworkUntil([team] { return requestsInFlight() == 0 && team->pageCount() > 0; }));
        advance(TeamLayer::kPanelSeconds);
        return team;
    }

    // One finger across the pager: right to left for a positive `dx`.
    void swipe(float dx) {
        drag(lumen::Point(kWidth / 2 + dx / 2, kSwipeY), lumen::Point(kWidth / 2 - dx / 2, kSwipeY));
    }

    // The pager on page `index`, its snap and the panels' slide done.
    void turnTo(TeamLayer* team, int index) {
        lumen::Array* pages = team->get_query_team_list();
        const int pagesAway = std::abs(index - team->currentIndex());
        notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, pages->at(static_cast<size_t>(index)));
        advance(std::max(TeamLayer::kPanelSeconds, pagesAway * TeamLayer::kPageSeconds));
        ASSERT_EQ(team->currentIndex(), index);
    }
    static int pageCard(TeamLayer* team, int index) {
        auto* card = team->get_query_team_list()->at<card_pObject>(static_cast<size_t>(index));
        return card != nullptr ? card->get_id() : 0;
    }
    // The card ids of the pages in order, from the ViewCards in the pager.
    static std::vector<int> pageTypes(TeamLayer* team) {
        std::vector<int> types;
        for (lumen::Node* page : team->pager()->container()->children()) {
            auto* portrait = page->childCount() == 1 ? dynamic_cast<ViewCard*>(page->children()[0]) : nullptr;
            types.push_back(portrait != nullptr ? portrait->get_card_type() : 0);
        }
        return types;
    }
    static int typeOf(int cardId) {
        card_pObject* card = CoreData::shareCoreData()->get_card_by_id(cardId);
        return card != nullptr ? card->get_card_type() : 0;
    }
    static std::string frameOfToggle(TeamLayer* team) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(team, "guard_team_btn"));
        lumen::NinePatch* normal = button != nullptr ? button->background(lumen::Button::State::Normal) : nullptr;
        lumen::NinePatch* pressed = button != nullptr ? button->background(lumen::Button::State::Highlighted) : nullptr;
        if (normal == nullptr || pressed == nullptr) return "<none>";
        return normal->imageName() == pressed->imageName() ? normal->imageName() : "<two frames>";
    }

    // Presses a panel's remove button: the switch it sends takes `cardId`
    // out ("id" 1 for the formation, 0 for the guards), and the screen is
    // rebuilt with one page less.
    bool removeBySlotButton(TeamLayer* team, lumen::Node* panel, const char* handler, int cardId, int teamId) {
        const int pages = team->pageCount() - 1;
        bool pressed = false;
        auto reply = exchange(ActionManage::shareManager(), kSwitchKey, [&] { pressed = press(panel, handler); });
        Json::Value params;
        if (!pressed || !reply || reply->ret != 0 || !NodexJson::parse(reply->params, params)) return false;
        EXPECT_EQ(params["old_card_id"].asInt(), cardId);
        EXPECT_EQ(params["new_card_id"].asInt(), 0);
        EXPECT_EQ(params["id"].asInt(), teamId);
        return pumpNetworkUntil([team, pages] { return requestsInFlight() == 0 && team->pageCount() == pages; });
    }

    int captain_ = 0;
    std::vector<int> members_;
    std::vector<int> guards_;
    int free_ = 0;
};

TEST_F(TeamLayerTest, PagesFollowTheTeamCaptainFirstAndGuardsLast) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->z(), 2);
    ASSERT_EQ(team->pageCount(), 5);
    const std::vector<int> order = {captain_, members_[0], members_[1], guards_[0], guards_[1]};
    std::vector<int> types;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pageCard(team, i), order[static_cast<size_t>(i)]) << i;
        types.push_back(typeOf(order[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(pageTypes(team), types);
    // Page i stands at i screen widths, its portrait in the middle.
    const std::vector<lumen::Node*>& pages = team->pager()->container()->children();
    EXPECT_EQ(pages[3]->position(), lumen::Point(3 * kWidth + 160, kHeight / 2));
    EXPECT_EQ(team->pager()->contentSize().width, 5 * kWidth);
    ASSERT_NE(team->cardPanel(), nullptr);
    EXPECT_EQ(team->cardPanel()->z(), TeamLayer::kCardPanelZ);
    EXPECT_EQ(team->cardPanel()->get_card_id(), captain_);

    // The formation panel: the captain, the two members, two empty slots.
    EXPECT_TRUE(team->roleTeamShown());
    EXPECT_EQ(portraitIds(team->roleNode()), (std::vector<int>{members_[0], members_[1], 0, 0}));
    EXPECT_EQ(liveRemoveButtons(team->roleNode()), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(team->roleNode()->captainCard()->get_id(), captain_);
    EXPECT_EQ(portraitIds(team->guardNode()), (std::vector<int>{guards_[0], guards_[1], 0, 0, 0}));
    auto* portrait = dynamic_cast<TeamCard*>(team->roleNode()->slotFrame(1)->children()[0]);
    EXPECT_EQ(portrait->get_card_id(), typeOf(members_[1]));
    EXPECT_FLOAT_EQ(portrait->scaleX(), 0.5f);
    const lumen::Size frame = team->roleNode()->slotFrame(1)->contentSize();
    EXPECT_EQ(portrait->position(), lumen::Point(frame.width / 2, frame.height / 2));

    // The command in use of the level's most, and the fight power.
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    ASSERT_NE(role, nullptr);
    ASSERT_NE(role->get_exp_config(), nullptr);
    auto text = [team](const char* name) { return dynamic_cast<lumen::Label*>(findMember(team, name))->getString(); };
    EXPECT_EQ(text("m_pCommandLabel"), std::to_string(role->get_team_command()) + "/" +
                                           std::to_string(role->get_exp_config()->getrole_exp_command()));
    EXPECT_EQ(text("m_pFightPower"), std::to_string(role->get_f_capacity()));
}

// A swipe turns a page only when it is longer than a third of the width
// (106.67 points); the pager snaps back at either end.
TEST_F(TeamLayerTest, SwipesTurnAPageOnlyPastAThirdOfTheWidth) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    struct Case {
        int from;
        float dx;  // positive: the finger moves left, towards the next page
        int to;
    };
    const Case kCases[] = {
        {0, 106, 0}, {0, 107, 1}, {1, -106, 1}, {1, -107, 0}, {0, -150, 0}, {4, 150, 4}, {3, 200, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.dx));
        turnTo(team, c.from);
        swipe(c.dx);
        EXPECT_EQ(team->currentIndex(), c.to);
        advance(TeamLayer::kPageSeconds);
        EXPECT_FLOAT_EQ(team->pager()->offset().x, -c.to * kWidth);
        EXPECT_EQ(team->cardPanel()->get_card_id(), pageCard(team, c.to));
    }
}

TEST_F(TeamLayerTest, TheSnapMovesAPageInAThirdOfASecond) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->pager()->offset().x, 0);
    notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, team->get_query_team_list()->at(1));
    advance(0.25);
    EXPECT_GT(team->pager()->offset().x, -kWidth);
    EXPECT_LT(team->pager()->offset().x, -kWidth / 2);
    advance(0.05);
    EXPECT_FLOAT_EQ(team->pager()->offset().x, -kWidth);
    EXPECT_TRUE(log_.contains("-320"));

    // Two pages take twice as long; a card not in the team turns nothing.
    notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, team->get_query_team_list()->at(3));
    advance(0.5);
    EXPECT_NE(team->pager()->offset().x, -3 * kWidth);
    advance(0.1);
    EXPECT_FLOAT_EQ(team->pager()->offset().x, -3 * kWidth);
    notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, CoreData::shareCoreData()->get_card_by_id(free_));
    notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION);
    EXPECT_EQ(team->currentIndex(), 3);
}

// The toggle slides the other panel in over 0.5 s and turns to the first
// card of that panel; a second tap while the panels move does nothing.
TEST_F(TeamLayerTest, TheToggleSwitchesPanelsOncePerSlide) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(frameOfToggle(team), TeamLayer::kGuardButtonFrame);
    ASSERT_TRUE(press(team, "on_select_guard_team_click"));
    EXPECT_FALSE(team->roleTeamShown());
    EXPECT_TRUE(team->panelsMoving());
    EXPECT_EQ(frameOfToggle(team), TeamLayer::kRoleButtonFrame);
    EXPECT_EQ(team->currentIndex(), 4);  // the last card is a guard
    advance(0.2);
    ASSERT_TRUE(press(team, "on_select_guard_team_click"));
    EXPECT_FALSE(team->roleTeamShown());
    advance(0.3);
    EXPECT_FALSE(team->panelsMoving());
    EXPECT_EQ(team->guardNode()->position(), lumen::Point(kWidth / 2, kHeight));
    EXPECT_EQ(team->roleNode()->position(), lumen::Point(kWidth / 2 - team->roleNode()->contentSize().width, kHeight));

    advance(TeamLayer::kPanelSeconds);
    ASSERT_TRUE(press(team, "on_select_guard_team_click"));
    EXPECT_TRUE(team->roleTeamShown());
    EXPECT_EQ(team->currentIndex(), 0);
    advance(TeamLayer::kPanelSeconds);
    EXPECT_EQ(team->roleNode()->position(), lumen::Point(kWidth / 2, kHeight));
    EXPECT_EQ(team->guardNode()->position(),
              lumen::Point(kWidth / 2 + team->guardNode()->contentSize().width, kHeight));
    EXPECT_EQ(frameOfToggle(team), TeamLayer::kGuardButtonFrame);

    // Turning to a guard's page slides the guard panel in by itself.
    turnTo(team, 3);
    EXPECT_FALSE(team->roleTeamShown());
}

// The card screens come back with their card: every redraw turns to it,
// also one an equipment change makes after the player swiped away.
TEST_F(TeamLayerTest, TheReturnCardIsShownOnEveryRedraw) {
    TeamLayer* team = openTeamReturningTo(guards_[0]);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->z(), 3);
    EXPECT_EQ(team->currentIndex(), 3);
    EXPECT_EQ(team->cardPanel()->get_card_id(), guards_[0]);
    EXPECT_FALSE(team->roleTeamShown());
    swipe(-150);
    advance(TeamLayer::kPanelSeconds);
    ASSERT_EQ(team->currentIndex(), 2);
    notifications().post(EQUIP_LIST_CHANGE);
    EXPECT_EQ(team->currentIndex(), 3);
    advance(TeamLayer::kPageSeconds);
    EXPECT_FLOAT_EQ(team->pager()->offset().x, -3 * kWidth);
}

// A team list that turns out empty leaves no page and no card to read:
// swipes, the toggle and the fifth-card button read none.
TEST_F(TeamLayerTest, AnEmptyTeamClearsThePagesAndReadsNoCard) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    CardLogic::share()->set_team_list(lumen::Array::create());
    notifications().post(CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION);
    EXPECT_EQ(team->pageCount(), 0);
    EXPECT_EQ(team->pager()->container()->childCount(), 0u);
    EXPECT_EQ(team->cardPanel(), nullptr);
    EXPECT_EQ(portraitIds(team->roleNode()), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(liveRemoveButtons(team->guardNode()), (std::vector<bool>(5, false)));
    EXPECT_EQ(team->roleNode()->captainCard(), nullptr);

    swipe(150);
    swipe(-150);
    ASSERT_TRUE(press(team, "on_select_guard_team_click"));
    notifications().post(VIEWCARD_SELECT_CLICK_NOTIFICATION);
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage(), team);
    ASSERT_TRUE(press(team, "on_select_team_4_click"));
    EXPECT_NE(findFirst<TeamSelectLayer>(team), nullptr);

    // The next list draws the team again.
    CardLogic::share()->query_card_team_list();
    ASSERT_TRUE(pumpNetworkUntil([team] { return team->pageCount() == 5; }));
    EXPECT_NE(team->cardPanel(), nullptr);
}

// Slots with a card turn to its page; empty slots open the pickers: the
// formation picker under the guide's tag, the guard picker in guard mode.
TEST_F(TeamLayerTest, SlotsTurnToTheirCardOrOpenThePickers) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(press(team->roleNode(), "on_select_team_2_click"));
    EXPECT_EQ(team->currentIndex(), 2);
    ASSERT_TRUE(press(team->roleNode(), "on_select_captian_click"));
    EXPECT_EQ(team->currentIndex(), 0);

    ASSERT_TRUE(press(team->roleNode(), "on_select_team_3_click"));
    auto* picker = dynamic_cast<TeamSelectLayer*>(team->childByTag(kFormationPickerTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->get_is_guard());
    EXPECT_EQ(picker->z(), TeamLayer::kOpenedZ);
    picker->detach();

    // The guard panel, slid in; its third slot is empty.
    ASSERT_TRUE(press(team, "on_select_guard_team_click"));
    advance(TeamLayer::kPanelSeconds);
    ASSERT_TRUE(press(team->guardNode(), "on_select_team_1_click"));
    EXPECT_EQ(team->currentIndex(), 3);
    ASSERT_TRUE(press(team->guardNode(), "on_select_team_3_click"));
    picker = findFirst<TeamSelectLayer>(team);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->get_is_guard());
    EXPECT_EQ(team->childByTag(kFormationPickerTag), nullptr);
    picker->detach();

    // The guide opens the formation picker with no sender.
    team->on_select_team_2_click();
    EXPECT_NE(dynamic_cast<TeamSelectLayer*>(team->childByTag(kFormationPickerTag)), nullptr);
}

// The fifth-card button turns to page 4 when there is one, otherwise opens
// the formation picker; the guard's remove button sends the switch with
// "id" 0, and the answer rebuilds the screen without the card.
TEST_F(TeamLayerTest, RemovingAGuardRebuildsTheScreenAndTheFifthCardButtonFollows) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(press(team, "on_select_team_4_click"));
    EXPECT_EQ(team->currentIndex(), 4);
    EXPECT_EQ(findFirst<TeamSelectLayer>(team), nullptr);
    advance(TeamLayer::kPanelSeconds);

    ASSERT_FALSE(team->roleTeamShown());
    ASSERT_TRUE(removeBySlotButton(team, team->guardNode(), "on_remove_2_click", guards_[1], 0));
    EXPECT_EQ(portraitIds(team->guardNode()), (std::vector<int>{guards_[0], 0, 0, 0, 0}));
    EXPECT_EQ(team->currentIndex(), 3);

    ASSERT_TRUE(press(team, "on_select_team_4_click"));
    auto* picker = findFirst<TeamSelectLayer>(team);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->z(), TeamLayer::kOpenedZ);
}

TEST_F(TeamLayerTest, RemovingAMemberSendsTheFormationSwitch) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(removeBySlotButton(team, team->roleNode(), "on_remove_1_click", members_[0], 1));
    EXPECT_EQ(portraitIds(team->roleNode()), (std::vector<int>{members_[1], 0, 0, 0}));
    EXPECT_EQ(liveRemoveButtons(team->roleNode()), (std::vector<bool>{true, false, false, false}));
}

// The editor from either edit button, the pager still until it ends; the
// big portrait opens the card's equipment page, which comes back here.
TEST_F(TeamLayerTest, TheEditorHoldsThePagerAndThePortraitOpensTheEquipment) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    for (lumen::Node* source : {static_cast<lumen::Node*>(team), static_cast<lumen::Node*>(team->roleNode())}) {
        const char* handler = source == team ? "on_select_role_team_click" : "on_edit_team_click";
        SCOPED_TRACE(handler);
        ASSERT_TRUE(press(source, handler));
        EditTeamLayer* editor = findFirst<EditTeamLayer>(team);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->z(), TeamLayer::kOpenedZ);
        EXPECT_FALSE(team->pager()->touchEnabled());
        notifications().post(EDITTEAM_END_NOTIFICATION);
        EXPECT_TRUE(team->pager()->touchEnabled());
        editor->detach();
        // The editor asked for the card team on opening.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    turnTo(team, 1);
    ViewCard* portrait = dynamic_cast<ViewCard*>(team->pager()->container()->children()[1]->children()[0]);
    ASSERT_NE(portrait, nullptr);
    ASSERT_TRUE(press(portrait, "on_select_click"));
    auto* hub = dynamic_cast<CardEquipLayer*>(afterSwap());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->z(), 4);
    EXPECT_EQ(hub->get_card_id(), members_[0]);
    EXPECT_EQ(hub->getReturnLayer(), E_RETURN_TEAM);

    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    ASSERT_TRUE(press(hub, "on_back_click"));
    TeamLayer* back = settle(afterSwap());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentIndex(), 1);
}

// A redraw with the same cards keeps the pages: new portrait buttons would
// register after a popup open over the screen and take its taps. The
// editor's own card-team query answers the team screen too.
TEST_F(TeamLayerTest, RedrawsUnderAPopupLeaveItsTouchesAlone) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    lumen::RefPtr<lumen::Node> firstPage = team->pager()->container()->children().front();
    ASSERT_TRUE(press(team, "on_select_role_team_click"));
    EditTeamLayer* editor = findFirst<EditTeamLayer>(team);
    ASSERT_NE(editor, nullptr);
    lumen::RefPtr<NotificationRecorder> lists = NotificationRecorder::create({CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION});
    ASSERT_TRUE(pumpNetworkUntil(
        [&lists] { return requestsInFlight() == 0 && lists->count(CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION) == 1; }));
    notifications().post(EQUIP_LIST_CHANGE);
    EXPECT_EQ(team->pager()->container()->children().front(), firstPage.get());
    EXPECT_FALSE(team->pager()->visible());

    lumen::Node* captainFrame = editor->childByTag(1 + EditTeamLayer::kFrameTagBase);
    ASSERT_NE(captainFrame, nullptr);
    const lumen::Point onCaptain = captainFrame->parent()->toWorld(captainFrame->position());
    const auto claimed = touchBegin(onCaptain);
    EXPECT_EQ(claimed, (std::vector<lumen::Ref*>{editor}));
    EXPECT_NE(editor->draggedPortrait(), nullptr);
    touchEnd(onCaptain);

    notifications().post(EDITTEAM_END_NOTIFICATION);
    EXPECT_TRUE(team->pager()->visible());
}

// The screen stops listening when it leaves: a team list or a panel's tap
// after that reaches nothing.
TEST_F(TeamLayerTest, LeavingTheStageStopsEveryObserver) {
    lumen::RefPtr<TeamLayer> team = openTeam();
    ASSERT_TRUE(team);
    ASSERT_TRUE(press(GameLayer::shareScene(), "on_home_page_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_FALSE(team->onStage());
    for (const char* name : {TEAM_ADD_NEW_CARD_NOTIFICATION, TEAM_GUARD_ADD_NEW_CARD_NOTIFICATION,
                             TEAM_EDIT_NOTIFICATION, VIEWCARD_SELECT_CLICK_NOTIFICATION})
        notifications().post(name);
    notifications().post(TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, team->get_query_team_list()->at(2));
    EXPECT_EQ(findFirst<TeamSelectLayer>(team.get()), nullptr);
    EXPECT_EQ(findFirst<EditTeamLayer>(team.get()), nullptr);
    EXPECT_EQ(team->currentIndex(), 0);
    EXPECT_EQ(currentPage()->kindName(), "HomePageLayer");
}

// Five battle cards besides the captain: four slots show the first four.
class TeamLayerFullFormationTest : public TeamLayerTest {
protected:
    void moreMembers(gameserver::RoleEdit& edit) override {
        int place = 3;
        for (int type : {10015, 10025, 10035}) members_.push_back(seeds::teamCard(edit, type, kMember, place++));
    }
};

TEST_F(TeamLayerFullFormationTest, MoreThanFourBattleCardsFillFourSlots) {
    TeamLayer* team = openTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->pageCount(), 8);
    EXPECT_EQ(portraitIds(team->roleNode()), (std::vector<int>{members_[0], members_[1], members_[2], members_[3]}));
    EXPECT_EQ(liveRemoveButtons(team->roleNode()), (std::vector<bool>(4, true)));
    EXPECT_EQ(pageCard(team, 5), members_[4]);
}
