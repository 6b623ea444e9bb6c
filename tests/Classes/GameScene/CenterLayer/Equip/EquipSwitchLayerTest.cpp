// The equipment switch list over loopback, opened from the card detail
// hub the way the player opens it: which pieces it lists and in what order,
// how a row draws its piece, what the row buttons open, putting a piece on
// the card, and the sale of unworn pieces.
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/Equip/EquipInformationLayer.h"
#include "GameScene/CenterLayer/Equip/EquipStrengthenLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/RequestManager.h"
#include "Protocol/SocketManager.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/PieceStats.h"
#include "support/PlayerTest.h"

namespace {

namespace equip = gameserver::keys::equip;
namespace role = gameserver::keys::role;

constexpr int kSpareType = 10023;
const lumen::Color3B kWearerBlue(0, 0, 255);

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

using Stats = PieceStats;

}  // namespace

class EquipSwitchLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kLevel, 20}, {role::kGold, 100000}});
        captain_ = edit.state().cards.records().begin()->first;
        spare_ = seeds::card(edit, kSpareType);
        // Position 1 (the sword, icon 4): one worn by the captain, two in
        // the bag and one the spare card wears; a helmet of position 2.
        worn_ = seeds::piece(edit, 104, captain_, 7);
        bagSword_ = seeds::piece(edit, 101);
        spareSword_ = seeds::piece(edit, 102, spare_);
        bagBlade_ = seeds::piece(edit, 103, 0, 2);
        seeds::piece(edit, 201);
    }

    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The card hub of a card, and its switch list of an icon's position,
    // its opening timeline played.
    EquipSwitchLayer* openList(int cardId, int icon) {
        hub_ = CardEquipLayer::createCCBNodeAndAnmitionmanage("CardEquipLayer", "CardEquipLayer");
        EXPECT_NE(hub_, nullptr);
        if (hub_ == nullptr) return nullptr;
        hub_->set_card_object(CoreData::shareCoreData()->get_card_by_id(cardId));
        GameLayer::shareScene()->replayerLayer(hub_, CardEquipLayer::kDetailPageZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(press(hub_, "on_select_equip_" + std::to_string(icon) + "_click"));
        auto* list = dynamic_cast<EquipSwitchLayer*>(hub_->childByTag(kEquipSwitchTag));
        EXPECT_NE(list, nullptr);
        if (list != nullptr) finishTimelines(list);
        return list;
    }
    EquipSwitchLayer* openedList() const {
        return hub_ != nullptr ? dynamic_cast<EquipSwitchLayer*>(hub_->childByTag(kEquipSwitchTag)) : nullptr;
    }

    // The rows from the top of the list down (the table fills from the
    // bottom: the top row is the last cell).
    static std::vector<EquipSwitchCell*> rows(EquipSwitchLayer* list) {
        std::vector<EquipSwitchCell*> found;
        lumen::TableView* table = list->tableView();
        const size_t count = list->numberOfCells(table);
        for (size_t i = count; i-- > 0;)
            found.push_back(dynamic_cast<EquipSwitchCell*>(cellRow(table, i, EquipSwitchLayer::kRowTag)));
        return found;
    }
    static std::vector<int> rowIds(EquipSwitchLayer* list) {
        std::vector<int> ids;
        for (EquipSwitchCell* row : rows(list)) ids.push_back(row != nullptr ? row->get_equip_id() : -1);
        return ids;
    }
    static EquipSwitchCell* rowOf(EquipSwitchLayer* list, int pieceId) {
        for (EquipSwitchCell* row : rows(list))
            if (row != nullptr && row->get_equip_id() == pieceId) return row;
        return nullptr;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static bool shown(lumen::Node* root, const std::string& member) {
        lumen::Node* node = findMember(root, member);
        return node != nullptr && node->visible();
    }
    static std::vector<std::string> statLines(lumen::Node* row) {
        std::vector<std::string> lines;
        for (int k = 1; k <= EquipSwitchCell::kStatLines; ++k)
            lines.push_back(textOf(row, "_label_add_" + std::to_string(k)));
        return lines;
    }
    static size_t starCount(lumen::Node* row) {
        lumen::Node* stars = findMember(row, "_quality_star");
        return stars != nullptr ? stars->children().size() : 0;
    }
    static equip_pObject* piece(int id) { return EquipSwitchCell::pieceOf(id); }
    // Stats no equipment type has, in the client's copy of a piece.
    static void setStats(int id, const Stats& s) {
        ASSERT_NE(piece(id), nullptr);
        setPieceStats(piece(id), s);
    }

    // The request kinds sent from now on.
    void watchRequests() {
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            if (!passage.reply) sent_.push_back(passage.kind());
        });
    }
    void TearDown() override {
        RequestManager::setWatcher(nullptr);
        PlayerTest::TearDown();
    }

    int captain_ = 0, spare_ = 0;
    int worn_ = 0, bagSword_ = 0, spareSword_ = 0, bagBlade_ = 0;
    CardEquipLayer* hub_ = nullptr;
    std::vector<std::string> sent_;
};

TEST_F(EquipSwitchLayerTest, ListsTheWornPieceFirstThenEveryOtherPieceOfThePositionInListOrder) {
    // Icon 4 is position 1: the captain's sword on top, then the bag's and
    // the spare card's swords as the player state lists them.
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowIds(list), (std::vector<int>{worn_, bagSword_, spareSword_, bagBlade_}));
    struct Row {
        int id, type;
        bool select, strengthen;
    };
    const Row kRows[] = {
        {worn_, EquipSwitchCell::kWornCell, false, true},
        {bagSword_, EquipSwitchCell::kCandidateCell, true, false},
        {spareSword_, EquipSwitchCell::kCandidateCell, true, false},
        {bagBlade_, EquipSwitchCell::kCandidateCell, true, false},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE("piece " + std::to_string(r.id));
        EquipSwitchCell* row = rowOf(list, r.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_cell_type(), r.type);
        EXPECT_EQ(shown(row, "_btn_select"), r.select);
        EXPECT_EQ(shown(row, "_btn_strengthen"), r.strengthen);
        EXPECT_FALSE(shown(row, "m_pSellSelect"));
    }
    ASSERT_TRUE(press(list, "on_back_click"));
    EXPECT_EQ(openedList(), nullptr);

    // The spare card wears the second sword: its list has it on top, and
    // the captain's sword among the others.
    list = openList(spare_, 4);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowIds(list), (std::vector<int>{spareSword_, worn_, bagSword_, bagBlade_}));
    ASSERT_TRUE(press(list, "on_back_click"));

    // Nothing worn on position 4 (icon 3) and nothing of it in the bag.
    list = openList(captain_, 3);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(rowIds(list).empty());
}

TEST_F(EquipSwitchLayerTest, ARowShowsStarsNameLevelWearerAndAtMostFourStatsInTheirOrder) {
    setStats(worn_, {0, 160, 0, 0, 0, 0});
    setStats(bagSword_, {0, 40, 5, 3, 2, 1});
    setStats(spareSword_, {0, 80, 0, 0, 0, 0});
    setStats(bagBlade_, {10, 20, 30, 4, 5, 6});
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    struct Drawn {
        int id;
        size_t stars;
        const char* image;
        const char* level;
        std::vector<std::string> lines;
        std::string wearer;  // "" for a piece in the bag
    };
    const Drawn kDrawn[] = {
        // Attack only.
        {worn_, 4, "equip_104.png", "7", {"+160 攻击", "", "", ""}, "<captain>"},
        // Hp 0 starts with attack; five values show four.
        {bagSword_, 1, "equip_101.png", "0", {"+40 攻击", "+5 防御", "+3 暴击", "+2 闪避"}, ""},
        {spareSword_, 2, "equip_102.png", "0", {"+80 攻击", "", "", ""}, "<spare>"},
        // Six values show the first four.
        {bagBlade_, 3, "equip_103.png", "2", {"+10 生命", "+20 攻击", "+30 防御", "+4 暴击"}, ""},
    };
    for (const Drawn& d : kDrawn) {
        SCOPED_TRACE("piece " + std::to_string(d.id));
        EquipSwitchCell* row = rowOf(list, d.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(starCount(row), d.stars);
        auto* icon = dynamic_cast<lumen::Sprite*>(findMember(row, "equip_sprite"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->imageName(), d.image);
        EXPECT_EQ(textOf(row, "_label_level"), d.level);
        EXPECT_EQ(statLines(row), d.lines);
        EXPECT_FALSE(textOf(row, "name_ttf").empty());
        auto* wearer = dynamic_cast<lumen::Label*>(findMember(row, "_label_card_name"));
        ASSERT_NE(wearer, nullptr);
        if (d.wearer.empty()) {
            EXPECT_EQ(wearer->getString(), "");
        } else {
            const int cardId = d.wearer == "<captain>" ? captain_ : spare_;
            card_pObject* card = CoreData::shareCoreData()->get_card_by_id(cardId);
            ASSERT_NE(card, nullptr);
            ASSERT_NE(card->get_config(), nullptr);
            const std::string name =
                StringConfig::shareConfig()->getString(card->get_config()->getcard_type_card_name());
            ASSERT_FALSE(name.empty());
            // "%s 装备中" filled with the card's name, in blue.
            EXPECT_EQ(wearer->getString(), name + " 装备中");
            EXPECT_EQ(wearer->color(), kWearerBlue);
        }
    }

    // Every equipment change redraws each row; the stars are drawn again,
    // not added to the old ones.
    EquipSwitchCell* top = rowOf(list, worn_);
    ASSERT_NE(top, nullptr);
    lumen::Engine::current()->notifications().post(EQUIP_LIST_CHANGE);
    top->upload_value();
    EXPECT_EQ(starCount(top), 4u);
    for (lumen::Node* star : findMember(top, "_quality_star")->children()) EXPECT_FLOAT_EQ(star->scaleX(), 0.7f);
}

TEST_F(EquipSwitchLayerTest, TheRowButtonsOpenTheDetailAndStrengthenPopupsOfTheirPiece) {
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    EquipSwitchCell* top = rowOf(list, worn_);
    ASSERT_NE(top, nullptr);
    GameLayer* game = GameLayer::shareScene();

    top->on_equip_click(nullptr, 0);
    auto* detail = dynamic_cast<EquipInformationLayer*>(game->childByTag(kEquipInformationTag));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->z(), 4);
    EXPECT_EQ(detail->get_equip_object(), piece(worn_));

    // The guide's way: the first row's strengthen handler with no sender.
    top->on_strengthen_click(nullptr, 0);
    auto* strengthen = dynamic_cast<EquipStrengthenLayer*>(game->childByTag(kEquipStrengthenTag));
    ASSERT_NE(strengthen, nullptr);
    EXPECT_EQ(strengthen->z(), 4);
    EXPECT_EQ(strengthen->get_equip_id(), worn_);
    EXPECT_EQ(openedList(), list);
}

TEST_F(EquipSwitchLayerTest, SelectingARowPutsItsPieceOnTheCardAndTheReplyClosesTheList) {
    struct Case {
        const char* what;
        int piece;
        bool goneOnServer;  // the piece was sold elsewhere: the server refuses
    };
    const Case kCases[] = {{"accepted", bagBlade_, false}, {"refused", bagSword_, true}};
    for (const Case& c : kCases) {
        const int chosen = c.piece;
        SCOPED_TRACE(c.what);
        EquipSwitchLayer* list = openList(captain_, 4);
        ASSERT_NE(list, nullptr);
        if (c.goneOnServer) {
            ASSERT_TRUE(seed([chosen](gameserver::RoleEdit& edit) { edit.state().equipment.remove(chosen); }));
            ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        }
        const size_t alertsBefore = alertTexts().size();
        card_pObject* captain = CoreData::shareCoreData()->get_card_by_id(captain_);
        ASSERT_NE(captain, nullptr);
        const int attackBefore = captain->get_att_total();
        const int swordAttack = piece(worn_)->get_attack(), chosenAttack = piece(chosen)->get_attack();
        ASSERT_NE(swordAttack, chosenAttack);
        watchRequests();
        EquipSwitchCell* row = rowOf(list, chosen);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(press(row, "on_select_click"));
        EXPECT_EQ(sent_, (std::vector<std::string>{"action 48"}));
        ASSERT_TRUE(pumpNetworkUntil([&] { return openedList() == nullptr; }));
        // The change set names the pieces; the client fetches them again.
        const int attackAfter = c.goneOnServer ? attackBefore : attackBefore - swordAttack + chosenAttack;
        ASSERT_TRUE(pumpNetworkUntil([&] {
            card_pObject* card = CoreData::shareCoreData()->get_card_by_id(captain_);
            return requestsInFlight() == 0 && piece(chosen) != nullptr && card != nullptr &&
                   card->get_att_total() == attackAfter && (c.goneOnServer || piece(chosen)->get_card_id() == captain_);
        }));
        RequestManager::setWatcher(nullptr);
        sent_.clear();
        if (c.goneOnServer) {
            EXPECT_EQ(alertTexts().size(), alertsBefore + 1);
            EXPECT_EQ(piece(chosen)->get_card_id(), 0);
        } else {
            EXPECT_EQ(alertTexts().size(), alertsBefore);
            EXPECT_EQ(piece(chosen)->get_position(), 1);
            // The sword it replaced went to the bag and keeps its position.
            ASSERT_NE(piece(worn_), nullptr);
            EXPECT_EQ(piece(worn_)->get_card_id(), 0);
            EXPECT_EQ(piece(worn_)->get_position(), 1);
        }
    }
}

TEST_F(EquipSwitchLayerTest, ARowWhosePieceIsGoneDrawsNothingAndCannotBeChosen) {
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    EquipSwitchCell* row = rowOf(list, bagSword_);
    ASSERT_NE(row, nullptr);
    const std::vector<std::string> before = statLines(row);
    CoreData::shareCoreData()->del_list_equip("[" + std::to_string(bagSword_) + "]");
    row->update_quality_star(0);
    row->upload_value();
    EXPECT_EQ(starCount(row), 0u);
    EXPECT_EQ(statLines(row), before);  // not redrawn from a stale record
    watchRequests();
    ASSERT_TRUE(press(row, "on_select_click"));
    EXPECT_TRUE(sent_.empty());

    ASSERT_TRUE(press(list, "on_sell_click"));
    row->on_cell_click(nullptr, 0);
    EXPECT_FALSE(row->isSelected());
    EXPECT_EQ(list->get_sell_total(), 0);
}

TEST_F(EquipSwitchLayerTest, SellModeListsTheUnwornPiecesAndSellsTheTickedOnes) {
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(press(list, "on_sell_click"));
    EXPECT_TRUE(list->get_is_sell_mode());
    // The worn piece stays on top; the spare card's sword leaves the list.
    EXPECT_EQ(rowIds(list), (std::vector<int>{worn_, bagSword_, bagBlade_}));
    auto* confirm = dynamic_cast<lumen::Button*>(findMember(list, "m_pConfirmBtn"));
    auto* sell = dynamic_cast<lumen::Button*>(findMember(list, "m_pSellBtn"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(sell, nullptr);
    EXPECT_TRUE(confirm->visible());
    EXPECT_FALSE(confirm->enabled());
    EXPECT_FALSE(sell->enabled());
    EXPECT_TRUE(shown(list, "m_pSellLableNode"));
    for (EquipSwitchCell* row : rows(list)) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(shown(row, "_btn_select"));
        EXPECT_FALSE(shown(row, "_btn_strengthen"));
        EXPECT_FALSE(shown(row, "_btn_equip"));
    }

    // Taps: the worn piece is not for sale; 101 sells for 200, 103 for 1800.
    struct Tap {
        int piece;
        int total;
        bool confirmEnabled;
    };
    const Tap kTaps[] = {
        {worn_, 0, false},       {bagSword_, 200, true},  {bagBlade_, 2000, true},
        {bagSword_, 1800, true}, {bagSword_, 2000, true},
    };
    for (const Tap& tap : kTaps) {
        SCOPED_TRACE("tap on " + std::to_string(tap.piece));
        EquipSwitchCell* row = rowOf(list, tap.piece);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(press(row, "on_cell_click"));
        EXPECT_EQ(list->get_sell_total(), tap.total);
        EXPECT_EQ(confirm->enabled(), tap.confirmEnabled);
        EXPECT_EQ(textOf(list, "m_pSellGoldCount"), std::to_string(tap.total));
    }
    // One way: the disabled sell button, and its handler called anyway, change nothing.
    EXPECT_FALSE(press(list, "on_sell_click"));
    list->on_sell_click(nullptr, 0);
    EXPECT_EQ(rowIds(list), (std::vector<int>{worn_, bagSword_, bagBlade_}));
    EXPECT_EQ(list->get_sell_total(), 2000);

    const int goldBefore = CoreData::shareCoreData()->get_my_role_info()->get_gold();
    watchRequests();
    ASSERT_TRUE(press(list, "on_confirm_click"));
    EXPECT_EQ(sent_, (std::vector<std::string>{"action 54"}));
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && piece(bagSword_) == nullptr; }));
    EXPECT_EQ(piece(bagBlade_), nullptr);
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_gold(), goldBefore + 2000);
    // Still selling, from a fresh total, on what is left.
    EXPECT_EQ(openedList(), list);
    EXPECT_EQ(rowIds(list), (std::vector<int>{worn_}));
    EXPECT_EQ(list->get_sell_total(), 0);
    EXPECT_FALSE(confirm->enabled());
    EXPECT_EQ(list->get_sell_list()->count(), 0u);
}

TEST_F(EquipSwitchLayerTest, ARefusedSaleShowsTheAlertAndKeepsTheTickedPieces) {
    EquipSwitchLayer* list = openList(captain_, 4);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(press(list, "on_sell_click"));
    EquipSwitchCell* row = rowOf(list, bagSword_);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(press(row, "on_cell_click"));
    ASSERT_EQ(list->get_sell_total(), 200);
    // Sold elsewhere meanwhile: the server no longer has it.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) { edit.state().equipment.remove(bagSword_); }));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    const size_t alertsBefore = alertTexts().size();

    ASSERT_TRUE(press(list, "on_confirm_click"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && alertTexts().size() == alertsBefore + 1; }));
    EXPECT_EQ(openedList(), list);
    EXPECT_EQ(rowIds(list), (std::vector<int>{worn_, bagSword_, bagBlade_}));
    EXPECT_EQ(list->get_sell_total(), 200);
    EXPECT_EQ(list->get_sell_list()->count(), 1u);
    EXPECT_TRUE(rowOf(list, bagSword_)->isSelected());
}

// A list draws its rows before they enter the stage: the first draw already
// has the sheets of the stars and the icon.
TEST_F(EquipSwitchLayerTest, ARowDrawnBeforeItEntersShowsItsStars) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned before = frames.loadCount(EquipSwitchCell::kCardSheet);
    lumen::RefPtr<EquipSwitchCell> row =
        EquipSwitchCell::createCCBNodeAndAnmitionmanage("EquipSwitchCell", "EquipSwitchCell");
    ASSERT_TRUE(row);
    row->set_equip_object(piece(worn_));
    row->upload_value();
    EXPECT_EQ(starCount(row.get()), 4u);
    EXPECT_FALSE(log_.contains("sprite frame not found"));
    // A row that never entered gives its sheets back when it goes.
    row = nullptr;
    stepFrames(1);
    EXPECT_EQ(frames.loadCount(EquipSwitchCell::kCardSheet), before);
}
