// The three count pickers (chip sale, item sale, item use) opened over the
// home page: the count the step buttons give against the owned count, the
// gold a sale previews, the confirm button holding back a count the stack
// does not have, and each popup's request against the bundled server: what
// the success signals, what a refusal leaves open.
#include <functional>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_typeObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/ItemChipSellLayer.h"
#include "GameScene/CenterLayer/ItemSellLayer.h"
#include "GameScene/CenterLayer/ItemUseLayer.h"
#include "Logic/ItemLogic.h"
#include "NotificationNames.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/RequestManager.h"
#include "Protocol/SocketManager.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "server/RoleSeeds.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;

constexpr int kGoldStart = 100000;
constexpr int kPotionType = 32;  // used from the bag: 10000 gold each; sells for 100
constexpr int kGemType = 42;     // only sold: 500 each
constexpr int kChipType = 601;   // 300 each
constexpr int kPopupZ = 999;

// The waits in these tests take an overlay count of zero as the sign that every request has been
// answered, so state changed by a reply is read after such a wait.
int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

// Gives -1 when the client has no role, so a gold check fails with a readable number instead of
// dereferencing null.
int clientGold() {
    role_pObject* info = CoreData::shareCoreData()->get_my_role_info();
    return info != nullptr ? info->get_gold() : -1;
}

// A stack of the client's own making, not known to the server.
item_pObject* madeItem(int id, int type, int count) {
    // Key 0 carries the id, 2 the type and 3 the count. A test can therefore claim any count,
    // including one the server would refuse.
    return item_pObject::createFromJson("{\"0\":" + std::to_string(id) + ",\"1\":1,\"2\":" + std::to_string(type) +
                                        ",\"3\":" + std::to_string(count) + "}");
}
item_chip_pObject* madeChips(int type, int count) {
    // Same keys as an item for type and count, but the id is fixed at 1, because the chip tests
    // tell stacks apart by type.
    return item_chip_pObject::createFromJson("{\"0\":1,\"1\":1,\"2\":" + std::to_string(type) +
                                             ",\"3\":" + std::to_string(count) + "}");
}

// Walks the client's list afresh on each call, so a call made after a reply sees the new count.
// Null means either no list or no stack with this id, which is also how a stack that was used up
// would show.
item_pObject* ownedItem(int id) {
    lumen::Array* items = CoreData::shareCoreData()->get_my_item_list();
    if (items == nullptr) return nullptr;
    for (lumen::Ref* entry : *items) {
        auto* item = dynamic_cast<item_pObject*>(entry);
        if (item != nullptr && item->get_id() == id) return item;
    }
    return nullptr;
}

}  // namespace

// Fixture with a known purse, one stack each of potions, gems and chips, and a log of outgoing
// requests. Tests either open a popup on the real stacks or on made ones whose counts disagree
// with the server.
class ItemCountPickerTest : public PlayerTest {
protected:
    // Existing items are dropped before the two stacks are added, so what the role holds is known.
    // The ids returned by the seeding are kept because later lookups go by id, not by type.
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kGold, kGoldStart}});
        seeds::dropItems(edit);
        potions_ = seeds::items(edit, kPotionType, 5);
        gems_ = seeds::items(edit, kGemType, 3);
        seeds::chips(edit, kChipType, 30);
    }

    void SetUp() override {
        PlayerTest::SetUp();
        // The requests of the start-up must be answered before the watcher is set; otherwise they
        // could land in sent_ and break the tests that expect it to be empty.
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        // A passage is seen in both directions; skipping replies leaves one entry per outgoing
        // request, such as "action 45" for a chip sale.
        RequestManager::setWatcher([this](const RequestManager::Passage& passage) {
            if (!passage.reply) sent_.push_back(passage.kind());
        });
    }
    void TearDown() override {
        // The watcher's lambda holds this fixture's pointer, so it is removed before the base
        // teardown and before the fixture is destroyed.
        RequestManager::setWatcher(nullptr);
        PlayerTest::TearDown();
    }

    // The popup of a stack, over the home page as the bag pages open them.
    template <class Popup, class Stack>
    Popup* open(Stack* stack) {
        // The stack is handed over before the popup goes on the stage, because name, icon and
        // counts are drawn on entering it. Swapping the two steps would leave the popup nothing to
        // draw from.
        Popup* popup = buildScreen<Popup>(Popup::kFile);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->set_item_object(stack);
        putOnStage(popup, GameLayer::shareScene()->getCurrLayer(), kPopupZ);
        return popup;
    }

    // A missing label gives a marker text with the member's name, so a failed comparison tells a
    // missing label from an empty one.
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }

    // Presses the button and waits until every request is answered.
    void pressAndWait(lumen::Node* popup, const std::string& handler) {
        // A failed ASSERT leaves this helper but not the calling test: the failure is recorded and
        // the caller goes on to its next line.
        ASSERT_TRUE(press(popup, handler));
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    int potions_ = 0, gems_ = 0;
    // Kinds of the requests in the order they went out, counted from the end of SetUp or from the
    // last clear().
    std::vector<std::string> sent_;
};

// Each popup class runs through the same table, which holds all three to one stepping rule: add,
// then cap at the owned count; subtract, then stop at 1.
TEST_F(ItemCountPickerTest, StepButtonsStayBetweenOneAndTheOwnedCountInEveryPopup) {
    struct Step {
        const char* handler;
        int count;  // the count after it
    };
    struct Case {
        const char* name;
        int owned;
        // Steps build on each other: the popup is not reopened between them, so each count depends
        // on the whole row before it.
        std::vector<Step> steps;
    };
    // With 5 owned, 1 + 10 is cut to 5 and 5 - 10 is raised to 1. With 30 owned the count goes 1,
    // 11, 21, then by ones to 25, down to 15 and 5, and the last -10 would give -5 but stops at 1.
    const Case kCases[] = {
        {"owned 5",
         5,
         {{"on_add_ten_click", 5},
          {"on_add_one_click", 5},
          {"on_minus_ten_click", 1},
          {"on_minus_one_click", 1},
          {"on_add_one_click", 2},
          {"on_minus_one_click", 1}}},
        {"owned 30 from 25",
         30,
         {{"on_add_ten_click", 11},
          {"on_add_ten_click", 21},
          {"on_add_one_click", 22},
          {"on_add_one_click", 23},
          {"on_add_one_click", 24},
          {"on_add_one_click", 25},
          {"on_minus_ten_click", 15},
          {"on_minus_ten_click", 5},
          {"on_minus_ten_click", 1}}},
        // 11 is the smallest count ten can come off; 10 goes to 1, not 0.
        {"owned 12 from 11", 12, {{"on_add_ten_click", 11}, {"on_minus_ten_click", 1}}},
        {"owned 10", 10, {{"on_add_ten_click", 10}, {"on_minus_ten_click", 1}}},
    };
    using Opener = std::function<lumen::Node*(int owned)>;
    // The openers return the plain node type, so one loop can drive three unrelated popup classes
    // through their handler names. The made id of 1 does not matter here, since nothing is
    // confirmed.
    const std::pair<const char*, Opener> kPopups[] = {
        {"chip sale", [this](int owned) { return open<ItemChipSellLayer>(madeChips(kChipType, owned)); }},
        {"item sale", [this](int owned) { return open<ItemSellLayer>(madeItem(1, kGemType, owned)); }},
        {"item use", [this](int owned) { return open<ItemUseLayer>(madeItem(1, kPotionType, owned)); }},
    };
    for (const auto& [popupName, openPopup] : kPopups) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(popupName) + ", " + c.name);
            lumen::Node* popup = openPopup(c.owned);
            ASSERT_NE(popup, nullptr);
            // The count starts at 1 whatever the stack holds; the owned count has its own label
            // and is not changed by the steps.
            EXPECT_EQ(textOf(popup, "item_use_count_ttf"), "1");
            EXPECT_EQ(textOf(popup, "item_count_ttf"), std::to_string(c.owned));
            EXPECT_FALSE(textOf(popup, "item_name_ttf").empty());
            for (const Step& step : c.steps) {
                SCOPED_TRACE(step.handler);
                ASSERT_TRUE(press(popup, step.handler));
                EXPECT_EQ(textOf(popup, "item_use_count_ttf"), std::to_string(step.count));
            }
            ASSERT_TRUE(press(popup, "on_cancel_click"));
            EXPECT_EQ(popup->parent(), nullptr);
        }
    }
    // Stepping and cancelling are local: twelve popups were opened and closed without a single
    // request.
    EXPECT_TRUE(sent_.empty());
}

TEST_F(ItemCountPickerTest, EnteringTheStageDrawsTheStacksRowAndOwnedCount) {
    // The sheet is loaded before any popup opens, so that the item icons named in the table can be
    // found as frames.
    ASSERT_TRUE(engine().frames().loadSheet("icon_item.plist"));
    const StringConfig* strings = StringConfig::shareConfig();
    struct Case {
        const char* name;
        // Opening is put off until the loop reaches the case, so one popup is on the stage at a
        // time. The titles, in contrast, are read while the table is built and need the player's
        // items to be loaded already.
        std::function<lumen::Node*()> openPopup;
        std::string icon;  // "" when the sheets hold no frame for it
        std::string title;
        std::string owned;
    };
    const Case kCases[] = {
        {"chip sale", [this] { return open<ItemChipSellLayer>(madeChips(kChipType, 30)); }, "",
         strings->getString(ItemLogic::share()->get_item_chip_config(kChipType)->getitem_chip_name()), "30"},
        {"item sale", [this] { return open<ItemSellLayer>(ownedItem(gems_)); }, "item_42.png",
         strings->getString(ownedItem(gems_)->get_item_config()->getitem_type_name()), "3"},
        {"item use", [this] { return open<ItemUseLayer>(ownedItem(potions_)); }, "item_32.png",
         strings->getString(ownedItem(potions_)->get_item_config()->getitem_type_name()), "5"},
        // No row for the kind: nothing drawn.
        {"unknown chip", [this] { return open<ItemChipSellLayer>(madeChips(999, 30)); }, "", "", ""},
        {"unknown item", [this] { return open<ItemUseLayer>(madeItem(1, 9999, 30)); }, "", "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lumen::RefPtr<lumen::Node> popup(c.openPopup());
        ASSERT_NE(popup.get(), nullptr);
        EXPECT_EQ(textOf(popup.get(), "item_name_ttf"), c.title);
        // For an unknown kind the expected text is empty although the stack says 30: without a
        // config row the owned count is left undrawn too.
        EXPECT_EQ(textOf(popup.get(), "item_count_ttf"), c.owned);
        auto* icon = dynamic_cast<lumen::Sprite*>(findMember(popup.get(), "icon_sprite"));
        ASSERT_NE(icon, nullptr);
        // An empty name leaves the image unchecked, but the sprite itself must exist in every
        // case.
        if (!c.icon.empty()) {
            EXPECT_EQ(icon->imageName(), c.icon);
        }
        ASSERT_TRUE(press(popup.get(), "on_cancel_click"));
    }
}

// The preview shows the size of price times count behind a plus sign, whatever the sign of the
// price.
TEST_F(ItemCountPickerTest, ASalePreviewsThePositiveGoldOfUnitPriceTimesCount) {
    struct Case {
        const char* name;
        int price;
        int owned;
        // The count starts at 1, so the amount sold is presses + 1: two presses sell 3.
        int presses;  // of +1
        std::string coin;
    };
    // A price of -70 times 3 is -210 and shows as +210. The lowest int is written as -2147483647 -
    // 1 because 2147483648 does not fit an int, and its positive value needs 64 bits as well.
    const Case kCases[] = {
        {"50 x 3", 50, 10, 2, "+150"},
        {"a negative price", -70, 10, 2, "+210"},
        {"price 0", 0, 10, 2, "+0"},
        // Beyond 32 bits.
        {"2000000000 x 3", 2000000000, 10, 2, "+6000000000"},
        {"-2147483648 x 1", -2147483647 - 1, 10, 0, "+2147483648"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        item_pObject* stack = madeItem(1, kGemType, c.owned);
        // The price is changed on a copy of the row, given to this one stack, so the config row
        // that other gem stacks use keeps its own price.
        item_typeObject* row = stack->get_item_config()->copyRow();
        row->setitem_type_sell_price(c.price);
        stack->set_item_config(row);
        auto* popup = open<ItemSellLayer>(stack);
        ASSERT_NE(popup, nullptr);
        // Checks the preview at count 1, before any press. The price is widened to 64 bits before
        // the minus, since negating the lowest int as an int would overflow.
        EXPECT_EQ(textOf(popup, "m_pAddCoin"), "+" + std::to_string(c.price < 0 ? -int64_t{c.price} : c.price));
        for (int k = 0; k < c.presses; ++k) ASSERT_TRUE(press(popup, "on_add_one_click"));
        EXPECT_EQ(textOf(popup, "m_pAddCoin"), c.coin);
        ASSERT_TRUE(press(popup, "on_cancel_click"));
    }

    // The chip popup prices by the chip row: 300 each, 11 of them.
    auto* chips = open<ItemChipSellLayer>(madeChips(kChipType, 30));
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(textOf(chips, "m_pAddCoin"), "+300");
    ASSERT_TRUE(press(chips, "on_add_ten_click"));
    EXPECT_EQ(textOf(chips, "m_pAddCoin"), "+3300");
    // The popup's own sale value agrees with the label: 11 x 300 = 3300, without the plus sign.
    EXPECT_EQ(chips->get_sale_value(), 3300);
}

// The starting count of 1 is already more than the 0 owned, so the popup itself must hold the
// request back.
TEST_F(ItemCountPickerTest, ConfirmSendsNothingWhenTheStackHoldsFewerThanTheCount) {
    // An emptied stack still starts at 1.
    using Opener = std::function<lumen::Node*()>;
    // The two item stacks carry ids the server knows, so a request that slipped through would name
    // a real stack and not fail merely for an unknown id.
    const Opener kPopups[] = {
        [this] { return open<ItemChipSellLayer>(madeChips(kChipType, 0)); },
        [this] { return open<ItemSellLayer>(madeItem(gems_, kGemType, 0)); },
        [this] { return open<ItemUseLayer>(madeItem(potions_, kPotionType, 0)); },
    };
    for (const Opener& openPopup : kPopups) {
        lumen::RefPtr<lumen::Node> popup(openPopup());
        ASSERT_NE(popup.get(), nullptr);
        // The press itself succeeds, so the button is live; the popup staying on the page and the
        // empty log show that the handler did the refusing.
        ASSERT_TRUE(press(popup.get(), "on_done_click"));
        EXPECT_EQ(popup->parent(), GameLayer::shareScene()->getCurrLayer());
        ASSERT_TRUE(press(popup.get(), "on_cancel_click"));
    }
    EXPECT_TRUE(sent_.empty());
}

TEST_F(ItemCountPickerTest, AChipSaleSellsTheCountAndSignalsWithNoObject) {
    // Chips come with the chip page's query, not with the loading.
    ItemLogic::share()->query_item_chip_list();
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    lumen::Array* stacks = ItemLogic::share()->get_item_chip_list();
    ASSERT_NE(stacks, nullptr);
    // One chip kind was seeded, so the list must hold exactly one stack, and at(0) is the stack of
    // 30.
    ASSERT_EQ(stacks->count(), 1u);
    auto* stack = dynamic_cast<item_chip_pObject*>(stacks->at(0));
    ASSERT_NE(stack, nullptr);

    lumen::RefPtr<NotificationRecorder> posts(
        NotificationRecorder::create({ItemChipSellLayer_PROCESS_USE_ITEM_SUCCESS}));
    // The reference keeps the popup alive after a successful sale takes it off the stage, so its
    // parent can still be read.
    lumen::RefPtr<ItemChipSellLayer> popup(open<ItemChipSellLayer>(stack));
    ASSERT_NE(popup.get(), nullptr);
    ASSERT_TRUE(press(popup.get(), "on_add_ten_click"));
    // Drops the chip query sent above, so the exact comparison below shows that confirming sends
    // one request and no more.
    sent_.clear();
    pressAndWait(popup.get(), "on_done_click");
    EXPECT_EQ(sent_, (std::vector<std::string>{"action 45"}));
    ASSERT_EQ(posts->posts().size(), 1u);
    EXPECT_EQ(posts->posts()[0].object.get(), nullptr);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(clientGold(), kGoldStart + 11 * 300);
    // What the chip page does on the signal.
    ItemLogic::share()->query_item_chip_list();
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    // 30 - 11 = 19. It is read after the second query because the chip count comes with the list's
    // reply.
    EXPECT_EQ(ItemLogic::share()->get_item_chip_list_for_count(kChipType), 19);
}

// The made stacks pass the popup's own check but ask for more than the server holds, so the
// refusal comes from the server's reply.
TEST_F(ItemCountPickerTest, AFailedSaleKeepsThePopupAndItsCount) {
    // The client believes in 40 chips and 30 gems; the server holds 30 and 3.
    struct Case {
        const char* name;
        std::function<lumen::Node*()> openPopup;
        // Three presses take 1 to 31 with 40 owned, while with 30 owned the last one is capped at
        // 30. Both are above what the server has.
        std::string count;  // after three +10
    };
    const Case kCases[] = {
        {"chips", [this] { return open<ItemChipSellLayer>(madeChips(kChipType, 40)); }, "31"},
        {"items", [this] { return open<ItemSellLayer>(madeItem(gems_, kGemType, 30)); }, "30"},
    };
    lumen::RefPtr<NotificationRecorder> posts(NotificationRecorder::create(
        {ItemChipSellLayer_PROCESS_USE_ITEM_SUCCESS, ItemSellLayer_PROCESS_USE_ITEM_SUCCESS}));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lumen::Node* popup = c.openPopup();
        ASSERT_NE(popup, nullptr);
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(press(popup, "on_add_ten_click"));
        // Taken just before confirming, so the difference of one counts this refusal alone and not
        // the box of the previous case.
        const size_t boxes = host().messageBoxes().size();
        pressAndWait(popup, "on_done_click");
        EXPECT_EQ(host().messageBoxes().size(), boxes + 1);
        EXPECT_EQ(popup->parent(), GameLayer::shareScene()->getCurrLayer());
        EXPECT_EQ(textOf(popup, "item_use_count_ttf"), c.count);
        EXPECT_EQ(clientGold(), kGoldStart);
        ASSERT_TRUE(press(popup, "on_cancel_click"));
    }
    EXPECT_TRUE(posts->posts().empty());
}

// Sells 2 of 3 gems: 2 x 500 = 1000 gold, and 1 gem stays in the bag.
TEST_F(ItemCountPickerTest, AnItemSaleSignalsWithThePopupAndTheBagGetsTheNewCount) {
    item_pObject* stack = ownedItem(gems_);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->get_item_count(), 3);
    lumen::RefPtr<NotificationRecorder> posts(NotificationRecorder::create({ItemSellLayer_PROCESS_USE_ITEM_SUCCESS}));
    lumen::RefPtr<ItemSellLayer> popup(open<ItemSellLayer>(stack));
    ASSERT_NE(popup.get(), nullptr);
    ASSERT_TRUE(press(popup.get(), "on_add_one_click"));
    EXPECT_EQ(textOf(popup.get(), "m_pAddCoin"), "+1000");
    pressAndWait(popup.get(), "on_done_click");
    ASSERT_FALSE(sent_.empty());
    // Checks just the first request, which leaves room for others to follow the sale within the
    // same wait.
    EXPECT_EQ(sent_.front(), "action 15");
    ASSERT_EQ(posts->posts().size(), 1u);
    // The item sale passes the popup itself as the notification's object, where the chip sale
    // passes null; an observer that reads the object must know which one it listens to.
    EXPECT_EQ(posts->posts()[0].object.get(), popup.get());
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(clientGold(), kGoldStart + 1000);
    ASSERT_NE(ownedItem(gems_), nullptr);
    EXPECT_EQ(ownedItem(gems_)->get_item_count(), 1);
}

// Uses 2 of 5 potions: 2 x 10000 gold is added and 3 are left.
TEST_F(ItemCountPickerTest, AnItemUseGivesItsValueTimesCountAndSignalsWithThePopup) {
    lumen::RefPtr<NotificationRecorder> posts(NotificationRecorder::create({ITEMUSELAYER_PROCESS_USE_ITEM_SUCCESS}));
    lumen::RefPtr<ItemUseLayer> popup(open<ItemUseLayer>(ownedItem(potions_)));
    ASSERT_NE(popup.get(), nullptr);
    ASSERT_TRUE(press(popup.get(), "on_add_one_click"));
    pressAndWait(popup.get(), "on_done_click");
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_.front(), "action 14");
    ASSERT_EQ(posts->posts().size(), 1u);
    EXPECT_EQ(posts->posts()[0].object.get(), popup.get());
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(clientGold(), kGoldStart + 2 * 10000);
    ASSERT_NE(ownedItem(potions_), nullptr);
    EXPECT_EQ(ownedItem(potions_)->get_item_count(), 3);
}

TEST_F(ItemCountPickerTest, ARefusedUseShowsTheAlertAndKeepsThePopup) {
    // Gems are not used from the bag: the server refuses.
    lumen::RefPtr<NotificationRecorder> posts(NotificationRecorder::create({ITEMUSELAYER_PROCESS_USE_ITEM_SUCCESS}));
    lumen::RefPtr<ItemUseLayer> popup(open<ItemUseLayer>(ownedItem(gems_)));
    ASSERT_NE(popup.get(), nullptr);
    ASSERT_TRUE(press(popup.get(), "on_add_one_click"));
    // Counted before confirming, so one more alert afterwards belongs to the refusal.
    const size_t alerts = alertTexts().size();
    pressAndWait(popup.get(), "on_done_click");
    EXPECT_EQ(alertTexts().size(), alerts + 1);
    EXPECT_TRUE(posts->posts().empty());
    EXPECT_EQ(popup->parent(), GameLayer::shareScene()->getCurrLayer());
    EXPECT_EQ(textOf(popup.get(), "item_use_count_ttf"), "2");
    EXPECT_EQ(ownedItem(gems_)->get_item_count(), 3);

    // Once off the stage it no longer hears use replies. The next one is
    // confirmed as the newbie guide does it, with no button.
    ASSERT_TRUE(press(popup.get(), "on_cancel_click"));
    lumen::RefPtr<ItemUseLayer> other(open<ItemUseLayer>(ownedItem(potions_)));
    ASSERT_NE(other.get(), nullptr);
    // The handler is called directly with a null sender, so it must not depend on the button that
    // fired it.
    other->on_done_click(nullptr, 0);
    ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    // The first popup is still alive through its RefPtr, so if it went on listening after cancel
    // it would post as well and there would be two. The single post carries the second popup.
    EXPECT_EQ(posts->posts().size(), 1u);
    EXPECT_EQ(posts->posts()[0].object.get(), other.get());
}
