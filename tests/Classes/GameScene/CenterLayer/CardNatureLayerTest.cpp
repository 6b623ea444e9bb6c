// The card nature page and its nature popup against the bundled server over
// loopback: the nature levels and values as they show, the popups the page
// opens and where, the popup's costs against what the player has (one
// table drives the popup's preview and the server's answer), one alert or
// one effect per reply, a card that leaves the list, and where the tabs and
// back buttons of the skill and nature pages lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/CenterLayer/UpgradeNatureLayer.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/SocketManager.h"
#include "WarScene/RewardItem.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "server/RoleSeeds.h"
#include "support/CardPopupTest.h"

namespace {

namespace role = gameserver::keys::role;
namespace card = gameserver::keys::card;

// Nature 1 of every card: level n (0 to 9) costs card level 5 + 5n, gold
// 1000 + 1000n, stone 10 + 10n and n + 1 of item 42, and adds 150n
// hundredths of a percent; level 10 is the last.
constexpr int kNatureItem = 42;
// Above the dearest cost in the table: level 9 takes 1000 + 9000 = 10000 gold and 10 + 90 = 100
// stone. A case that sets one cost short and holds this much of the others can be refused for that
// one cost alone.
constexpr int kPlenty = 100000;
// Return codes of the server. A code is also the key of its alert text in StringConfig, which is
// how the expected alert is looked up.
constexpr int kRetMaxLevel = 100020;
constexpr int kRetNoSuchCard = 100011;

// How many nodes of kind T the tree under `root` holds, `root` included.
template <class T>
size_t kindsUnder(lumen::Node* root) {
    // dynamic_cast also matches classes derived from T, so a subclass of the wanted kind counts
    // too.
    size_t count = dynamic_cast<T*>(root) != nullptr ? 1 : 0;
    for (lumen::Node* child : root->children()) count += kindsUnder<T>(child);
    return count;
}

}  // namespace

// Seeds change the server's role, loadPlayer then brings it to the client, and only after that is
// a page opened: openPage takes its card from the client's list through cardOf. A seed made after
// loadPlayer would not be in the card object the page is given.
class CardNatureLayerTest : public CardPopupTest {
protected:
    // A detail page of the card swapped in as the current page.
    template <class Page>
    Page* openPage(int cardId, int returnLayer = E_RETURN_CARD_LIST) {
        Page* page = Page::createCCBNodeAndAnmitionmanage(Page::kFile, Page::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        // The card and the return layer are set before the swap, so the page already holds both
        // when it enters the scene.
        page->set_card_object(cardOf(cardId));
        page->setReturnLayer(returnLayer);
        GameLayer::shareScene()->replayerLayer(page, 4);
        // Runs the clock through the swap; the check of the current page below counts on the swap
        // being over.
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
        // Waits until no request is outstanding, so that a later exchange or nothingSent sees the
        // test's own traffic and not what opening the page caused.
        EXPECT_TRUE(pumpNetworkUntil([] { return nothingSent(); }));
        return page;
    }
    CardNatureLayer* openNaturePage(int cardId) { return openPage<CardNatureLayer>(cardId); }

    // The popup the page opened for nature `nature`.
    UpgradeNatureLayer* openPopup(CardNatureLayer* page, int nature) {
        // The handler's name carries the nature's number: nature 3 presses
        // on_select_nature3_click.
        EXPECT_TRUE(press(page, "on_select_nature" + std::to_string(nature) + "_click"));
        // Exactly one popup may lie under the page, or findFirst could return an older one. A
        // caller must therefore close the previous popup before opening the next.
        EXPECT_EQ(kindsUnder<UpgradeNatureLayer>(page), 1u);
        return findFirst<UpgradeNatureLayer>(page);
    }

    // Levels fill the natures from the first on: {10, 12} sets nature 1 to 10 and nature 2 to 12
    // and leaves the others as seedCard made them. The card must exist already, and callers pass
    // at most six levels.
    bool seedNatures(int cardId, std::initializer_list<int> levels) {
        // The captured initializer_list is a view of the caller's array, not a copy of its
        // elements, so the lambda must run before this call returns.
        return seed([=](gameserver::RoleEdit& edit) {
            int n = 0;
            for (int level : levels) (*edit.state().cards.modify(cardId))[card::kNatureLevels[n++]] = level;
        });
    }
    // Drops the items first so that the role ends up with exactly `count`; the cases of a table
    // share one role, and what an earlier case left would otherwise add up. A count of 0 leaves no
    // stack at all.
    bool holdNatureItems(int count) {
        return seed([count](gameserver::RoleEdit& edit) {
            seeds::dropItems(edit);
            if (count > 0) seeds::items(edit, kNatureItem, count);
        });
    }
    static lumen::Color3B iconColour(UpgradeNatureLayer* popup) {
        RewardItem* icon = popup->itemIcon();
        EXPECT_NE(icon, nullptr);
        // With no icon the failure is already recorded above; the fallback colour just avoids a
        // null dereference and lets the test go on.
        return icon != nullptr ? findMember(icon, "icon_sprite")->color() : lumen::Color3B(1, 2, 3);
    }
};

TEST_F(CardNatureLayerTest, NatureLevelsShowWithTwoDigitsAndValuesAsPercentages) {
    const int id = seedCard(kClass1001Quality3, 30);
    // One level for each of the six natures: single digits must gain a leading zero, while 10 and
    // 12 stay as they are. The 12 lies past the table's last level, yet the page still prints it.
    ASSERT_TRUE(seedNatures(id, {3, 12, 0, 9, 10, 1}));
    ASSERT_TRUE(loadPlayer());
    CardNatureLayer* page = openNaturePage(id);
    ASSERT_NE(page, nullptr);
    const char* levels[] = {"03", "12", "00", "09", "10", "01"};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(text(page, "nature" + std::to_string(n) + "_ttf"), levels[n - 1]) << n;
    EXPECT_EQ(text(page, "lvl_ttf"), "30");
    EXPECT_EQ(text(page, "fight_ttf"), std::to_string(cardOf(id)->get_f_capacity()));
    EXPECT_EQ(text(page, "m_pSkillLabel1"), "剑盾同心");

    struct Case {
        int value;
        const char* text;
    };
    // Values are hundredths of a percent, so 1250 splits into 12 and 50. The 5 checks that the
    // fraction is padded to two digits: 0.05, not 0.5.
    for (const Case& c : {Case{1250, "12.50 %"}, Case{150, "1.50 %"}, Case{5, "0.05 %"}, Case{0, "0.00 %"}}) {
        EXPECT_EQ(UpgradeNatureLayer::percentText(c.value), c.text);
    }

    // Nature 1 at level 3 adds 450 and gains 600 at level 4.
    UpgradeNatureLayer* popup = openPopup(page, 1);
    ASSERT_NE(popup, nullptr);
    // The popup prints levels without padding: the same level reads "3" here and "03" on the page.
    // The values follow from 150 per level: 3 * 150 = 450 is 4.50 %, 4 * 150 = 600 is 6.00 %.
    EXPECT_EQ(text(popup, "nature_level_ttf"), "3");
    EXPECT_EQ(text(popup, "next_nature_level_ttf"), "4");
    EXPECT_EQ(text(popup, "natrue_value_ttf"), "4.50 %");
    EXPECT_EQ(text(popup, "next_natrue_value_ttf"), "6.00 %");
}

TEST_F(CardNatureLayerTest, TheNaturePopupsLieOverThePageAndOnlyNature1sIsTagged) {
    const int id = seedCard(kClass1001Quality3, 30);
    ASSERT_TRUE(loadPlayer());
    CardNatureLayer* page = openNaturePage(id);
    ASSERT_NE(page, nullptr);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        UpgradeNatureLayer* popup = openPopup(page, n);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->get_nature_index(), n);
        EXPECT_EQ(popup->get_card_object()->get_id(), id);
        EXPECT_EQ(popup->z(), CardNatureLayer::kNaturePopupZ);
        // Comparing both sides with n == 1 checks two things at once: nature 1's popup carries the
        // guide tag, and the popups of natures 2 to 6 do not.
        EXPECT_EQ(popup->tag() == kGuideTargetTag, n == 1);
        EXPECT_EQ(page->childByTag(kGuideTargetTag) == popup, n == 1);
        // Closing the popup is part of the loop's rule: openPopup expects to find a single one
        // under the page on the next round.
        ASSERT_TRUE(press(popup, "on_back_click"));
        EXPECT_EQ(kindsUnder<UpgradeNatureLayer>(page), 0u);
    }
    // The first nature's button is the one the newbie guide presses.
    EXPECT_EQ(findButton(page, "on_select_nature1_click"), findMember(page, "nature_1_btn"));

    ASSERT_TRUE(press(page, "on_quality_click"));
    // The quality popup is a child of the page, found by its tag; the upgrade popup below goes on
    // the scene instead, with its own z.
    auto* quality = dynamic_cast<CardQualityLayer*>(page->childByTag(kCardQualityTag));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(findButton(page, "on_quality_click"), findMember(page, "quality_btn"));
    quality->detach(true);
    ASSERT_TRUE(press(page, "on_uplevel_click"));
    auto* upgrade = findFirst<CardUpgradeLayer>(GameLayer::shareScene());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->parent(), GameLayer::shareScene());
    EXPECT_EQ(upgrade->z(), CardNatureLayer::kUpgradePopupZ);
}

// One table drives the popup's preview of nature 1's upgrade and the
// server's answer to it, with one alert or one effect for each reply.
TEST_F(CardNatureLayerTest, ThePopupsCostsAgainstThePlayerMatchTheServersAnswer) {
    struct Case {
        const char* name;
        int natureLevel;
        int cardLevel;
        int gold;
        int stone;
        int items;
        std::vector<std::string> costs;  // req_level_ttf, req_gold_ttf, req_stone_ttf
        // In the order of `costs`: card level, gold, stone. The item has its own flag below, which
        // sets the colours of both its count and its icon.
        std::vector<lumen::Color3B> colours;
        bool itemsEnough;
        int ret;
    };
    const lumen::Color3B met = cost_colors::kMet, shortOf = cost_colors::kShort;
    // Costs follow from the nature level: level 3 needs card level 5 + 15 = 20, gold 1000 + 3000 =
    // 4000, stone 10 + 30 = 40 and 3 + 1 = 4 items. The first two rows hold exactly that much, so
    // they also pin that equal is enough; each later row falls short in a single cost, by one.
    const Case cases[] = {
        {"costs met exactly", 0, 5, 1000, 10, 1, {"5", "1000", "10"}, {met, met, met}, true, 0},
        {"costs of level 3", 3, 20, 4000, 40, 4, {"20", "4000", "40"}, {met, met, met}, true, 0},
        {"card level short", 0, 4, kPlenty, kPlenty, 5, {"5", "1000", "10"}, {shortOf, met, met}, true, 100004},
        {"gold short", 0, 5, 999, kPlenty, 5, {"5", "1000", "10"}, {met, shortOf, met}, true, 100001},
        {"stone short", 0, 5, kPlenty, 9, 5, {"5", "1000", "10"}, {met, met, shortOf}, true, 100027},
        {"item short", 3, 30, kPlenty, kPlenty, 3, {"20", "4000", "40"}, {met, met, met}, false, 100019},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new card for each case, as a successful upgrade raises the nature level of the card it
        // was made on. Gold, stone and items are set anew below for the same reason.
        const int id = seedCard(kClass1001Quality3, c.cardLevel);
        ASSERT_TRUE(seedNatures(id, {c.natureLevel}));
        ASSERT_TRUE(holdNatureItems(c.items));
        ASSERT_TRUE(seedRole({{role::kGold, c.gold}, {role::kStone, c.stone}}));
        ASSERT_TRUE(loadPlayer());
        CardNatureLayer* page = openNaturePage(id);
        ASSERT_NE(page, nullptr);
        UpgradeNatureLayer* popup = openPopup(page, 1);
        ASSERT_NE(popup, nullptr);
        expectCosts(popup, c.costs, c.colours);
        EXPECT_EQ(text(popup, "m_pCurItemCount"), std::to_string(c.items));
        EXPECT_EQ(text(popup, "m_pItemCount"), std::to_string(c.natureLevel + 1));
        // A sufficient count has a colour of its own, kEnough, while the icon then takes kMet;
        // when items are short both turn kShort.
        EXPECT_EQ(colour(popup, "m_pCurItemCount"), c.itemsEnough ? cost_colors::kEnough : shortOf);
        EXPECT_EQ(iconColour(popup), c.itemsEnough ? met : shortOf);
        ASSERT_NE(popup->itemIcon(), nullptr);
        EXPECT_EQ(popup->itemIcon()->get_item_id(), kNatureItem);
        // The icon is a sibling of m_pItemNode at the same position, not its child, which is why
        // the redraw check further down counts icons under the node's parent.
        EXPECT_EQ(popup->itemIcon()->position(), findMember(popup, "m_pItemNode")->position());
        EXPECT_EQ(popup->itemIcon()->parent(), findMember(popup, "m_pItemNode")->parent());

        // The server's answer; the page stays silent while the popup is open.
        const std::vector<std::string> before = alertTexts();
        const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_NATURE),
                                    [&] { EXPECT_TRUE(press(popup, "on_upgrade_click")); });
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ret, c.ret);
        // Alerts of earlier cases stay in the list, so the check needs the list as it was before
        // the press to tell this reply's alert from the older ones.
        EXPECT_TRUE(oneAlertFor(c.ret, before));
        if (c.ret != 0) {
            EXPECT_EQ(kindsUnder<UIEffect>(page), 0u);
        } else {
            // The popup lies under the page, so this count covers both. One effect in all, found
            // inside the popup, means the page did not play a second one for the same reply.
            EXPECT_EQ(kindsUnder<UIEffect>(page), 1u);
            EXPECT_NE(findFirst<UIEffect>(popup), nullptr);
            // The change set brings the new level to the page and the popup.
            ASSERT_TRUE(pumpNetworkUntil(
                [&] { return text(page, "nature1_ttf") == CardNatureLayer::levelText(c.natureLevel + 1); }));
            // The wait above watches the page's label alone; the popup's is read straight after
            // it, so the popup has to be redrawn by the same change.
            EXPECT_EQ(text(popup, "nature_level_ttf"), std::to_string(c.natureLevel + 1));
            // The redraw replaced the item icon.
            EXPECT_EQ(kindsUnder<RewardItem>(findMember(popup, "m_pItemNode")->parent()), 1u);
        }
    }
}

TEST_F(CardNatureLayerTest, AtTheLastLevelAndWithoutARowThePopupShowsNoCostsItCannotRead) {
    const int id = seedCard(kClass1001Quality3, 30);
    // Nature 1 at its last level (10); nature 2 at 12, past the table.
    ASSERT_TRUE(seedNatures(id, {10, 12}));
    ASSERT_TRUE(loadPlayer());
    CardNatureLayer* page = openNaturePage(id);
    ASSERT_NE(page, nullptr);

    UpgradeNatureLayer* last = openPopup(page, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(text(last, "nature_level_ttf"), "10");
    EXPECT_EQ(text(last, "natrue_value_ttf"), "15.00 %");
    // Level 10 has a row of its own, 10 * 150 = 1500 or 15.00 %, but no row follows it, so the
    // next value shows as zero and not as blank.
    EXPECT_EQ(text(last, "next_natrue_value_ttf"), "0.00 %");
    EXPECT_EQ(last->itemIcon(), nullptr);  // the last row takes no item
    // The popup does not hold the request back at the last level; the refusal comes from the
    // server.
    const auto refused = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_NATURE),
                                  [&] { EXPECT_TRUE(press(last, "on_upgrade_click")); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ret, kRetMaxLevel);
    ASSERT_TRUE(press(last, "on_back_click"));

    // No row exists for level 12, so even the level label stays empty, although the page itself
    // prints the number.
    UpgradeNatureLayer* none = openPopup(page, 2);
    ASSERT_NE(none, nullptr);
    for (const char* member : {"nature_level_ttf", "next_nature_level_ttf", "natrue_value_ttf", "next_natrue_value_ttf",
                               "req_gold_ttf", "req_stone_ttf", "req_level_ttf", "m_pItemCount", "m_pCurItemCount"})
        EXPECT_EQ(text(none, member), "") << member;
    EXPECT_EQ(none->itemIcon(), nullptr);
}

TEST_F(CardNatureLayerTest, APopupKeepsALostCardAndSendsNothingWithoutOne) {
    const int id = seedCard(kClass1001Quality3, 30);
    ASSERT_TRUE(seedNatures(id, {3}));
    ASSERT_TRUE(loadPlayer());
    CardNatureLayer* page = openNaturePage(id);
    ASSERT_NE(page, nullptr);
    UpgradeNatureLayer* popup = openPopup(page, 1);
    ASSERT_NE(popup, nullptr);

    // The sale goes straight through ActionManage while the popup stays open, so the card
    // disappears from the list without the popup being told by its own controls.
    lumen::Array* sold = lumen::Array::create();
    sold->append(lumen::Integer::create(id));
    ActionManage::shareManager()->action_send_logic_sell_card_to_system(sold);
    // Both conditions matter: the card must be gone from the client's list, and no request may be
    // pending, or the exchange below could meet leftovers of the sale.
    ASSERT_TRUE(pumpNetworkUntil([&] { return nothingSent() && cardOf(id) == nullptr; }));
    // The card left the list: the popup and the page still show it.
    ASSERT_NE(popup->get_card_object(), nullptr);
    // Read after the list has dropped the card, so the card object must outlive its place in the
    // list for as long as the popup shows it.
    EXPECT_EQ(popup->get_card_object()->get_id(), id);
    EXPECT_EQ(text(popup, "nature_level_ttf"), "3");
    EXPECT_EQ(text(page, "nature1_ttf"), "03");
    // The popup still has a card, so it sends that card's id; the server no longer knows it and
    // refuses.
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_NATURE),
                                [&] { EXPECT_TRUE(press(popup, "on_upgrade_click")); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, kRetNoSuchCard);
    // One alert in the whole test: the refusal raised it, and the sale raised none.
    EXPECT_EQ(alertTexts().size(), 1u);

    // A popup that never had a card draws nothing and sends nothing.
    UpgradeNatureLayer* empty =
        UpgradeNatureLayer::createCCBNodeAndAnmitionmanage(UpgradeNatureLayer::kFile, UpgradeNatureLayer::kFile);
    ASSERT_NE(empty, nullptr);
    empty->set_card_object(nullptr);
    empty->set_nature_index(1);
    GameLayer::shareScene()->addChild(empty, kPopupZ);
    EXPECT_EQ(text(empty, "nature_level_ttf"), "");
    ASSERT_TRUE(press(empty, "on_upgrade_click"));
    EXPECT_TRUE(nothingSent());
}

TEST_F(CardNatureLayerTest, ThePagesOwnUpgradeButtonSendsNothingAndAloneThePageShowsTheReply) {
    const int id = seedCard(kClass1001Quality3, 30);
    // The last level makes the server refuse the upgrade sent below, which gives the page an alert
    // whose text can be checked.
    ASSERT_TRUE(seedNatures(id, {10}));
    ASSERT_TRUE(loadPlayer());
    CardNatureLayer* page = openNaturePage(id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_select_index(), 0);
    // The handler is called directly, with no nature selected on the page.
    page->on_upgard_nature_click(nullptr, 0);
    EXPECT_TRUE(nothingSent());

    // Without a popup the page itself shows the reply of a nature upgrade.
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_NATURE),
                                [&] { ActionManage::shareManager()->action_send_logic_upgrade_card_nature(id, 1); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, kRetMaxLevel);
    // Comparing the whole list also proves that the reply was shown once and that the button above
    // raised no alert.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(kRetMaxLevel)});
}

TEST_F(CardNatureLayerTest, TheTabsOpenAtZ4WithTheCardAndTheBackButtonsLeadWhereTheReturnLayerSays) {
    const int id = seedCard(kClass1001Quality3, 30);
    ASSERT_TRUE(loadPlayer());
    struct Tab {
        const char* page;
        const char* handler;
        const char* opens;
    };
    const Tab tabs[] = {
        {"CardSkillLayer", "on_nature_click", "CardNatureLayer"},
        {"CardSkillLayer", "on_equip_click", "CardEquipLayer"},
        {"CardSkillLayer", "on_union_click", "CardUnionLayer"},
        {"CardNatureLayer", "on_skill_click", "CardSkillLayer"},
        {"CardNatureLayer", "on_equip_click", "CardEquipLayer"},
        {"CardNatureLayer", "on_union_click", "CardUnionLayer"},
    };
    // Any name but CardSkillLayer opens the nature page, so the tables below may name just these
    // two as starting pages. The return type is spelled out because the two branches return
    // different pointer types.
    auto open = [&](const std::string& kind, int returnLayer) -> lumen::Layer* {
        if (kind == "CardSkillLayer") return openPage<CardSkillLayer>(id, returnLayer);
        return openPage<CardNatureLayer>(id, returnLayer);
    };
    // Reads the card id and return layer from whichever of the four pages is shown. The getters
    // are reached through each concrete type, and {0, -1} marks a page of another kind.
    auto cardAndReturn = [](lumen::Node* n) -> std::pair<int, int> {
        if (auto* p = dynamic_cast<CardSkillLayer*>(n)) return {p->get_card_id(), p->getReturnLayer()};
        if (auto* p = dynamic_cast<CardNatureLayer*>(n)) return {p->get_card_id(), p->getReturnLayer()};
        if (auto* p = dynamic_cast<CardEquipLayer*>(n)) return {p->get_card_id(), p->getReturnLayer()};
        if (auto* p = dynamic_cast<CardUnionLayer*>(n)) return {p->get_card_id(), p->getReturnLayer()};
        return {0, -1};
    };
    for (int returnLayer : {E_RETURN_CARD_LIST, E_RETURN_TEAM}) {
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(std::string(tab.page) + " " + tab.handler + " from return layer " +
                         std::to_string(returnLayer));
            // The starting page is opened afresh for each tab, since the press before it swapped
            // that page out.
            lumen::Layer* from = open(tab.page, returnLayer);
            ASSERT_NE(from, nullptr);
            ASSERT_TRUE(press(from, tab.handler));
            advance(GameLayer::kSwapSeconds);
            lumen::Layer* shown = currentPage();
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->kindName(), tab.opens);
            EXPECT_EQ(shown->z(), 4);
            // The return layer must pass through a tab unchanged, or the back button of the page
            // it opens would lose the place the card was opened from.
            EXPECT_EQ(cardAndReturn(shown), std::make_pair(id, returnLayer));
        }
    }

    struct Back {
        const char* page;
        int returnLayer;
        const char* leadsTo;
        int z;
    };
    // Where back leads depends on the return layer, the z also on the page: the card list opens at
    // 3 from the skill page but at 4 from the nature page, while the team opens at 3 from both.
    const Back backs[] = {
        {"CardSkillLayer", E_RETURN_CARD_LIST, "CardSelectLayer", 3},
        {"CardSkillLayer", E_RETURN_TEAM, "TeamLayer", 3},
        {"CardNatureLayer", E_RETURN_CARD_LIST, "CardSelectLayer", 4},
        {"CardNatureLayer", E_RETURN_TEAM, "TeamLayer", 3},
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(std::string(b.page) + " back from return layer " + std::to_string(b.returnLayer));
        lumen::Layer* from = open(b.page, b.returnLayer);
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(press(from, "on_back_click"));
        advance(GameLayer::kSwapSeconds);
        lumen::Layer* shown = currentPage();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->kindName(), b.leadsTo);
        EXPECT_EQ(shown->z(), b.z);
        // The team page is also handed the id of the card the player came back from; for the card
        // list the cast gives null and the block is skipped.
        if (auto* team = dynamic_cast<TeamLayer*>(shown)) {
            EXPECT_EQ(team->get_return_card_id(), id);
            // It asks for the card team on entering: the next case presses
            // once the answer is in and the waiting overlay is gone.
            ASSERT_TRUE(pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; }));
        }
    }
}
