// The equipment page of the bag over loopback: every piece in list order,
// the one-way sell mode of the unworn pieces with its total and ticks, a
// sale against the bundled server and a refused one, its tabs, and the
// sheets it holds while it is on the stage.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/Equip/EquipInventoryLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "support/PlayerTest.h"

namespace {

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }
equip_pObject* piece(int id) { return EquipSwitchCell::pieceOf(id); }

}  // namespace

// The captain wears a sword (104); the bag holds 101 (200 gold), 202 (800)
// and 303 (1800).
class EquipInventoryLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        const int captain = edit.state().cards.records().begin()->first;
        worn_ = seeds::piece(edit, 104, captain);
        bag_ = {seeds::piece(edit, 101), seeds::piece(edit, 202), seeds::piece(edit, 303)};
    }
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The page swapped in as its tabs swap pages, its table shown.
    EquipInventoryLayer* openBag() {
        auto* bag =
            EquipInventoryLayer::createCCBNodeAndAnmitionmanage(EquipInventoryLayer::kFile, EquipInventoryLayer::kFile);
        EXPECT_NE(bag, nullptr);
        if (bag == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(bag, EquipInventoryLayer::kTabZ);
        advance(GameLayer::kSwapSeconds);
        finishTimelines(bag);
        EXPECT_TRUE(bag->tableView()->visible());
        return bag;
    }
    // The piece ids of the cells, cell 0 first.
    static std::vector<int> cellIds(EquipInventoryLayer* bag) {
        std::vector<int> ids;
        lumen::TableView* table = bag->tableView();
        for (size_t i = 0; i < bag->numberOfCells(table); ++i) {
            auto* row = dynamic_cast<EquipSwitchCell*>(cellRow(table, i));
            ids.push_back(row != nullptr ? row->get_equip_id() : -1);
        }
        return ids;
    }
    static EquipSwitchCell* rowOf(EquipInventoryLayer* bag, int pieceId) {
        lumen::TableView* table = bag->tableView();
        for (size_t i = 0; i < bag->numberOfCells(table); ++i) {
            auto* row = dynamic_cast<EquipSwitchCell*>(cellRow(table, i));
            if (row != nullptr && row->get_equip_id() == pieceId) return row;
        }
        return nullptr;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static lumen::Button* button(lumen::Node* root, const std::string& member) {
        return dynamic_cast<lumen::Button*>(findMember(root, member));
    }
    static std::vector<int> allPieces() {
        std::vector<int> ids;
        for (lumen::Ref* element : *CoreData::shareCoreData()->get_my_equip_list())
            ids.push_back(static_cast<equip_pObject*>(element)->get_id());
        return ids;
    }
    // Taps the row of the piece, where its cell stands.
    void tapRow(EquipInventoryLayer* bag, int pieceId) {
        EquipSwitchCell* row = rowOf(bag, pieceId);
        ASSERT_NE(row, nullptr) << pieceId;
        ASSERT_TRUE(press(row, "on_cell_click")) << pieceId;
    }

    int worn_ = 0;
    std::vector<int> bag_;
};

TEST_F(EquipInventoryLayerTest, ListsEveryPieceInListOrderWithTheRowButtons) {
    EquipInventoryLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->z(), EquipInventoryLayer::kTabZ);
    EXPECT_EQ(cellIds(bag), allPieces());
    EXPECT_EQ(textOf(bag, "item_count_ttf"), "4");
    EquipSwitchCell* row = rowOf(bag, bag_[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->get_cell_type(), EquipSwitchCell::kPlainCell);
    EXPECT_TRUE(findButton(row, "on_equip_click")->visible());
    EXPECT_TRUE(findButton(row, "on_strengthen_click")->visible());
    // Outside sell mode a tap on a row ticks nothing.
    tapRow(bag, bag_[0]);
    EXPECT_EQ(bag->get_sell_total(), 0);
    EXPECT_FALSE(row->isSelected());
}

// Sell mode lists the unworn pieces only; a piece chosen twice takes its
// price back, and the confirm button is live while something is chosen.
TEST_F(EquipInventoryLayerTest, SellModeTicksUnwornPiecesAndSellsThem) {
    EquipInventoryLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(press(bag, "on_sell_click"));
    EXPECT_EQ(cellIds(bag), bag_);
    EXPECT_EQ(textOf(bag, "item_count_ttf"), "3");
    lumen::Button* confirm = button(bag, "m_pConfirmBtn");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->visible());
    EXPECT_FALSE(confirm->enabled());
    EXPECT_FALSE(button(bag, "m_pSellBtn")->enabled());
    EXPECT_FALSE(findButton(rowOf(bag, bag_[1]), "on_strengthen_click")->visible());

    struct Tap {
        int index;  // of bag_
        int total;
        bool confirmLive;
    };
    const Tap kTaps[] = {{0, 200, true}, {0, 0, false}, {1, 800, true}, {2, 2600, true}, {1, 1800, true}};
    for (const Tap& tap : kTaps) {
        SCOPED_TRACE("tap on " + std::to_string(tap.index));
        tapRow(bag, bag_[static_cast<size_t>(tap.index)]);
        EXPECT_EQ(bag->get_sell_total(), tap.total);
        EXPECT_EQ(textOf(bag, "m_pSellGoldCount"), std::to_string(tap.total));
        EXPECT_EQ(confirm->enabled(), tap.confirmLive);
    }
    // The marks come from the page's ticks: a redraw keeps them.
    bag->upload_value();
    EXPECT_FALSE(rowOf(bag, bag_[1])->isSelected());
    EXPECT_TRUE(rowOf(bag, bag_[2])->isSelected());

    const int goldBefore = CoreData::shareCoreData()->get_my_role_info()->get_gold();
    ASSERT_TRUE(press(bag, "on_confirm_click"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return requestsInFlight() == 0 && piece(bag_[2]) == nullptr; }));
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_gold(), goldBefore + 1800);
    EXPECT_EQ(cellIds(bag), (std::vector<int>{bag_[0], bag_[1]}));
    EXPECT_EQ(bag->get_sell_total(), 0);
    EXPECT_EQ(bag->get_sell_list()->count(), 0u);
    EXPECT_FALSE(confirm->enabled());
    EXPECT_TRUE(bag->get_is_sell_mode());
}

TEST_F(EquipInventoryLayerTest, ARefusedSaleShowsTheAlertAndKeepsTheTicks) {
    EquipInventoryLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(press(bag, "on_sell_click"));
    tapRow(bag, bag_[0]);
    // The piece goes onto the captain on the server meanwhile: it is worn.
    ASSERT_TRUE(seed([this](gameserver::RoleEdit& edit) {
        (*edit.state().equipment.modify(bag_[0]))[gameserver::keys::equip::kWearer] =
            edit.state().cards.records().begin()->first;
    }));
    ASSERT_TRUE(press(bag, "on_confirm_click"));
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0 && !alertTexts().empty(); }));
    EXPECT_EQ(alertTexts().size(), 1u);
    EXPECT_EQ(bag->get_sell_total(), 200);
    EXPECT_TRUE(button(bag, "m_pConfirmBtn")->enabled());
    EXPECT_TRUE(rowOf(bag, bag_[0])->isSelected());
}

// Every piece worn: the sale lists nothing and cannot be confirmed.
class EquipInventoryAllWornTest : public EquipInventoryLayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        const int captain = edit.state().cards.records().begin()->first;
        worn_ = seeds::piece(edit, 104, captain);
    }
};

TEST_F(EquipInventoryAllWornTest, SellModeWithEveryPieceWornListsNothing) {
    EquipInventoryLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(cellIds(bag), (std::vector<int>{worn_}));
    ASSERT_TRUE(press(bag, "on_sell_click"));
    EXPECT_TRUE(cellIds(bag).empty());
    EXPECT_EQ(textOf(bag, "item_count_ttf"), "0");
    EXPECT_TRUE(button(bag, "m_pConfirmBtn")->visible());
    EXPECT_FALSE(button(bag, "m_pConfirmBtn")->enabled());
    EXPECT_FALSE(press(bag, "on_confirm_click"));
}

// A piece whose kind sells for nothing can be ticked; the total stays.
TEST_F(EquipInventoryLayerTest, APieceOfNoPriceCanBeChosenAndAddsNothing) {
    std::ifstream in(std::string(GAME_RESOURCES_DIR) + "/Json/equip.json");
    std::stringstream text;
    text << in.rdbuf();
    Json::Value rows;
    ASSERT_TRUE(Json::Reader().parse(text.str(), rows));
    for (Json::Value& row : rows)
        if (row["id"].asInt() == 101) row["sell_price"] = 0;
    // As a downloaded table replaces the packaged one.
    writeWritable("Json/equip.json", Json::FastWriter().write(rows));
    lumen::Engine::current()->files().purgeCache();
    equip_config::clear();  // the table is read once per run of the game

    EquipInventoryLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(press(bag, "on_sell_click"));
    tapRow(bag, bag_[0]);
    EXPECT_TRUE(rowOf(bag, bag_[0])->isSelected());
    EXPECT_EQ(bag->get_sell_total(), 0);
    EXPECT_TRUE(button(bag, "m_pConfirmBtn")->enabled());
}

// The tabs swap pages at z 1; the page's sheets are held while it is on the
// stage, one load against one unload, so another page's own load survives.
TEST_F(EquipInventoryLayerTest, TabsSwapPagesAndTheSheetsAreGivenBackOnLeaving) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned icons = frames.loadCount(EquipInventoryLayer::kIconSheet);
    const unsigned cards = frames.loadCount(EquipInventoryLayer::kCardSheet);
    struct Tab {
        const char* handler;
        const char* page;
    };
    const Tab kTabs[] = {
        {"on_item_click", "ItemListLayer"},
        {"on_compose_click", "ItemChipComposeLayer"},
        {"on_back_click", "HomePageLayer"},
    };
    for (const Tab& tab : kTabs) {
        SCOPED_TRACE(tab.handler);
        EquipInventoryLayer* bag = openBag();
        ASSERT_NE(bag, nullptr);
        EXPECT_GT(frames.loadCount(EquipInventoryLayer::kIconSheet), icons);  // the page's and its rows'
        EXPECT_GT(frames.loadCount(EquipInventoryLayer::kCardSheet), cards);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        ASSERT_TRUE(press(bag, tab.handler));
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), tab.page);
        EXPECT_EQ(currentPage()->z(), EquipInventoryLayer::kTabZ);
        EXPECT_EQ(frames.loadCount(EquipInventoryLayer::kCardSheet), cards);
        if (currentPage()->kindName() == "ItemListLayer") {
            // The item bag holds the icons itself: they outlive this page,
            // and a row built now finds its icon.
            EXPECT_EQ(frames.loadCount(EquipInventoryLayer::kIconSheet), icons + 1);
            EXPECT_NE(frames.find("item_32.png"), nullptr);
        } else {
            EXPECT_EQ(frames.loadCount(EquipInventoryLayer::kIconSheet), icons);
        }
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }
}
