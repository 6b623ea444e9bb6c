// The team screen's card panel over loopback, shown on the in-game root as
// the team screen holds it: what it draws of a card, its six slots in their
// position order, the union colours, the change animation, what its buttons
// open and where, and the switch list of a slot putting a piece on the card.
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "GameScene/CenterLayer/TeamCaptainSelectLayer.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "GameScene/CenterLayer/TeamShowCardLayer.h"
#include "Logic/CardLogic.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;
namespace cardKeys = gameserver::keys::card;

// The captain's class (1001) is in unions 1 and 2; union 1 also needs class
// 1003, which the formation member brings, and union 2 class 1002, which
// the spare brings, outside the team.
constexpr const char* kCaptainUnions[] = {"剑盾同心", "疾风烈火", "", ""};
constexpr int kMemberType = 10033;
constexpr int kSpareType = 10023;
constexpr int kUnknownType = 9999;
constexpr int kUnknownCardType = 99999;
// Indexed by slot number less one, in the panel's slot order and not in position order: the weapon
// frame is fourth, although a weapon is position 1.
constexpr const char* kEmptySlotFrames[] = {"ui_zhuagnbei_wuqi.png",   "ui_zhuagnbei_xiongjia.png",
                                            "ui_zhuagnbei_pifeng.png", "ui_zhuagnbei_toushi.png",
                                            "ui_zhuagnbei_erhuan.png", "ui_zhuagnbei_xianglian.png"};
const lumen::Color3B kGreen(113, 249, 68);
const lumen::Color3B kWhite(255, 255, 255);

// Builds the layout and handler names that carry a slot number: member("equip_icon_", 4,
// "_sprite") gives "equip_icon_4_sprite".
std::string member(const char* prefix, int slot, const char* suffix = "") {
    return prefix + std::to_string(slot) + suffix;
}

// The waiting overlays serve as the count of open requests; zero means every reply that was waited
// for has come in.
int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

CoreData* playerState() { return CoreData::shareCoreData(); }

}  // namespace

// prepareRole writes the cards and pieces into the server's role and keeps their ids, which the
// tests then use to find the same records in the client's CoreData. openPanel shows one card, and
// a later set_card_object followed by upload_value reuses the panel for another, which is how
// leftovers of the previous card are caught.
class TeamShowCardLayerTest : public PlayerTest {
protected:
    static lumen::Label* labelOf(lumen::Node* root, const std::string& name) {
        return dynamic_cast<lumen::Label*>(findMember(root, name));
    }
    static std::string textOf(lumen::Node* root, const std::string& name) {
        lumen::Label* label = labelOf(root, name);
        // A missing label yields a text naming it, so the comparison fails with a readable message
        // instead of dereferencing null. imageOf does the same for sprites.
        return label != nullptr ? label->getString() : "<no label " + name + ">";
    }
    static std::string imageOf(lumen::Node* root, const std::string& name) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, name));
        return sprite != nullptr ? sprite->imageName() : "<no sprite " + name + ">";
    }

    // The captain wears positions 1, 2, 3 and 5 (the hundreds of the type).
    struct Worn {
        int type, level;
    };
    static constexpr Worn kCaptainWears[] = {{104, 7}, {202, 0}, {303, 1}, {503, 2}};

    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kLevel, 20}, {role::kGold, 1000000}});
        // Read before any other card is seeded, so the first record is the role's starting card
        // whatever ids the later ones get. The role must already hold a card at this point.
        captain_ = edit.state().cards.records().begin()->first;
        for (const Worn& worn : kCaptainWears) pieces_.push_back(seeds::piece(edit, worn.type, captain_, worn.level));
        // This card is in the battle team but wears nothing, which gives the tests a card with no
        // bonuses and six empty slots.
        member_ = seeds::card(edit, kMemberType, 0, cardKeys::kMember);
        // Seeded without a team mark, so its class does not count towards the unions. Its level 3
        // is the "3" that the tests expect in lvl_ttf.
        spare_ = seeds::card(edit, kSpareType, 3);
        spareHelmet_ = seeds::piece(edit, 401, spare_, 5);  // position 4, slot 3
        bagSword_ = seeds::piece(edit, 101);                // position 1, slot 4
        // A weapon (position 1, slot 4) whose kind no table knows.
        const int odd = seeds::piece(edit, 101, spare_, 9);
        (*edit.state().equipment.modify(odd))[gameserver::keys::equip::kType] = kUnknownType;
    }

    void SetUp() override {
        PlayerTest::SetUp();
        // The queries sent on entering the game are answered first, so no waiting overlay is left
        // over the panel's buttons and later waits for zero requests concern only what the test
        // itself sent.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The panel on the in-game root where the team page stands, showing a
    // card, drawn.
    TeamShowCardLayer* openPanel(int cardId) {
        auto* panel = TeamShowCardLayer::createCCBNodeAndAnmitionmanage("TeamShowCardLayer", "TeamShowCardLayer");
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        // For id 0 the lookup gives null, and the panel is then opened without a card. The card is
        // set before the panel enters the scene, and the explicit upload_value afterwards draws
        // it.
        panel->set_card_object(playerState()->get_card_by_id(cardId));
        GameLayer::shareScene()->addChild(panel, GameLayer::kPageZ);
        panel->upload_value();
        return panel;
    }

    EquipSwitchLayer* switchList(TeamShowCardLayer* panel) {
        // Null when no list is open, which the tests use as the sign that a list was closed or was
        // never opened.
        return dynamic_cast<EquipSwitchLayer*>(panel->childByTag(TeamShowCardLayer::kSwitchListTag));
    }

    static void expectEmptySlot(lumen::Node* panel, int slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Slots count from 1 and the frame table from 0, so slot 3 must show kEmptySlotFrames[2],
        // the helmet frame.
        EXPECT_EQ(imageOf(panel, member("equip_icon_", slot, "_sprite")), kEmptySlotFrames[slot - 1]);
        EXPECT_EQ(textOf(panel, member("_label_equip_", slot)), "");
        EXPECT_EQ(textOf(panel, member("_label_level_", slot)), "");
    }

    template <class T>
    static std::vector<T*> childrenOf(lumen::Node* parent) {
        std::vector<T*> found;
        for (lumen::Node* child : parent->children()) {
            // Only direct children are searched, so a page nested deeper in the tree is not
            // counted.
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        }
        return found;
    }

    int captain_ = 0;
    std::vector<int> pieces_;  // in the order of kCaptainWears
    int member_ = 0;
    int spare_ = 0;
    int spareHelmet_ = 0;
    int bagSword_ = 0;
};

TEST_F(TeamShowCardLayerTest, SlotsShowTheirPositionsAndBonusesAreTotalLessBase) {
    TeamShowCardLayer* panel = openPanel(captain_);
    ASSERT_NE(panel, nullptr);
    card_pObject* card = playerState()->get_card_by_id(captain_);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(panel, "lvl_ttf"), std::to_string(card->get_level()));
    EXPECT_EQ(textOf(panel, "ts_ttf"), "3");
    EXPECT_EQ(textOf(panel, "fight_ttf"), std::to_string(card->get_f_capacity()));
    EXPECT_EQ(textOf(panel, "att_ttf"), std::to_string(card->get_att()));
    // The captain's weapon has to raise the attack; otherwise the next comparison would also hold
    // for a panel that always writes "+ 0".
    ASSERT_GT(card->get_att_total(), card->get_att());
    EXPECT_EQ(textOf(panel, "att_add_ttf"), "+ " + std::to_string(card->get_att_total() - card->get_att()));

    struct Shown {
        int slot;
        const char* image;
        const char* name;
        const char* level;
    };
    // Slots 1 to 6 hold positions 2, 3, 4, 1, 5 and 6. The captain wears nothing at positions 4
    // and 6, which is why slots 3 and 6 are checked as empty afterwards.
    const Shown kShown[] = {
        {1, "equip_202.png", "精钢战盔", "0"},  // position 2
        {2, "equip_303.png", "玄铁铠甲", "1"},  // position 3
        {4, "equip_104.png", "龙魂长剑", "7"},  // position 1
        {5, "equip_503.png", "玄铁战靴", "2"},  // position 5
    };
    for (const Shown& shown : kShown) {
        SCOPED_TRACE("slot " + std::to_string(shown.slot));
        EXPECT_EQ(imageOf(panel, member("equip_icon_", shown.slot, "_sprite")), shown.image);
        EXPECT_EQ(textOf(panel, member("_label_equip_", shown.slot)), shown.name);
        EXPECT_EQ(textOf(panel, member("_label_level_", shown.slot)), shown.level);
    }
    expectEmptySlot(panel, 3);
    expectEmptySlot(panel, 6);

    // A card that wears nothing: every bonus is "+ 0".
    panel->set_card_object(playerState()->get_card_by_id(member_));
    panel->upload_value();
    for (const char* bonus : {"hp_add_ttf", "att_add_ttf", "def_add_ttf", "speed_add_ttf"})
        EXPECT_EQ(textOf(panel, bonus), "+ 0") << bonus;
    // Four of these slots showed the captain's pieces a moment ago, so this also proves that a
    // redraw resets icon, name and level.
    for (int slot = 1; slot <= TeamShowCardLayer::kSlotCount; ++slot) expectEmptySlot(panel, slot);
}

TEST_F(TeamShowCardLayerTest, APieceOfAnUnknownKindLeavesNothingOfThePreviousCardInItsSlot) {
    TeamShowCardLayer* panel = openPanel(captain_);
    ASSERT_NE(panel, nullptr);
    // These two checks make sure slot 4 holds the captain's sword and its level, so that anything
    // left behind by the next card would be noticed.
    ASSERT_EQ(imageOf(panel, "equip_icon_4_sprite"), "equip_104.png");
    ASSERT_EQ(textOf(panel, "_label_level_4"), "7");

    panel->set_card_object(playerState()->get_card_by_id(spare_));
    panel->upload_value();
    // The level label must be empty too: neither the captain's 7 nor the unknown piece's own 9 may
    // appear beside the empty frame.
    expectEmptySlot(panel, 4);
    // The helmet is still drawn, so a piece of unknown type empties its own slot without ending
    // the drawing of the others.
    EXPECT_EQ(imageOf(panel, "equip_icon_3_sprite"), "equip_401.png");
    EXPECT_EQ(textOf(panel, "_label_level_3"), "5");
}

TEST_F(TeamShowCardLayerTest, ACardTypeWithoutRowsLeavesCommandAndUnionsEmpty) {
    TeamShowCardLayer* panel = openPanel(spare_);
    ASSERT_NE(panel, nullptr);
    // Both labels must hold text at first; otherwise finding them empty later would not show that
    // the redraw cleared them.
    ASSERT_FALSE(textOf(panel, "ts_ttf").empty());
    ASSERT_FALSE(textOf(panel, "m_pSkillLabel1").empty());

    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) {
        (*edit.state().cards.modify(spare_))[cardKeys::kType] = kUnknownCardType;
    }));
    // The edit changed only the server's record. The player is loaded again and the wait goes on
    // until the client's card has the new type, because zero open requests alone would not prove
    // that it arrived.
    ASSERT_TRUE(loadPlayer());
    ASSERT_TRUE(pumpNetworkUntil([&] {
        card_pObject* card = playerState()->get_card_by_id(spare_);
        return requestsInFlight() == 0 && card != nullptr && card->get_card_type() == kUnknownCardType;
    }));
    // The panel is not given the card again; upload_value alone has to show the reloaded record.
    panel->upload_value();
    EXPECT_EQ(textOf(panel, "ts_ttf"), "");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(textOf(panel, member("m_pSkillLabel", k)), "") << k;
    // The level comes from the card's record and not from its type's rows, so it is still drawn.
    EXPECT_EQ(textOf(panel, "lvl_ttf"), "3");
}

TEST_F(TeamShowCardLayerTest, ActiveUnionsAreGreenAndTheOthersWhite) {
    // The union list as the server works it out from the battle team.
    CardLogic::share()->query_card_union_list();
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    // Guards the premise of the test: union 1 must count as active before the panel is drawn,
    // since the colours are set while drawing. Without the union list the first label would have
    // no reason to be green.
    ASSERT_TRUE(CardLogic::share()->check_union_is_activity(1));
    TeamShowCardLayer* panel = openPanel(captain_);
    ASSERT_NE(panel, nullptr);
    const lumen::Color3B kColours[] = {kGreen, kWhite, kWhite, kWhite};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("union " + std::to_string(k + 1));
        lumen::Label* label = labelOf(panel, member("m_pSkillLabel", k + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), kCaptainUnions[k]);
        EXPECT_EQ(label->color(), kColours[k]);
    }
    // The spare's unions (2 and 3) lack a class in the team: both white,
    // the green of the captain's first union gone.
    panel->set_card_object(playerState()->get_card_by_id(spare_));
    panel->upload_value();
    // The labels are reused between cards, so white has to be set again for an inactive union and
    // cannot be left to the layout's default.
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(labelOf(panel, member("m_pSkillLabel", k))->color(), kWhite) << k;
}

TEST_F(TeamShowCardLayerTest, TheChangeAnimationRedrawsBetweenOutAndIn) {
    TeamShowCardLayer* panel = openPanel(captain_);
    ASSERT_NE(panel, nullptr);
    const std::string captainLevel = textOf(panel, "lvl_ttf");
    panel->set_card_object(playerState()->get_card_by_id(spare_));
    // Another timeline's end redraws nothing.
    panel->onTimelineDone(TeamShowCardLayer::kInTimeline);
    // Only the end of the "out" timeline redraws. The new card is already set here, yet the panel
    // still shows the captain's level.
    EXPECT_EQ(textOf(panel, "lvl_ttf"), captainLevel);

    panel->action_chanage();
    EXPECT_EQ(panel->getAnimationManager()->running(), TeamShowCardLayer::kOutTimeline);
    // After 0.1 seconds "out" is still running and the old card stays visible. The further 0.15
    // bring the total to 0.25, by which time "out" has ended, the new card is drawn and "in" has
    // started but not finished.
    advance(0.1);
    EXPECT_EQ(textOf(panel, "lvl_ttf"), captainLevel);
    advance(0.15);
    EXPECT_EQ(textOf(panel, "lvl_ttf"), "3");
    EXPECT_EQ(panel->getAnimationManager()->running(), TeamShowCardLayer::kInTimeline);
}

TEST_F(TeamShowCardLayerTest, EachSlotButtonOpensTheSwitchListOfItsPosition) {
    TeamShowCardLayer* panel = openPanel(captain_);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int slot, position, worn;  // the piece on it, 0 for none
    };
    // pieces_ follows kCaptainWears and not the slots: slot 4 asks for position 1 and so expects
    // pieces_[0], the type 104 sword, while slot 1 expects pieces_[1], type 202.
    const Case kCases[] = {
        {1, 2, pieces_[1]}, {2, 3, pieces_[2]}, {3, 4, 0}, {4, 1, pieces_[0]}, {5, 5, pieces_[3]}, {6, 6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        ASSERT_TRUE(press(panel, member("on_select_equip_", c.slot, "_click")));
        EquipSwitchLayer* list = switchList(panel);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->z(), TeamShowCardLayer::kSwitchListZ);
        EXPECT_EQ(list->get_switch_from_equip_position(), c.position);
        EXPECT_EQ(list->get_switch_from_equip_id(), c.worn);
        EXPECT_EQ(list->get_layer_type(), EquipSwitchLayer::kCardSlotSwitch);
        EXPECT_EQ(list->get_card_id(), captain_);
        // Each list is closed before the next slot is pressed; otherwise the lookup by tag could
        // return the list of the slot before.
        ASSERT_TRUE(press(list, "on_back_click"));
        EXPECT_EQ(switchList(panel), nullptr);
    }
    // Positions run from 1 to 6. The values just outside that range, and a negative one, must open
    // nothing.
    for (int position : {-1, 0, 7}) {
        panel->show_equip_switch_layer(position);
        EXPECT_EQ(switchList(panel), nullptr) << position;
    }
}

TEST_F(TeamShowCardLayerTest, APieceChosenInTheSwitchListIsWornAndTheRedrawShowsItsBonus) {
    TeamShowCardLayer* panel = openPanel(member_);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(textOf(panel, "att_add_ttf"), "+ 0");
    ASSERT_TRUE(press(panel, "on_select_equip_4_click"));  // position 1, empty
    EquipSwitchLayer* list = switchList(panel);
    ASSERT_NE(list, nullptr);
    // The list's opening animation is run to its end before its rows are looked up and pressed.
    finishTimelines(list);
    EquipSwitchCell* chosen = nullptr;
    lumen::TableView* table = list->tableView();
    for (size_t i = 0; table != nullptr && i < list->numberOfCells(table); ++i) {
        auto* row = dynamic_cast<EquipSwitchCell*>(cellRow(table, i, EquipSwitchLayer::kRowTag));
        // The row is found by the piece's id and not by its place, so the test does not depend on
        // how the list is sorted or on which other weapons it offers.
        if (row != nullptr && row->get_equip_id() == bagSword_) chosen = row;
    }
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(press(chosen, "on_select_click"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return switchList(panel) == nullptr; }));
    // The change set replaces the card's and the piece's records.
    ASSERT_TRUE(pumpNetworkUntil([&] {
        // The records are looked up again on each pass, because a pointer taken before the change
        // set could refer to a replaced one. worn[0] is the piece at position 1, and the
        // comparison of total and base makes the wait cover the card's new figures as well as the
        // piece's new wearer.
        card_pObject* card = playerState()->get_card_by_id(member_);
        std::vector<equip_pObject*> worn;
        playerState()->get_equip_array_by_card_id(member_, worn);
        return requestsInFlight() == 0 && card != nullptr && worn[0] != nullptr && worn[0]->get_id() == bagSword_ &&
               card->get_att_total() > card->get_att();
    }));
    // The team screen redraws the panel on the equipment change.
    panel->upload_value();
    EXPECT_EQ(imageOf(panel, "equip_icon_4_sprite"), "equip_101.png");
    EXPECT_EQ(textOf(panel, "_label_level_4"), "0");
    card_pObject* card = playerState()->get_card_by_id(member_);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(panel, "att_add_ttf"), "+ " + std::to_string(card->get_att_total() - card->get_att()));
}

TEST_F(TeamShowCardLayerTest, NatureAndSkillPagesOpenAtZ4ReturningToTheTeam) {
    struct Page {
        const char* handler;
        const char* kind;
        // Both pages have the same getters but are reached through their own classes, so each
        // table row brings lambdas that cast to the right one. They capture nothing and therefore
        // convert to plain function pointers.
        int (*cardOf)(lumen::Node*);
        int (*returnOf)(lumen::Node*);
    };
    const Page kPages[] = {
        {"on_nature_click", "CardNatureLayer",
         [](lumen::Node* n) { return dynamic_cast<CardNatureLayer*>(n)->get_card_id(); },
         [](lumen::Node* n) { return dynamic_cast<CardNatureLayer*>(n)->getReturnLayer(); }},
        {"on_skill_click", "CardSkillLayer",
         [](lumen::Node* n) { return dynamic_cast<CardSkillLayer*>(n)->get_card_id(); },
         [](lumen::Node* n) { return dynamic_cast<CardSkillLayer*>(n)->getReturnLayer(); }},
    };
    TeamShowCardLayer* panel = openPanel(member_);
    ASSERT_NE(panel, nullptr);
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.handler);
        // After the first, the page opened before covers the panel.
        ASSERT_TRUE(&page == kPages ? press(panel, page.handler) : fire(panel, page.handler));
        // The page change takes kSwapSeconds, so currentPage() is read only after that time has
        // passed.
        advance(GameLayer::kSwapSeconds);
        lumen::Layer* shown = currentPage();
        ASSERT_NE(shown, nullptr);
        // This has to stop the test on a mismatch, because the getters below dereference their
        // dynamic_cast without checking it.
        ASSERT_EQ(shown->kindName(), page.kind);
        EXPECT_EQ(shown->z(), 4);
        EXPECT_EQ(page.cardOf(shown), member_);
        EXPECT_EQ(page.returnOf(shown), E_RETURN_TEAM);
    }
}

TEST_F(TeamShowCardLayerTest, LevelUpAndReplaceOpenOnTheRootAtZ4WithThePickerOfTheCardsJob) {
    TeamShowCardLayer* panel = openPanel(member_);
    ASSERT_NE(panel, nullptr);
    GameLayer* root = GameLayer::shareScene();
    ASSERT_TRUE(press(panel, "on_uplevel_click"));
    std::vector<CardUpgradeLayer*> upgrades = childrenOf<CardUpgradeLayer>(root);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]->z(), TeamShowCardLayer::kOpenedZ);
    EXPECT_EQ(upgrades[0]->get_card_id(), member_);
    EXPECT_EQ(panel->parent(), root);  // the panel stays
    // The upgrade page lies on the root above the panel, so it is taken away before the panel's
    // next button is pressed.
    upgrades[0]->detach(true);

    ASSERT_TRUE(press(panel, "on_replace_click"));
    std::vector<TeamSelectLayer*> pickers = childrenOf<TeamSelectLayer>(root);
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers[0]->z(), TeamShowCardLayer::kOpenedZ);
    // Despite its name the value compared here is the id of the card to be replaced, not its type,
    // which for this card would be 10033.
    EXPECT_EQ(pickers[0]->get_curr_card_type(), member_);
    EXPECT_TRUE(childrenOf<TeamCaptainSelectLayer>(root).empty());
    ASSERT_TRUE(press(pickers[0], "on_back_click"));

    // The captain is replaced through the captain picker.
    panel->set_card_object(playerState()->get_card_by_id(captain_));
    ASSERT_TRUE(press(panel, "on_replace_click"));
    std::vector<TeamCaptainSelectLayer*> captainPickers = childrenOf<TeamCaptainSelectLayer>(root);
    ASSERT_EQ(captainPickers.size(), 1u);
    EXPECT_EQ(captainPickers[0]->z(), TeamShowCardLayer::kOpenedZ);
    EXPECT_TRUE(childrenOf<TeamSelectLayer>(root).empty());
    ASSERT_TRUE(press(captainPickers[0], "on_back_click"));
}

TEST_F(TeamShowCardLayerTest, WithoutACardNothingIsDrawnOrOpened) {
    TeamShowCardLayer* panel = openPanel(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->get_card_object(), nullptr);
    EXPECT_EQ(textOf(panel, "lvl_ttf"), "");
    GameLayer* root = GameLayer::shareScene();
    lumen::Layer* page = currentPage();
    // The pages and pickers are added to the root, so an unchanged number of children shows that
    // no button opened one.
    const size_t rootChildren = root->children().size();
    for (const char* handler : {"on_nature_click", "on_uplevel_click", "on_replace_click", "on_skill_click",
                                "on_select_equip_1_click", "on_select_equip_4_click", "on_select_equip_6_click"}) {
        SCOPED_TRACE(handler);
        // The press itself must succeed, which shows that the buttons still react without a card
        // and that it is their handlers that open nothing.
        ASSERT_TRUE(press(panel, handler));
        EXPECT_EQ(switchList(panel), nullptr);
        EXPECT_EQ(root->children().size(), rootChildren);
        // Waiting out the swap time gives a page change started by the handler the chance to show
        // before the current page is compared.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
    }
}

TEST_F(TeamShowCardLayerTest, EnteringCachesTheEquipmentIconSheet) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    // The sheet must not be loaded before the panel exists; only then can the count of 1 below be
    // put down to the panel's entering.
    ASSERT_EQ(frames.loadCount(TeamShowCardLayer::kIconSheet), 0u);
    ASSERT_NE(openPanel(captain_), nullptr);
    EXPECT_EQ(frames.loadCount(TeamShowCardLayer::kIconSheet), 1u);
    EXPECT_NE(frames.find("equip_104.png"), nullptr);
}
