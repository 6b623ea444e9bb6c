// The team screen end to end against the bundled server over loopback: opened
// from the bottom bar, a free card added to an empty formation slot and
// taken out again, the formation rearranged in the editor and saved, and a
// piece from the bag put on the captain from the card panel's slot, each
// step through the buttons where they stand and the server's replies.
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"
#include "support/TeamPlaces.h"

namespace {

namespace cardKeys = gameserver::keys::card;

using Places = TeamPlaces;

constexpr int kCaptain = 1;       // the new role's starting card
constexpr int kCaptainPlace = 1;  // where the new role's captain stands
constexpr int kMemberType = 10033;
constexpr int kMemberPlace = 0;
constexpr int kFreeType = 10023;
constexpr int kOtherFreeType = 10034;
constexpr int kFirstFreePlace = 2;  // a card added to the battle team stands here
constexpr int kBagPieceType = 101;  // a weapon: position 1, the card panel's slot 4
constexpr int kWeaponSlot = 4;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

CoreData* playerState() { return CoreData::shareCoreData(); }

equip_pObject* pieceOf(int id) {
    lumen::Array* pieces = playerState()->get_my_equip_list();
    for (size_t i = 0; pieces != nullptr && i < pieces->count(); ++i) {
        auto* piece = pieces->at<equip_pObject>(i);
        if (piece != nullptr && piece->get_id() == id) return piece;
    }
    return nullptr;
}

lumen::Point centreOf(const lumen::Node* node) {
    const lumen::Rect box = node->worldBounds();
    return lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

template <class T>
std::vector<T*> childrenOf(const lumen::Node* parent) {
    std::vector<T*> found;
    for (lumen::Node* child : parent->children())
        if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
    return found;
}

// The card record ids of the portraits in a slot frame.
std::vector<int> portraitsIn(const lumen::Node* frame) {
    std::vector<int> ids;
    if (frame == nullptr) return ids;
    for (TeamCard* portrait : childrenOf<TeamCard>(frame)) ids.push_back(portrait->get_card_p_id());
    return ids;
}

}  // namespace

// The captain on place 1, one battle-team member on place 0, two free
// cards and a weapon in the bag; level 20 lets four cards into battle.
class TeamRoadTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{gameserver::keys::role::kLevel, 20}});
        member_ = seeds::card(edit, kMemberType, 0, cardKeys::kMember);
        seeds::seat(edit, member_, kMemberType, kMemberPlace);
        free_ = seeds::card(edit, kFreeType, 4);
        seeds::card(edit, kOtherFreeType, 2);
        bagPiece_ = seeds::piece(edit, kBagPieceType);
    }

    void SetUp() override {
        PlayerTest::SetUp();
        // The home page's own queries are answered, so no waiting overlay
        // lies over the bottom bar.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    static TeamLayer* teamScreen() { return dynamic_cast<TeamLayer*>(GameLayer::shareScene()->getCurrLayer()); }

    // The server's team places and a card's team mark.
    Places serverPlaces() {
        Places places;
        seed([&](gameserver::RoleEdit& edit) { places = storedTeamPlaces(edit.state()); });
        return places;
    }
    int serverMark(int cardId) {
        int mark = -1;
        seed([&](gameserver::RoleEdit& edit) {
            if (const Json::Value* card = edit.state().cards.find(cardId)) mark = (*card)[cardKeys::kInTeam].asInt();
        });
        return mark;
    }
    // The card types of the pager's pages, first page first.
    static std::vector<int> pageTypes(TeamLayer* screen) {
        std::vector<int> types;
        for (lumen::Node* page : screen->pager()->container()->children()) {
            std::vector<ViewCard*> portraits = childrenOf<ViewCard>(page);
            types.push_back(portraits.size() == 1 ? portraits[0]->get_card_type() : 0);
        }
        return types;
    }
    static std::vector<int> pageCardIds(TeamLayer* screen) {
        std::vector<int> ids;
        lumen::Array* list = screen->get_query_team_list();
        for (size_t i = 0; list != nullptr && i < list->count(); ++i)
            ids.push_back(list->at<card_pObject>(i)->get_id());
        return ids;
    }

    // The formation slot's card: its portrait, its remove button live.
    static void expectSlot(TeamRoleNode* panel, size_t slot, int cardId) {
        SCOPED_TRACE("formation slot " + std::to_string(slot + 1));
        const bool filled = cardId != 0;
        EXPECT_EQ(portraitsIn(panel->slotFrame(slot)), filled ? std::vector<int>{cardId} : std::vector<int>{});
        lumen::Button* remove = panel->removeButton(slot);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->visible(), filled);
        EXPECT_EQ(remove->touchEnabled(), filled);
    }

    // Taps the enter button of the picker's row that shows the card.
    bool pick(TeamSelectLayer* picker, int cardId) {
        lumen::TableView* table = picker->tableView();
        for (size_t index = 0; table != nullptr && index < table->cellCount(); ++index) {
            table->setOffset(table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
            auto* row = dynamic_cast<TeamSelectCell*>(cellRow(table, index, TeamSelectLayer::kRowTag));
            if (row == nullptr || row->get_card_type_object() == nullptr ||
                row->get_card_type_object()->get_id() != cardId)
                continue;
            auto* button = dynamic_cast<lumen::Button*>(findMember(row, "m_pEnterStageBtn"));
            if (button == nullptr) return false;
            for (lumen::Ref* taker : tap(centreOf(button)))
                if (taker == button) return true;
            return false;
        }
        ADD_FAILURE() << "no row shows card " << cardId;
        return false;
    }

    static lumen::Point editorFrame(const EditTeamLayer* editor, int place) {
        const lumen::Node* frame = editor->childByTag(place + EditTeamLayer::kFrameTagBase);
        EXPECT_NE(frame, nullptr) << place;
        return frame != nullptr ? editor->toWorld(frame->position()) : lumen::Point();
    }

    static std::string textOf(lumen::Node* root, const std::string& name) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, name));
        return label != nullptr ? label->getString() : "<no label " + name + ">";
    }

    // The team screen opened with the bottom bar's button, drawn from the
    // card team it asks for: the captain's and the member's pages, the
    // member in the first formation slot, the captain on the card panel.
    // `screen` holds it.
    void openTeamScreen(lumen::RefPtr<TeamLayer>& screen) {
        ASSERT_TRUE(press(GameLayer::shareScene()->getNavigationButtonLayer(), "on_team_click"));
        advance(GameLayer::kSwapSeconds);
        screen = teamScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(pumpNetworkUntil([&] { return screen->pageCount() == 2 && requestsInFlight() == 0; }));
        const int captainType = playerState()->get_card_by_id(kCaptain)->get_card_type();
        EXPECT_EQ(pageCardIds(screen.get()), (std::vector<int>{kCaptain, member_}));
        EXPECT_EQ(pageTypes(screen.get()), (std::vector<int>{captainType, kMemberType}));
        TeamRoleNode* formation = screen->roleNode();
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(formation->captainCard(), playerState()->get_card_by_id(kCaptain));
        expectSlot(formation, 0, member_);
        for (size_t slot = 1; slot < TeamRoleNode::kSlots; ++slot) expectSlot(formation, slot, 0);
        ASSERT_NE(screen->cardPanel(), nullptr);
        EXPECT_EQ(screen->cardPanel()->get_card_id(), kCaptain);
    }

    int member_ = 0;
    int free_ = 0;
    int bagPiece_ = 0;
};

// A free card added to an empty formation slot from the picker, taken out
// again with its remove button, and a piece from the bag put on the
// captain from the card panel: each change set rebuilds pages and slots.
TEST_F(TeamRoadTest, AddAndRemoveACardAndWearAPieceFromTheBottomBarsTeamScreen) {
    lumen::RefPtr<TeamLayer> screen;
    openTeamScreen(screen);
    ASSERT_FALSE(HasFatalFailure());
    TeamRoleNode* formation = screen->roleNode();
    const int captainType = playerState()->get_card_by_id(kCaptain)->get_card_type();

    // --- an empty slot: the picker; a free card's row: the card joins the
    // battle team, the picker closes and the screen is built again from the
    // card team the change set makes it ask for
    ASSERT_TRUE(press(formation, "on_select_team_2_click"));
    auto* picker = dynamic_cast<TeamSelectLayer*>(screen->childByTag(kFormationPickerTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->z(), TeamLayer::kOpenedZ);
    EXPECT_EQ(picker->get_curr_card_type(), 0);
    EXPECT_FALSE(picker->get_is_guard());
    lumen::RefPtr<TeamSelectLayer> heldPicker(picker);
    ASSERT_TRUE(runUntil([&] { return picker->tableView()->visible(); }, 1));
    EXPECT_EQ(picker->get_table_list()->count(), 2u);  // the two free cards

    lumen::RefPtr<ReplyProbe> teamQueries = probe();
    teamQueries->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_CARD_TEAM_LIST));
    const auto added = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE),
                                [&] { ASSERT_TRUE(pick(picker, free_)); });
    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->ret, 0) << added->data;
    EXPECT_EQ(picker->parent(), nullptr);
    ASSERT_TRUE(pumpNetworkUntil([&] { return screen->pageCount() == 3 && requestsInFlight() == 0; }));
    EXPECT_GE(teamQueries->count(), 1u);
    EXPECT_EQ(pageCardIds(screen.get()), (std::vector<int>{kCaptain, member_, free_}));
    EXPECT_EQ(pageTypes(screen.get()), (std::vector<int>{captainType, kMemberType, kFreeType}));
    EXPECT_EQ(screen->pager()->container()->children()[2]->position(), lumen::Point(2 * 320 + TeamLayer::kPageX, 240));
    expectSlot(formation, 0, member_);
    expectSlot(formation, 1, free_);
    expectSlot(formation, 2, 0);
    EXPECT_EQ(playerState()->get_card_by_id(free_)->get_in_team(), cardKeys::kMember);
    EXPECT_EQ(serverMark(free_), cardKeys::kMember);
    EXPECT_EQ(serverPlaces(), (Places{{kCaptain, kCaptainPlace}, {member_, kMemberPlace}, {free_, kFirstFreePlace}}));
    EXPECT_TRUE(alertTexts().empty());

    // --- its remove button: the card leaves, page and slot with it
    const auto removed = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_SWITCH_TEAM_CARD_ONE_BY_ONE),
                                  [&] { ASSERT_TRUE(press(formation, "on_remove_2_click")); });
    ASSERT_TRUE(removed.has_value());
    ASSERT_EQ(removed->ret, 0) << removed->data;
    ASSERT_TRUE(pumpNetworkUntil([&] { return screen->pageCount() == 2 && requestsInFlight() == 0; }));
    EXPECT_EQ(pageCardIds(screen.get()), (std::vector<int>{kCaptain, member_}));
    EXPECT_EQ(pageTypes(screen.get()), (std::vector<int>{captainType, kMemberType}));
    expectSlot(formation, 0, member_);
    expectSlot(formation, 1, 0);
    EXPECT_EQ(playerState()->get_card_by_id(free_)->get_in_team(), cardKeys::kNotInTeam);
    EXPECT_EQ(serverMark(free_), cardKeys::kNotInTeam);
    EXPECT_EQ(serverPlaces(), (Places{{kCaptain, kCaptainPlace}, {member_, kMemberPlace}}));

    // --- the card panel's weapon slot: the switch list; the bag's weapon
    // goes on the captain and the attack bonus grows by its attack
    TeamShowCardLayer* panel = screen->cardPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0; }));
    advance(1);  // the panel's change animation of the last redraw is over
    ASSERT_EQ(panel->get_card_id(), kCaptain);
    card_pObject* captain = playerState()->get_card_by_id(kCaptain);
    const int bonusBefore = captain->get_att_total() - captain->get_att();
    ASSERT_EQ(textOf(panel, "att_add_ttf"), "+ " + std::to_string(bonusBefore));
    ASSERT_EQ(textOf(panel, "_label_equip_4"), "");

    ASSERT_TRUE(press(panel, "on_select_equip_" + std::to_string(kWeaponSlot) + "_click"));
    auto* list = dynamic_cast<EquipSwitchLayer*>(panel->childByTag(TeamShowCardLayer::kSwitchListTag));
    ASSERT_NE(list, nullptr);
    lumen::RefPtr<EquipSwitchLayer> heldList(list);
    EXPECT_EQ(list->get_switch_from_equip_position(), 1);
    EXPECT_EQ(list->get_card_id(), kCaptain);
    finishTimelines(list);
    lumen::TableView* table = list->tableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(list->numberOfCells(table), 1u);
    auto* row = dynamic_cast<EquipSwitchCell*>(cellRow(table, 0, EquipSwitchLayer::kRowTag));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->get_equip_id(), bagPiece_);
    const equip_pObject* inBag = pieceOf(bagPiece_);
    ASSERT_NE(inBag, nullptr);
    const int pieceAttack = inBag->get_attack();
    ASSERT_GT(pieceAttack, 0);
    const std::string grown = "+ " + std::to_string(bonusBefore + pieceAttack);
    const auto worn = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_EQUIP_LOAD),
                               [&] { ASSERT_TRUE(press(row, "on_select_click")); });
    ASSERT_TRUE(worn.has_value());
    ASSERT_EQ(worn->ret, 0) << worn->data;
    EXPECT_EQ(list->parent(), nullptr);

    // The change set's records reach the player's state and the panel
    // redraws ("out", redraw, "in").
    ASSERT_TRUE(pumpNetworkUntil([&] {
        equip_pObject* piece = pieceOf(bagPiece_);
        return requestsInFlight() == 0 && piece != nullptr && piece->get_card_id() == kCaptain &&
               textOf(panel, "att_add_ttf") == grown;
    })) << textOf(panel, "att_add_ttf")
        << " instead of " << grown;
    EXPECT_EQ(screen->cardPanel(), panel);
    EXPECT_EQ(panel->get_card_id(), kCaptain);
    captain = playerState()->get_card_by_id(kCaptain);
    EXPECT_EQ(captain->get_att_total() - captain->get_att(), bonusBefore + pieceAttack);
    auto* icon = dynamic_cast<lumen::Sprite*>(findMember(panel, "equip_icon_4_sprite"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->imageName(), "equip_101.png");
    EXPECT_EQ(textOf(panel, "_label_level_4"), "0");
    EXPECT_TRUE(alertTexts().empty());
}

// The formation editor opened from the team screen's formation panel: the
// captain dragged onto the member's frame and saved.
TEST_F(TeamRoadTest, TheFormationEditedFromTheTeamScreenIsSaved) {
    lumen::RefPtr<TeamLayer> screen;
    openTeamScreen(screen);
    ASSERT_FALSE(HasFatalFailure());
    TeamRoleNode* formation = screen->roleNode();

    ASSERT_TRUE(press(formation, "on_edit_team_click"));
    std::vector<EditTeamLayer*> editors = childrenOf<EditTeamLayer>(screen.get());
    ASSERT_EQ(editors.size(), 1u);
    lumen::RefPtr<EditTeamLayer> editor(editors[0]);
    EXPECT_EQ(editor->z(), TeamLayer::kOpenedZ);
    EXPECT_FALSE(screen->pager()->touchEnabled());
    ASSERT_TRUE(
        pumpNetworkUntil([&] { return childrenOf<TeamCard>(editor.get()).size() == 2 && requestsInFlight() == 0; }));
    // The editor's own card-team query has been answered while it is open;
    // it takes the finger, not the pages under it.
    const lumen::Point from = editorFrame(editor.get(), kCaptainPlace);
    const lumen::Point to = editorFrame(editor.get(), kMemberPlace);
    touchBegin(from);
    ASSERT_NE(editor->draggedPortrait(), nullptr) << "the touch on the captain's portrait did not reach the editor";
    EXPECT_EQ(editor->draggedPortrait()->get_card_p_id(), kCaptain);
    touchMove(lumen::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
    touchMove(to);
    touchEnd(to);
    const Places swapped{{kCaptain, kMemberPlace}, {member_, kCaptainPlace}};
    EXPECT_EQ(clientTeamPlaces(), swapped);
    EXPECT_EQ(serverPlaces(), (Places{{kCaptain, kCaptainPlace}, {member_, kMemberPlace}}));  // nothing sent yet

    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({EDITTEAM_END_NOTIFICATION});
    const auto saved = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_SWITCH_FORMATION_CARD),
                                [&] { ASSERT_TRUE(press(editor.get(), "on_done_click")); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->ret, 0) << saved->data;
    EXPECT_EQ(ends->posts().size(), 1u);
    EXPECT_EQ(editor->parent(), nullptr);
    EXPECT_TRUE(screen->pager()->touchEnabled());
    EXPECT_EQ(serverPlaces(), swapped);
    // The next card team the server sends holds the new places.
    const auto again = exchange(QueryActionManage::shareManager(), KIND_KEY(QUERY_CARD_TEAM_LIST),
                                [] { QueryActionManage::shareManager()->query_send_logic_card_team_list(); });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(clientTeamPlaces(), swapped);
    EXPECT_TRUE(alertTexts().empty());
}
