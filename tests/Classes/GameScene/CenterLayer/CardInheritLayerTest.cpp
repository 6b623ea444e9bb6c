// The inheritance page against the bundled server over loopback: the cards
// chosen through the two pickers, the preview and the cost set against what
// the server then does, the refusals, and the sends the page holds back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardByInheritSelectLayer.h"
#include "GameScene/CenterLayer/CardInheritLayer.h"
#include "GameScene/CenterLayer/CardInheritSelectLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/HomePageLayer.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "support/CardPopupTest.h"

namespace {

namespace role = gameserver::keys::role;

// Class 1001 at qualities 3 (max level 30), 4 (max 40) and 6 (max 60); hp
// 600 + 40 per level at quality 3, 1200 + 80 at quality 4.
constexpr int kQuality3 = 10013;
constexpr int kQuality4 = 10014;
constexpr int kQuality6 = 10016;
constexpr int kPlentyOfGold = 1000000;

}  // namespace

class CardInheritLayerTest : public CardPopupTest {
protected:
    CardInheritLayer* openPage() {
        CardInheritLayer* page =
            CardInheritLayer::createCCBNodeAndAnmitionmanage("CardInheritLayer", "CardInheritLayer");
        EXPECT_NE(page, nullptr);
        if (page != nullptr) GameLayer::shareScene()->replayerLayerForNoAnimition(page, GameLayer::kHomeZ);
        return page;
    }
    template <class Picker>
    Picker* openPicker(CardInheritLayer* page, const char* button) {
        EXPECT_TRUE(press(page, button)) << button;
        auto* picker = findFirst<Picker>(GameLayer::shareScene());
        EXPECT_NE(picker, nullptr) << button;
        return picker;
    }
    // The card ids of the picker's rows, in cell order.
    template <class Picker>
    static std::vector<int> rows(Picker* picker) {
        std::vector<int> ids;
        for (lumen::Ref* item : *picker->get_table_list()) ids.push_back(static_cast<card_pObject*>(item)->get_id());
        return ids;
    }
    // Opens the picker behind `button`, lets its timeline show the table and
    // presses the select button of the row of `cardId`.
    template <class Picker>
    bool choose(CardInheritLayer* page, const char* button, int cardId) {
        Picker* picker = openPicker<Picker>(page, button);
        if (picker == nullptr) return false;
        finishTimelines(picker);
        const std::vector<int> ids = rows(picker);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == cardId) return press(cellRow(picker->tableView(), i), "on_select_click");
        }
        ADD_FAILURE() << "no row of card " << cardId;
        return false;
    }
    bool chooseBoth(CardInheritLayer* page, int receiver, int giver) {
        return choose<CardInheritSelectLayer>(page, "on_select_inherit_click", receiver) &&
               choose<CardByInheritSelectLayer>(page, "on_select_by_inherit_click", giver);
    }
    static int gold() { return CoreData::shareCoreData()->get_my_role_info()->get_gold(); }
};

// One table drives the page's preview and the server's outcome: what the
// page shows before the send is what the server then does.
TEST_F(CardInheritLayerTest, ThePreviewAndCostAreWhatTheServerDoes) {
    struct Case {
        const char* name;
        int receiverType, receiverLevel, giverType, giverLevel;
        int gold;
        const char* cost;
        lumen::Color3B costColour;
        int previewLevel;
        int ret;
    };
    const Case cases[] = {
        // 2655 + 371280 reaches quality 3's level 60 in the table; the card stops at 30.
        {"capped at the receiver's max level", kQuality3, 10, kQuality6, 40, kPlentyOfGold, "742560", cost_colors::kMet,
         30, 0},
        // 980 + 1540 = 2520: quality 4's level 7 needs 2226, level 8 3080.
        {"the level the pooled experience reaches", kQuality4, 5, kQuality3, 8, kPlentyOfGold, "2310",
         cost_colors::kMet, 7, 0},
        // 0 + 172: quality 3's level 3 needs 135; the gold is exactly the cost.
        {"a level-2 giver into a level-1 card", kQuality3, 1, kQuality6, 2, 344, "344", cost_colors::kMet, 3, 0},
        {"one gold short", kQuality3, 1, kQuality6, 2, 343, "344", cost_colors::kShort, 3, gameserver::kRetGoldShort},
        {"a receiver at its max level", kQuality3, 30, kQuality3, 5, kPlentyOfGold, "735", cost_colors::kMet, 30,
         gameserver::kRetMaxLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int receiver = seedCard(c.receiverType, c.receiverLevel);
        const int giver = seedCard(c.giverType, c.giverLevel);
        ASSERT_TRUE(seedRole({{role::kGold, c.gold}}));
        ASSERT_TRUE(loadPlayer());
        CardInheritLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(chooseBoth(page, receiver, giver));
        EXPECT_EQ(page->get_inherit_card_id(), receiver);
        EXPECT_EQ(page->get_by_inherit_card_id(), giver);
        EXPECT_EQ(page->receiverPortrait()->get_card_id(), c.receiverType);
        EXPECT_EQ(page->giverPortrait()->get_card_id(), c.giverType);
        EXPECT_EQ(text(page, "curr_lvl_ttf"), std::to_string(c.receiverLevel));
        EXPECT_EQ(text(page, "cost_gold_ttf"), c.cost);
        EXPECT_EQ(colour(page, "cost_gold_ttf"), c.costColour);
        EXPECT_EQ(text(page, "next_lvl_ttf"), std::to_string(c.previewLevel));

        // Alerts of earlier cases stay queued: count this case's own.
        const size_t alertsBefore = alertTexts().size();
        const std::string refusal = c.ret != 0 ? StringConfig::shareConfig()->getString(c.ret) : std::string();
        const auto refusals = [&] {
            const std::vector<std::string> texts = alertTexts();
            return std::count(texts.begin(), texts.end(), refusal);
        };
        const auto refusalsBefore = refusals();
        lumen::LayoutReportCollector reads;
        const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_CARD_INHERIT),
                                    [&] { EXPECT_TRUE(press(page, "on_inherit_click")); });
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->ret, c.ret);
        if (c.ret != 0) {
            ASSERT_EQ(alertTexts().size(), alertsBefore + 1);
            EXPECT_EQ(refusals(), refusalsBefore + 1);
            EXPECT_EQ(cardOf(receiver)->get_level(), c.receiverLevel);
            EXPECT_NE(cardOf(giver), nullptr);
            EXPECT_EQ(text(page, "cost_gold_ttf"), c.cost);
            EXPECT_EQ(findFirst<UIEffect>(page), nullptr);
            continue;
        }
        // The reply plays the effect at once; it is checked before the
        // clock runs on while the changed card is fetched, since it ends by
        // itself after its second.
        ASSERT_TRUE(playedEffect(page, reads, "effect15"));
        // A touch does not close it.
        tap(lumen::Point(160, 240));
        stepFrames(1);
        EXPECT_NE(findFirst<UIEffect>(page), nullptr);
        // The change set's card list change redraws the page.
        ASSERT_TRUE(pumpNetworkUntil([&] { return text(page, "curr_lvl_ttf") == std::to_string(c.previewLevel); }));
        EXPECT_EQ(cardOf(receiver)->get_level(), c.previewLevel);
        EXPECT_EQ(cardOf(giver), nullptr);
        EXPECT_EQ(gold(), c.gold - std::stoi(c.cost));
        // The giver has left: no giving card, no cost, the old id kept.
        EXPECT_EQ(text(page, "cost_gold_ttf"), "0");
        EXPECT_FALSE(page->giverPortrait()->visible());
        EXPECT_EQ(page->get_by_inherit_card_id(), giver);
        EXPECT_EQ(alertTexts().size(), alertsBefore);
    }
}

TEST_F(CardInheritLayerTest, TheServerRefusesTheCaptainAsGiverThoughThePageSendsIt) {
    const int receiver = seedCard(kQuality3, 5);
    int captain = 0;
    for (lumen::Ref* item : *CoreData::shareCoreData()->get_my_card_list()) {
        if (static_cast<card_pObject*>(item)->get_in_team() != 0) captain = static_cast<card_pObject*>(item)->get_id();
    }
    ASSERT_NE(captain, 0);
    ASSERT_TRUE(seed([captain](gameserver::RoleEdit& edit) {
        (*edit.state().cards.modify(captain))[gameserver::keys::card::kLevel] = 10;
    }));
    ASSERT_TRUE(loadPlayer());
    CardInheritLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    page->set_inherit_card_id(receiver);
    page->set_by_inherit_card_id(captain);
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_CARD_INHERIT),
                                [&] { EXPECT_TRUE(press(page, "on_inherit_click")); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, gameserver::kRetCaptain);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(gameserver::kRetCaptain)});
    EXPECT_NE(cardOf(captain), nullptr);
}

TEST_F(CardInheritLayerTest, EitherIdAtZeroSendsNothing) {
    const int receiver = seedCard(kQuality3, 5);
    const int giver = seedCard(kQuality3, 8);
    ASSERT_TRUE(loadPlayer());
    struct Case {
        int receiver, giver;
    };
    for (const Case& c : {Case{0, 0}, Case{receiver, 0}, Case{0, giver}}) {
        SCOPED_TRACE(std::to_string(c.receiver) + " " + std::to_string(c.giver));
        CardInheritLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        page->set_inherit_card_id(c.receiver);
        page->set_by_inherit_card_id(c.giver);
        EXPECT_TRUE(press(page, "on_inherit_click"));
        EXPECT_TRUE(nothingSent());
    }
}

TEST_F(CardInheritLayerTest, TheGiverPickerOffersOnlyFreeCardsAboveLevelOne) {
    const int receiver = seedCard(kQuality3, 5);
    const int levelOne = seedCard(kQuality3, 1);
    const int free = seedCard(kQuality4, 3);
    ASSERT_TRUE(loadPlayer());
    lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
    std::vector<int> before;
    for (lumen::Ref* item : *cards) before.push_back(static_cast<card_pObject*>(item)->get_id());
    int captain = 0;
    for (lumen::Ref* item : *cards) {
        if (static_cast<card_pObject*>(item)->get_in_team() != 0) captain = static_cast<card_pObject*>(item)->get_id();
    }
    ASSERT_NE(captain, 0);

    CardInheritLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(choose<CardInheritSelectLayer>(page, "on_select_inherit_click", receiver));

    auto* giverPicker = openPicker<CardByInheritSelectLayer>(page, "on_select_by_inherit_click");
    ASSERT_NE(giverPicker, nullptr);
    EXPECT_EQ(giverPicker->parent(), GameLayer::shareScene());
    EXPECT_EQ(giverPicker->z(), CardInheritLayer::kPickerZ);
    EXPECT_EQ(rows(giverPicker), std::vector<int>{free});
    (void)levelOne;
    ASSERT_TRUE(press(giverPicker, "on_back_click"));

    // With the giver set, the receiver's picker drops only the giver: the
    // captain and the level-1 card stay.
    page->set_by_inherit_card_id(free);
    auto* receiverPicker = openPicker<CardInheritSelectLayer>(page, "on_select_inherit_click");
    ASSERT_NE(receiverPicker, nullptr);
    std::vector<int> expected;
    for (int id : before) {
        if (id != free) expected.push_back(id);
    }
    EXPECT_EQ(rows(receiverPicker), expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), captain), expected.end());

    // The player's list is neither narrowed nor replaced.
    EXPECT_EQ(CoreData::shareCoreData()->get_my_card_list(), cards);
    std::vector<int> after;
    for (lumen::Ref* item : *cards) after.push_back(static_cast<card_pObject*>(item)->get_id());
    EXPECT_EQ(after, before);
    ASSERT_TRUE(press(receiverPicker, "on_back_click"));
}

TEST_F(CardInheritLayerTest, APickersTableShowsOnceItsTimelineEnds) {
    seedCard(kQuality3, 5);
    ASSERT_TRUE(loadPlayer());
    CardInheritLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    auto* picker = openPicker<CardInheritSelectLayer>(page, "on_select_inherit_click");
    ASSERT_NE(picker, nullptr);
    lumen::TableView* table = picker->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->visible());
    finishTimelines(picker);
    EXPECT_TRUE(table->visible());
    const lumen::Size cell = picker->listCellSize();
    EXPECT_EQ(cell.width, 310.5f);
    EXPECT_EQ(cell.height, 80.5f);
    lumen::Node* row = cellRow(table, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tag(), 10100);
    EXPECT_EQ(row->position(), lumen::Point(155.25f, 40.25f));
    // Back closes it without a choice.
    ASSERT_TRUE(press(picker, "on_back_click"));
    EXPECT_EQ(picker->parent(), nullptr);
    EXPECT_EQ(page->get_inherit_card_id(), 0);
}

TEST_F(CardInheritLayerTest, BackGoesHome) {
    CardInheritLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_back_click"));
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<HomePageLayer*>(currentPage()) != nullptr; }));
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
}
