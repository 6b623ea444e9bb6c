// The item page of the bag over loopback: the player's stacks with the
// bag's fill, the use button live only for items used on the role, a use
// against the bundled server and the message of what it gave, the sale
// and tip of a row, the newbie guide's item moved to the top row, and the
// tabs.
#include <string>
#include <vector>

#include "Alert/AlertOneButtonNode.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/ItemListLayer.h"
#include "GameScene/CenterLayer/ItemSellLayer.h"
#include "GameScene/CenterLayer/ItemTip.h"
#include "GameScene/CenterLayer/ItemUseCell.h"
#include "GameScene/CenterLayer/ItemUseLayer.h"
#include "MainScene.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/core/Engine.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/RoleSeeds.h"
#include "support/PlayerTest.h"

namespace {

// Zero overlays stands for no request waiting on a reply; the tests pump the network until then.
int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }
// Gold coins (usage type 1, 10000 gold each, used on the role) and a
// material that cannot be used here (usage target 2).
constexpr int kCoins = 32;
constexpr int kMaterial = 39;

}  // namespace

// Fixture with two stacks of different kinds, one usable on the role and one not, plus helpers
// that find a row by its item type instead of its position.
class ItemListLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        seeds::dropItems(edit);
        seeds::items(edit, kCoins, 5);
        seeds::items(edit, kMaterial, 2);
        guideItems(edit);
    }
    // Hook for fixtures that need more stacks. It runs last in prepareRole, after the two base
    // stacks, and adds nothing here.
    virtual void guideItems(gameserver::RoleEdit&) {}

    // Puts the page in as the current layer, then lets the swap time pass and ends the page's
    // timelines, so a test starts from a settled page rather than one still moving.
    ItemListLayer* openItems() {
        auto* page = ItemListLayer::createCCBNodeAndAnmitionmanage("ItemLayer", "ItemListLayer");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, ItemListLayer::kTabZ);
        advance(GameLayer::kSwapSeconds);
        finishTimelines(page);
        return page;
    }
    // Asks the table for each cell in index order. A cell whose row is not an ItemUseCell gives a
    // null entry, so the result keeps one entry per cell and callers must check for null.
    static std::vector<ItemUseCell*> rows(ItemListLayer* page) {
        std::vector<ItemUseCell*> found;
        lumen::TableView* table = page->tableView();
        for (size_t i = 0; i < page->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<ItemUseCell*>(cellRow(table, i)));
        return found;
    }
    // Finds the first row of this type, or null. Rows are looked up anew on each call, which
    // matters after the bag has redrawn.
    static ItemUseCell* rowOf(ItemListLayer* page, int type) {
        for (ItemUseCell* row : rows(page))
            if (row != nullptr && row->get_item_object() != nullptr && row->get_item_object()->get_item_type() == type)
                return row;
        return nullptr;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    // Types in the order of the list, which is not the order on screen: the last element is the
    // one shown in the top row.
    static std::vector<int> shownTypes(ItemListLayer* page) {
        std::vector<int> types;
        for (lumen::Ref* element : *page->get_table_list())
            types.push_back(static_cast<item_pObject*>(element)->get_item_type());
        return types;
    }
};

TEST_F(ItemListLayerTest, RowsShowThePlayersStacksAndOnlyItemsForTheRoleCanBeUsed) {
    ItemListLayer* page = openItems();
    ASSERT_NE(page, nullptr);
    // Compares pointers: the page works on the player's own list and not on a copy, so reordering
    // it reorders the player's items.
    EXPECT_EQ(page->get_table_list(), CoreData::shareCoreData()->get_my_item_list());
    const int capacity = CoreData::shareCoreData()->get_my_role_detail()->get_max_item();
    // The fill counts stacks, not pieces: 5 coins and 2 materials give 2.
    EXPECT_EQ(textOf(page, "item_count_ttf"), "2/" + std::to_string(capacity));

    ItemUseCell* coins = rowOf(page, kCoins);
    ItemUseCell* material = rowOf(page, kMaterial);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(textOf(coins, "item_count_ttf"), "5");
    EXPECT_NE(textOf(coins, "item_name_ttf"), "");
    auto* useCoins = dynamic_cast<lumen::Button*>(findMember(coins, "use_btn"));
    auto* useMaterial = dynamic_cast<lumen::Button*>(findMember(material, "use_btn"));
    ASSERT_NE(useCoins, nullptr);
    ASSERT_NE(useMaterial, nullptr);
    // A disabled use button is drawn highlighted and takes no touches, so the two flags are
    // opposite on the two rows.
    EXPECT_FALSE(useCoins->highlighted());
    EXPECT_TRUE(useCoins->touchEnabled());
    EXPECT_TRUE(useMaterial->highlighted());
    EXPECT_FALSE(useMaterial->touchEnabled());
    // The press must fail at the button, and no picker may have been opened under the tag.
    EXPECT_FALSE(press(material, "on_use_click"));
    EXPECT_EQ(page->childByTag(ItemListLayer::kUsePickerTag), nullptr);

    // The material can still be sold and its tip read.
    ASSERT_TRUE(press(material, "on_sell_item_click"));
    // The sale popup hangs under the page, while the tip further down is searched for under the
    // main scene.
    auto* sale = findFirst<ItemSellLayer>(page);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->z(), ItemListLayer::kSalePickerZ);
    EXPECT_EQ(sale->get_item_object(), material->get_item_object());
    // Takes the sale popup off so that the tip is opened from the bare page.
    sale->detach();
    ASSERT_TRUE(press(material, "on_view_tip_click"));
    auto* tip = findFirst<ItemTip>(MainScene::shareScene());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->z(), ItemUseCell::kTipZ);
}

// A use goes through the picker under the guide's tag; the bag redraws and
// says what the items gave.
TEST_F(ItemListLayerTest, AUseShowsWhatTheItemsGave) {
    ItemListLayer* page = openItems();
    ASSERT_NE(page, nullptr);
    ItemUseCell* coins = rowOf(page, kCoins);
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(press(coins, "on_use_click"));
    auto* picker = dynamic_cast<ItemUseLayer*>(page->childByTag(ItemListLayer::kUsePickerTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->get_item_object(), coins->get_item_object());
    finishTimelines(picker);
    // Read before confirming, because the use raises it. No step button is pressed, so one coin
    // item is used and the gain is 10000.
    const int goldBefore = CoreData::shareCoreData()->get_my_role_info()->get_gold();
    ASSERT_TRUE(press(picker, "on_done_click"));
    // Waits for the alert as well as the replies, since an idle network alone does not show that
    // the message is up.
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0 && !alertTexts().empty(); }));
    EXPECT_EQ(page->childByTag(ItemListLayer::kUsePickerTag), nullptr);
    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info()->get_gold(), goldBefore + 10000);
    ASSERT_EQ(alertTexts().size(), 1u);
    const std::string name = textOf(coins, "item_name_ttf");
    EXPECT_NE(alertTexts()[0].find("恭喜您成功使用" + name + "! " + ItemListLayer::get_item_usage_type(1) + " 10000"),
              std::string::npos)
        << alertTexts()[0];
    // The row is searched for on each pass because the redraw may give the stack another row node;
    // the count goes from 5 to 4.
    ASSERT_TRUE(pumpNetworkUntil([&] { return textOf(rowOf(page, kCoins), "item_count_ttf") == "4"; }));
}

// An item of usage type 0 gives nothing to name: the short message.
TEST_F(ItemListLayerTest, AnItemOfNoUsageTypeGetsTheShortMessage) {
    ItemListLayer* page = openItems();
    ASSERT_NE(page, nullptr);
    ItemUseCell* material = rowOf(page, kMaterial);
    ASSERT_NE(material, nullptr);
    // The material's use button is dead, so no press can lead here. A picker that is not on the
    // stage carries the item, and the page's callback is called with it directly.
    lumen::RefPtr<ItemUseLayer> picker =
        ItemUseLayer::createCCBNodeAndAnmitionmanage(ItemUseLayer::kFile, ItemUseLayer::kFile);
    ASSERT_TRUE(picker);
    picker->set_item_object(material->get_item_object());
    page->on_use_item_process_callback(picker.get());
    ASSERT_EQ(alertTexts().size(), 1u);
    EXPECT_NE(alertTexts()[0].find("恭喜您成功使用" + textOf(material, "item_name_ttf") + "!"), std::string::npos);
    // The long message puts a space and the gain after the exclamation mark, so finding no such
    // pair shows that nothing was appended.
    EXPECT_EQ(alertTexts()[0].find("! "), std::string::npos) << alertTexts()[0];
}

TEST_F(ItemListLayerTest, UsageTypesPastSevenUseTheTextOfIdZero) {
    EXPECT_EQ(ItemListLayer::get_item_usage_type(1), "金币");
    EXPECT_NE(ItemListLayer::get_item_usage_type(7), "");
    // Covers 0 itself, the first value past 7, two larger ones and a negative one; all must give
    // the same text as 0.
    for (int usage : {0, 8, 19, 20, -1})
        EXPECT_EQ(ItemListLayer::get_item_usage_type(usage), ItemListLayer::get_item_usage_type(0)) << usage;
}

// The newbie guide's item, when there is one, goes to the top row, whose
// row node it gets; without one the order stays.
TEST_F(ItemListLayerTest, WithoutTheGuidesItemTheOrderStays) {
    ItemListLayer* page = openItems();
    ASSERT_NE(page, nullptr);
    const std::vector<int> before = shownTypes(page);
    lumen::Node* top = page->loadNewbieGuideItemCell();
    EXPECT_EQ(shownTypes(page), before);
    ASSERT_NE(top, nullptr);
    // The last element of the list is the top row, so with nothing moved the returned node shows
    // before.back().
    EXPECT_EQ(dynamic_cast<ItemUseCell*>(top)->get_item_object()->get_item_type(), before.back());
}

// Adds two lots of the guide's item with a coin seeding between them, so a test can tell by id
// which one was moved.
class ItemListGuideTest : public ItemListLayerTest {
protected:
    void guideItems(gameserver::RoleEdit& edit) override {
        first_ = seeds::separateItems(edit, ItemListLayer::kGuideItemType, 1);
        seeds::items(edit, kCoins, 1);
        second_ = seeds::separateItems(edit, ItemListLayer::kGuideItemType, 2);
    }
    int first_ = 0, second_ = 0;
};

TEST_F(ItemListGuideTest, OnlyTheFirstGuideItemMovesToTheTopRow) {
    ItemListLayer* page = openItems();
    ASSERT_NE(page, nullptr);
    lumen::Array* list = page->get_table_list();
    const size_t count = list->count();
    lumen::Node* top = page->loadNewbieGuideItemCell();
    // The same count before and after shows a move: the item was taken from its old place and not
    // added a second time.
    ASSERT_EQ(list->count(), count);
    // Index count - 1 is the top row. The first guide stack must be there although the second one
    // was seeded later.
    EXPECT_EQ(static_cast<item_pObject*>(list->at(count - 1))->get_id(), first_);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(dynamic_cast<ItemUseCell*>(top)->get_item_object()->get_id(), first_);
    // The player's own list moved with it.
    EXPECT_EQ(CoreData::shareCoreData()->get_my_item_list(), list);
}

TEST_F(ItemListLayerTest, TabsSwapTheBagPages) {
    const char* kTabs[][2] = {{"on_piece_click", "ItemChipLayer"},
                              {"on_compose_click", "ItemChipComposeLayer"},
                              {"on_equip_click", "EquipInventoryLayer"},
                              {"on_back_click", "HomePageLayer"}};
    // Each pass opens a fresh item page, because the tab pressed in the pass before has replaced
    // it.
    for (const auto& tab : kTabs) {
        SCOPED_TRACE(tab[0]);
        ItemListLayer* page = openItems();
        ASSERT_NE(page, nullptr);
        // The page's own requests are answered before the tab is pressed, so no reply arrives in
        // the middle of the swap.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        ASSERT_TRUE(press(page, tab[0]));
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage()->kindName(), tab[1]);
        EXPECT_EQ(currentPage()->z(), ItemListLayer::kTabZ);
        // The new page may ask the server for its data; those replies are let in before the next
        // pass replaces it.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }
}
