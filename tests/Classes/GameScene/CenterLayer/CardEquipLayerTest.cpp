// The card detail hub over loopback: what it draws of its card and its six
// slots, what its buttons open, taking every piece off through the reply's
// change set, where its back button leads, and how it follows its card
// through a merge and a removal.
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;

// The starting card's class (1001) is in unions 1 and 2, the spare's (1002)
// in unions 2 and 3; neither has a third or fourth.
constexpr const char* kUnionNames1001[] = {"剑盾同心", "疾风烈火", "", ""};
// Shares its first name with the second name of the list above, because both classes are in union
// 2. The two empty strings stand for the third and fourth labels, which have to be drawn blank.
constexpr const char* kUnionNames1002[] = {"疾风烈火", "风固山岳", "", ""};
constexpr int kSpareType = 10023;
constexpr int kSpareLevel = 3;
// Has to stay absent from the equipment tables, since the test that uses it depends on the lookup
// finding no row.
constexpr int kUnknownEquipType = 9999;
// The picture of each icon, 1 to 6, while its slot is empty.
constexpr const char* kEmptySlotFrames[] = {"ui_zhuagnbei_wuqi.png",   "ui_zhuagnbei_xiongjia.png",
                                            "ui_zhuagnbei_pifeng.png", "ui_zhuagnbei_toushi.png",
                                            "ui_zhuagnbei_erhuan.png", "ui_zhuagnbei_xianglian.png"};

// Builds the name of a layout member or handler, so ("equip_icon_", 4, "_sprite") gives
// "equip_icon_4_sprite". Icon numbers count from 1 in these names.
std::string iconMember(const char* prefix, int icon, const char* suffix = "") {
    return prefix + std::to_string(icon) + suffix;
}

// Takes the socket manager's overlay count as the number of requests still unanswered. The waits
// below read 0 as "all answers are in".
int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

CoreData* playerState() { return CoreData::shareCoreData(); }

}  // namespace

// The tests work on a role with two cards, a captain wearing four pieces and a spare wearing one,
// which prepareRole seeds on the server side. They open the hub with openHub, press its buttons by
// handler name and read the result back from labels, sprites and the current page. Cards and
// pieces are kept as ids and looked up again in CoreData when needed, because a merge can put a
// new record in an old one's place.
class CardEquipLayerTest : public PlayerTest {
protected:
    // Null when the member is missing and also when it is something other than a label.
    static lumen::Label* labelOf(lumen::Node* root, const std::string& member) {
        return dynamic_cast<lumen::Label*>(findMember(root, member));
    }
    // A missing label gives a marker with the member's name instead of a null access. The marker
    // also differs from "", so a check for blank text cannot pass on a label that does not exist.
    static std::string textOf(lumen::Node* root, const std::string& member) {
        lumen::Label* label = labelOf(root, member);
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    // Works like textOf, with a marker in place of the frame name when there is no such sprite.
    static std::string imageOf(lumen::Node* root, const std::string& member) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, member));
        return sprite != nullptr ? sprite->imageName() : "<no sprite " + member + ">";
    }
    // The player's copy of a piece; null when there is none.
    static equip_pObject* piece(int id) {
        lumen::Array* list = playerState()->get_my_equip_list();
        // A null list ends the loop at once and the search answers null. Entries that are not
        // equipment are skipped.
        for (size_t i = 0; list != nullptr && i < list->count(); ++i) {
            auto* each = dynamic_cast<equip_pObject*>(list->at(i));
            if (each != nullptr && each->get_id() == id) return each;
        }
        return nullptr;
    }

    struct Worn {
        int type, level;
    };
    // What the captain wears, at positions 1, 2, 3 and 5 (the hundreds of
    // the type), which icons 4, 1, 2 and 5 show; positions 4 and 6 (icons 3
    // and 6) are empty.
    static constexpr Worn kCaptainWears[] = {{104, 7}, {202, 0}, {303, 1}, {503, 2}};

    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kLevel, 20}, {role::kGold, 1000000}, {role::kCardExp, 1000000}});
        // Read before the spare is seeded, while the records are still those the role started
        // with. The iterator is used unchecked, so the role must already own a card.
        captain_ = edit.state().cards.records().begin()->first;
        // The ids are collected in table order, so pieces_[k] is the piece that kCaptainWears[k]
        // describes. The tests pair the two by index.
        for (const Worn& worn : kCaptainWears) pieces_.push_back(seeds::piece(edit, worn.type, captain_, worn.level));
        spare_ = seeds::card(edit, kSpareType, kSpareLevel);
        spareHelmet_ = seeds::piece(edit, 401, spare_, 5);  // position 4, icon 3
    }

    void SetUp() override {
        PlayerTest::SetUp();
        // Requests left over from loading would upset the tests that expect exactly 0 or 1 in
        // flight, so each test begins once the count is back to 0.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The hub of a card, swapped in as a page the way the card list opens it.
    CardEquipLayer* openHub(int cardId, int returnLayer = E_RETURN_CARD_LIST) {
        auto* hub = CardEquipLayer::createCCBNodeAndAnmitionmanage("CardEquipLayer", "CardEquipLayer");
        EXPECT_NE(hub, nullptr);
        if (hub == nullptr) return nullptr;
        // The card and the return layer are set before the swap, so the hub has both by the time
        // it becomes the page.
        hub->set_card_object(playerState()->get_card_by_id(cardId));
        hub->setReturnLayer(returnLayer);
        GameLayer::shareScene()->replayerLayer(hub, CardEquipLayer::kDetailPageZ);
        // The swap takes scene time. The check below and any later press count on the hub being
        // the current page, so the full duration is run first.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), hub);
        return hub;
    }

    // Runs the swap a handler started; the page then current.
    lumen::Layer* afterSwap() {
        advance(GameLayer::kSwapSeconds);
        return currentPage();
    }

    // The sum of a stat over what the card wears, as the server sent it.
    static int wornSum(int cardId, int (equip_pObject::*stat)() const) {
        // The stat is passed as a member pointer, so one loop serves health, attack, defence and
        // speed. A position without a piece can come back as null and counts as 0.
        std::vector<equip_pObject*> slots;
        playerState()->get_equip_array_by_card_id(cardId, slots);
        int sum = 0;
        for (equip_pObject* worn : slots) sum += worn != nullptr ? (worn->*stat)() : 0;
        return sum;
    }

    // Expects the placeholder picture and two blank labels. Icons count from 1 and the frame table
    // from 0, so icon 3 is compared with kEmptySlotFrames[2], "ui_zhuagnbei_pifeng.png".
    static void expectEmptySlot(lumen::Node* hub, int icon) {
        SCOPED_TRACE("icon " + std::to_string(icon));
        EXPECT_EQ(imageOf(hub, iconMember("equip_icon_", icon, "_sprite")), kEmptySlotFrames[icon - 1]);
        EXPECT_EQ(textOf(hub, iconMember("_label_equip_", icon)), "");
        EXPECT_EQ(textOf(hub, iconMember("_label_level_", icon)), "");
    }

    template <class T>
    static std::vector<T*> childrenOf(lumen::Node* parent) {
        // Looks at direct children and no deeper, which lets a caller tell a popup placed on the
        // hub from one placed on the root.
        std::vector<T*> found;
        for (lumen::Node* child : parent->children()) {
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        }
        return found;
    }

    // Record ids filled in by prepareRole, and 0 until then. They are ids and not card types.
    int captain_ = 0;
    std::vector<int> pieces_;  // in the order of kCaptainWears
    int spare_ = 0;
    int spareHelmet_ = 0;
};

TEST_F(CardEquipLayerTest, DrawsTheCardsFiguresUnionsAndSlotsWithTheIconOrder) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    card_pObject* card = playerState()->get_card_by_id(captain_);
    ASSERT_NE(card, nullptr);
    // The hub logs the card it is given and, under "card_object=", the card it draws. The test of
    // a card that is gone uses the absence of the second entry as its sign that nothing was
    // redrawn.
    EXPECT_TRUE(
        log_.contains("set card to " + std::to_string(startingCardType()) + ", id=" + std::to_string(captain_)));
    EXPECT_TRUE(log_.contains("card_object=" + std::to_string(captain_)));

    EXPECT_EQ(textOf(hub, "lvl_ttf"), std::to_string(card->get_level()));
    EXPECT_EQ(textOf(hub, "ts_ttf"), "3");  // the starting type's command
    EXPECT_EQ(textOf(hub, "fight_ttf"), std::to_string(card->get_f_capacity()));
    // Ties two labels to two getters: the base label shows the card's own figure, and the bonus
    // label shows the sum over the worn pieces with "+ " in front.
    struct Stat {
        const char* base;
        const char* bonus;
        int (card_pObject::*own)() const;
        int (equip_pObject::*worn)() const;
    };
    const Stat kStats[] = {
        {"hp_ttf", "hp_add_ttf", &card_pObject::get_hp, &equip_pObject::get_hp},
        {"att_ttf", "att_add_ttf", &card_pObject::get_att, &equip_pObject::get_attack},
        {"def_ttf", "def_add_ttf", &card_pObject::get_def, &equip_pObject::get_defense},
        {"speed_ttf", "speed_add_ttf", &card_pObject::get_speed, &equip_pObject::get_speed},
    };
    for (const Stat& stat : kStats) {
        SCOPED_TRACE(stat.base);
        const int bonus = wornSum(captain_, stat.worn);
        ASSERT_GT(bonus, 0);  // every stat gains from the pieces, each by its own amount
        EXPECT_EQ(textOf(hub, stat.base), std::to_string((card->*stat.own)()));
        EXPECT_EQ(textOf(hub, stat.bonus), "+ " + std::to_string(bonus));
    }
    // The labels count from 1 and the names from 0. The two blank names check that a label without
    // a union is drawn empty.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(textOf(hub, iconMember("m_pSkillLabel", k + 1)), kUnionNames1001[k]);

    // The rows follow kCaptainWears, but the icon number is not the position: the type 202 piece
    // sits at position 2 and is expected on icon 1. A slot drawn in position order would fail
    // here.
    struct Shown {
        int icon;
        const char* image;
        const char* name;
        lumen::Color3B colour;
        const char* level;
    };
    // The name's colour goes with the piece's quality, so both quality 3 pieces share one colour.
    // A level of 0 is still written as "0", which keeps a worn piece of level 0 distinct from an
    // empty slot, whose level label is blank.
    const Shown kShown[] = {
        {4, "equip_104.png", "龙魂长剑", lumen::Color3B(220, 115, 255), "7"},  // position 1, quality 4
        {1, "equip_202.png", "精钢战盔", lumen::Color3B(0, 255, 0), "0"},      // position 2, quality 2
        {2, "equip_303.png", "玄铁铠甲", lumen::Color3B(0, 0, 255), "1"},      // position 3, quality 3
        {5, "equip_503.png", "玄铁战靴", lumen::Color3B(0, 0, 255), "2"},      // position 5, quality 3
    };
    for (const Shown& shown : kShown) {
        SCOPED_TRACE("icon " + std::to_string(shown.icon));
        EXPECT_EQ(imageOf(hub, iconMember("equip_icon_", shown.icon, "_sprite")), shown.image);
        lumen::Label* name = labelOf(hub, iconMember("_label_equip_", shown.icon));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), shown.name);
        EXPECT_EQ(name->color(), shown.colour);
        EXPECT_EQ(textOf(hub, iconMember("_label_level_", shown.icon)), shown.level);
    }
    expectEmptySlot(hub, 3);
    expectEmptySlot(hub, 6);

    // The picture is the card's type, drawn by the hub.
    auto* picture = findFirst<ViewCard>(hub);
    ASSERT_NE(picture, nullptr);
    // The portrait is compared by card type, whereas the hub itself is keyed by record id.
    EXPECT_EQ(picture->get_card_type(), startingCardType());
}

// The slot's three parts react differently to an unknown type: the name label goes blank, while
// the picture and the level stay on show.
TEST_F(CardEquipLayerTest, AnEquipmentTypeWithoutARowNamesTheSlotAndLeavesItsPictureAndLevel) {
    CardEquipLayer* hub = openHub(spare_);
    ASSERT_NE(hub, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(textOf(hub, iconMember("m_pSkillLabel", k + 1)), kUnionNames1002[k]);
    EXPECT_EQ(imageOf(hub, "equip_icon_3_sprite"), "equip_401.png");
    EXPECT_EQ(textOf(hub, "_label_level_3"), "5");
    // The name must be there first. If it were already blank, the wait below would end before the
    // reload had changed anything.
    ASSERT_FALSE(textOf(hub, "_label_equip_3").empty());

    // The piece turns into a type no table has; the reload's merge redraws.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) {
        (*edit.state().equipment.modify(spareHelmet_))[gameserver::keys::equip::kType] = kUnknownEquipType;
    }));
    ASSERT_TRUE(loadPlayer());
    ASSERT_TRUE(pumpNetworkUntil([&] { return textOf(hub, "_label_equip_3").empty(); }));
    // The picture is still that of type 401, drawn before the change. The level would be 5 either
    // way, because the edit touches nothing but the type.
    EXPECT_EQ(imageOf(hub, "equip_icon_3_sprite"), "equip_401.png");
    EXPECT_EQ(textOf(hub, "_label_level_3"), "5");
}

TEST_F(CardEquipLayerTest, EachEquipmentButtonOpensTheSwitcherOfItsPosition) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    struct Case {
        int icon, position, worn;  // the piece on it, 0 for none
    };
    // The captain's pieces are listed by icon here, so pieces_[0], of type 104 and position 1,
    // stands on icon 4. Icons 3 and 6 have no piece, yet their buttons still open the switcher,
    // with a worn id of 0.
    const Case kCases[] = {
        {1, 2, pieces_[1]}, {2, 3, pieces_[2]}, {3, 4, 0}, {4, 1, pieces_[0]}, {5, 5, pieces_[3]}, {6, 6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("icon " + std::to_string(c.icon));
        ASSERT_TRUE(press(hub, iconMember("on_select_equip_", c.icon, "_click")));
        auto* switcher = dynamic_cast<EquipSwitchLayer*>(hub->childByTag(kEquipSwitchTag));
        ASSERT_NE(switcher, nullptr);
        EXPECT_EQ(switcher->z(), CardEquipLayer::kSwitcherZ);
        EXPECT_EQ(switcher->get_switch_from_equip_position(), c.position);
        EXPECT_EQ(switcher->get_switch_from_equip_id(), c.worn);
        EXPECT_EQ(switcher->get_layer_type(), EquipSwitchLayer::kCardSlotSwitch);
        EXPECT_EQ(switcher->get_card_id(), captain_);
        // Closing takes effect at once, without advancing time. The next round must start with no
        // switcher on the hub, or childByTag could find the old one.
        ASSERT_TRUE(press(switcher, "on_back_click"));
        EXPECT_EQ(hub->childByTag(kEquipSwitchTag), nullptr);
    }
}

TEST_F(CardEquipLayerTest, TheSwitcherOpensOnlyForAPositionOfAShownCard) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    // Positions run from 1 to 6, so these values lie just outside both ends, with one negative
    // value added.
    for (int position : {-1, 0, 7}) {
        hub->show_equip_switch_layer(position);
        EXPECT_EQ(hub->childByTag(kEquipSwitchTag), nullptr) << position;
    }
    // The index passed here counts from 0, unlike the icon numbers in the member names, so 0 to 5
    // are valid. Anything else gives 0, which is not a position and therefore opens no switcher.
    for (int index : {-1, 6}) EXPECT_EQ(CardEquipLayer::get_equip_position_by_icon_index(index), 0) << index;

    // A hub never given a card.
    auto* empty = CardEquipLayer::createCCBNodeAndAnmitionmanage("CardEquipLayer", "CardEquipLayer");
    // openHub would hand the page a card, so this one is swapped in by hand.
    ASSERT_NE(empty, nullptr);
    GameLayer::shareScene()->replayerLayer(empty, CardEquipLayer::kDetailPageZ);
    ASSERT_EQ(afterSwap(), empty);
    ASSERT_TRUE(press(empty, "on_select_equip_4_click"));
    EXPECT_EQ(empty->childByTag(kEquipSwitchTag), nullptr);
    EXPECT_EQ(textOf(empty, "lvl_ttf"), "");  // nothing drawn
}

TEST_F(CardEquipLayerTest, TakingEverythingOffSendsTheCardAndTheChangeSetRedrawsTheSlots) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    // Makes sure a piece is on show beforehand, so that the empty slots further down are the
    // effect of the button.
    ASSERT_EQ(imageOf(hub, "equip_icon_4_sprite"), "equip_104.png");

    ASSERT_TRUE(press(hub, "on_unload_all_click"));
    // All four pieces go in a single request. The count is read before the network is pumped,
    // while the answer cannot have been handled yet.
    EXPECT_EQ(requestsInFlight(), 1);
    // Waits for the answer and also for the redraw that its change set brings about, with a zero
    // bonus as the sign of the latter.
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && textOf(hub, "att_add_ttf") == "+ 0"; }));
    for (int icon = 1; icon <= CardEquipLayer::kIconCount; ++icon) expectEmptySlot(hub, icon);
    for (const char* bonus : {"hp_add_ttf", "att_add_ttf", "def_add_ttf", "speed_add_ttf"})
        EXPECT_EQ(textOf(hub, bonus), "+ 0") << bonus;
    // Every piece is in the bag now, at its type's position (the hundreds
    // of the type); the spare card keeps its own.
    for (size_t k = 0; k < pieces_.size(); ++k) {
        const int id = pieces_[k];
        ASSERT_NE(piece(id), nullptr) << id;
        EXPECT_EQ(piece(id)->get_card_id(), 0) << id;
        // Integer division leaves the hundreds, so type 503 gives position 5.
        EXPECT_EQ(piece(id)->get_position(), kCaptainWears[k].type / 100) << id;
    }
    ASSERT_NE(piece(spareHelmet_), nullptr);
    EXPECT_EQ(piece(spareHelmet_)->get_card_id(), spare_);
}

TEST_F(CardEquipLayerTest, TheDetailPagesOpenAtZ4WithTheCardAndPassReturnLayer1On) {
    // The function pointers hide three page classes behind one signature. Their casts are not
    // checked for null, so the page's kind has to be asserted before cardOf or returnOf is called.
    struct Page {
        const char* handler;
        const char* kind;
        int (*cardOf)(lumen::Node*);
        int (*returnOf)(lumen::Node*);
    };
    const Page kPages[] = {
        {"on_skill_click", "CardSkillLayer",
         [](lumen::Node* n) { return dynamic_cast<CardSkillLayer*>(n)->get_card_id(); },
         [](lumen::Node* n) { return dynamic_cast<CardSkillLayer*>(n)->getReturnLayer(); }},
        {"on_union_click", "CardUnionLayer",
         [](lumen::Node* n) { return dynamic_cast<CardUnionLayer*>(n)->get_card_id(); },
         [](lumen::Node* n) { return dynamic_cast<CardUnionLayer*>(n)->getReturnLayer(); }},
        {"on_nature_click", "CardNatureLayer",
         [](lumen::Node* n) { return dynamic_cast<CardNatureLayer*>(n)->get_card_id(); },
         [](lumen::Node* n) { return dynamic_cast<CardNatureLayer*>(n)->getReturnLayer(); }},
    };
    // With two return layers, a page that was given a fixed value instead of the hub's own would
    // fail one of the rounds.
    for (int returnLayer : {E_RETURN_CARD_LIST, E_RETURN_TEAM}) {
        for (const Page& page : kPages) {
            SCOPED_TRACE(std::string(page.handler) + " from return layer " + std::to_string(returnLayer));
            // A new hub is opened in each round, because the press before it swapped the last one
            // out.
            CardEquipLayer* hub = openHub(spare_, returnLayer);
            ASSERT_NE(hub, nullptr);
            ASSERT_TRUE(press(hub, page.handler));
            lumen::Layer* shown = afterSwap();
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->kindName(), page.kind);
            EXPECT_EQ(shown->z(), CardEquipLayer::kDetailPageZ);
            EXPECT_EQ(page.cardOf(shown), spare_);
            EXPECT_EQ(page.returnOf(shown), returnLayer);
        }
    }
}

TEST_F(CardEquipLayerTest, QualityOpensOverTheHubAndLevelUpOverTheRoot) {
    CardEquipLayer* hub = openHub(spare_);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(press(hub, "on_quality_click"));
    auto* quality = dynamic_cast<CardQualityLayer*>(hub->childByTag(kCardQualityTag));
    ASSERT_NE(quality, nullptr);
    // Finding none on the root shows that the quality popup hangs on the hub, so it belongs to the
    // hub's own tree.
    EXPECT_EQ(childrenOf<CardQualityLayer>(GameLayer::shareScene()).size(), 0u);

    // The quality popup is removed by hand, so that the level-up button is pressed on a hub with
    // nothing over it.
    quality->detach(true);
    ASSERT_TRUE(press(hub, "on_uplevel_click"));
    // Level-up is the reverse case: its popup is a child of the root, and the hub must hold none.
    std::vector<CardUpgradeLayer*> upgrades = childrenOf<CardUpgradeLayer>(GameLayer::shareScene());
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]->z(), CardEquipLayer::kUpgradePopupZ);
    EXPECT_EQ(childrenOf<CardUpgradeLayer>(hub).size(), 0u);
    EXPECT_EQ(afterSwap(), hub);  // popups, not pages
}

TEST_F(CardEquipLayerTest, TheNatureUpgradeButtonSendsNothing) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->get_select_index(), 0);
    ASSERT_TRUE(fire(hub, "on_upgard_nature_click"));
    // Read straight after the handler, before any pumping could answer a request and hide that it
    // was sent.
    EXPECT_EQ(requestsInFlight(), 0);
    EXPECT_EQ(afterSwap(), hub);
}

TEST_F(CardEquipLayerTest, BackLeadsWhereTheReturnLayerSays) {
    struct Case {
        int returnLayer;
        const char* page;  // null: the hub stays
        int z;
    };
    // The value 2 matches neither known return layer, so the back button must leave the hub where
    // it is.
    const Case kCases[] = {
        {E_RETURN_CARD_LIST, "CardSelectLayer", 4},
        {E_RETURN_TEAM, "TeamLayer", 3},
        {2, nullptr, CardEquipLayer::kDetailPageZ},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("return layer " + std::to_string(c.returnLayer));
        CardEquipLayer* hub = openHub(spare_, c.returnLayer);
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(press(hub, "on_back_click"));
        lumen::Layer* shown = afterSwap();
        ASSERT_NE(shown, nullptr);
        // The time of a whole swap has passed by now, so a page change that was merely slow would
        // have shown up. There is no other page to check in this case.
        if (c.page == nullptr) {
            EXPECT_EQ(shown, hub);
            continue;
        }
        EXPECT_EQ(shown->kindName(), c.page);
        EXPECT_EQ(shown->z(), c.z);
        if (auto* team = dynamic_cast<TeamLayer*>(shown)) {
            // The team page is handed the id of the card whose hub was left.
            EXPECT_EQ(team->get_return_card_id(), spare_);
            // The team screen asks for the card team on entering; the
            // next hub's back button is pressed once the answer is in.
            ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        }
    }
}

TEST_F(CardEquipLayerTest, TheIconSheetStaysCachedAfterTheHubLeaves) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    // The count has to start at 0, or the 1 expected below would not show that opening the hub is
    // what loads the sheet.
    ASSERT_EQ(frames.loadCount(CardEquipLayer::kIconSheet), 0u);
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(frames.loadCount(CardEquipLayer::kIconSheet), 1u);
    ASSERT_TRUE(press(hub, "on_back_click"));
    ASSERT_NE(afterSwap(), hub);
    advance(GameLayer::kSlideSeconds);  // the hub has slid out and gone
    // At least one, and not exactly one, which leaves room for the next page to have loaded the
    // sheet too.
    EXPECT_GE(frames.loadCount(CardEquipLayer::kIconSheet), 1u);
    // One frame of a worn piece and one of an empty slot, the two sorts of picture the slots draw.
    EXPECT_NE(frames.find("equip_104.png"), nullptr);
    EXPECT_NE(frames.find(kEmptySlotFrames[0]), nullptr);
}

TEST_F(CardEquipLayerTest, ACardReplacedByAMergeIsFoundAgainByItsId) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    // This reference keeps the old record alive after the list has let go of it. Without it the
    // new record could reuse the same address, which would defeat the comparison below, and
    // reading the old level would touch freed memory.
    lumen::RefPtr<card_pObject> before = playerState()->get_card_by_id(captain_);
    ASSERT_NE(before, nullptr);
    const int oldLevel = before->get_level();

    ActionManage::shareManager()->action_send_logic_upgrade_card_level_to_top(captain_);
    // The card is looked up by id on each turn, since a pointer taken before the merge would go on
    // showing the old level and the wait would never end.
    ASSERT_TRUE(pumpNetworkUntil([&] {
        card_pObject* now = playerState()->get_card_by_id(captain_);
        return requestsInFlight() == 0 && now != nullptr && now->get_level() > oldLevel;
    }));
    card_pObject* after = playerState()->get_card_by_id(captain_);
    ASSERT_NE(after, before.get());  // a new record in the old one's place
    // The old record keeps its level, so the merge did not edit it in place. The labels below can
    // therefore have their new figures only if the hub looked its card up again.
    EXPECT_EQ(before->get_level(), oldLevel);
    EXPECT_EQ(textOf(hub, "lvl_ttf"), std::to_string(after->get_level()));
    EXPECT_EQ(textOf(hub, "hp_ttf"), std::to_string(after->get_hp()));
    EXPECT_EQ(textOf(hub, "fight_ttf"), std::to_string(after->get_f_capacity()));
}

TEST_F(CardEquipLayerTest, ACardThatIsGoneDrawsNothingAndItsButtonsDoNothing) {
    CardEquipLayer* hub = openHub(spare_);
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(textOf(hub, "lvl_ttf"), std::to_string(kSpareLevel));

    // The sale takes an array of card ids, even for a single card.
    lumen::Array* sold = lumen::Array::create();
    sold->append(lumen::Integer::create(spare_));
    ActionManage::shareManager()->action_send_logic_sell_card_to_system(sold);
    ASSERT_TRUE(
        pumpNetworkUntil([&] { return requestsInFlight() == 0 && playerState()->get_card_by_id(spare_) == nullptr; }));
    // Its piece, now in the bag, changes the equipment list too.
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0; }));
    // Entries from earlier draws would satisfy the search for "card_object=", so the log is
    // emptied before the notification.
    log_.clear();
    // Posted by hand so that the hub is told of an equipment change while its card is missing. The
    // labels and the picture then keep what was last drawn and are not blanked.
    lumen::Engine::current()->notifications().post(EQUIP_LIST_CHANGE, nullptr);
    EXPECT_FALSE(log_.contains("card_object="));
    EXPECT_EQ(textOf(hub, "lvl_ttf"), std::to_string(kSpareLevel));
    EXPECT_EQ(imageOf(hub, "equip_icon_3_sprite"), "equip_401.png");

    // Popups go on the hub or on the root depending on the button, so both child counts are
    // recorded and compared after every press.
    const size_t hubChildren = hub->children().size();
    const size_t rootChildren = GameLayer::shareScene()->children().size();
    for (const char* handler :
         {"on_skill_click", "on_union_click", "on_nature_click", "on_quality_click", "on_uplevel_click",
          "on_select_equip_1_click", "on_select_equip_2_click", "on_select_equip_3_click", "on_select_equip_4_click",
          "on_select_equip_5_click", "on_select_equip_6_click", "on_unload_all_click"}) {
        SCOPED_TRACE(handler);
        ASSERT_TRUE(press(hub, handler));
        EXPECT_EQ(requestsInFlight(), 0);
        EXPECT_EQ(hub->children().size(), hubChildren);
        EXPECT_EQ(GameLayer::shareScene()->children().size(), rootChildren);
        // Runs the time of a swap as well, so a page change that a handler had started would be
        // seen here.
        EXPECT_EQ(afterSwap(), hub);
    }
    // Its back button still leads away.
    ASSERT_TRUE(press(hub, "on_back_click"));
    EXPECT_EQ(afterSwap()->kindName(), "CardSelectLayer");
}

TEST_F(CardEquipLayerTest, ANullCardKeepsTheIdItHad) {
    CardEquipLayer* hub = openHub(captain_);
    ASSERT_NE(hub, nullptr);
    // The hub holds on to the id of its last card. Setting null leaves that id alone, so
    // get_card_object still finds the captain through it.
    hub->set_card_object(nullptr);
    EXPECT_TRUE(log_.contains("set card to null"));
    EXPECT_EQ(hub->get_card_id(), captain_);
    EXPECT_EQ(hub->get_card_object(), playerState()->get_card_by_id(captain_));
}
