// The quality popup against the bundled server over loopback: the preview
// of the next quality, the material cards each needing a card of their
// own, the owned counts against the needed ones, the server's refusal of a
// team-only material, and a quality step that ends with the new type shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "server/RoleSeeds.h"
#include "support/CardPopupTest.h"

namespace {

namespace role = gameserver::keys::role;

// Serves twice: as the code in the server's reply and as the key of the text shown in the alert.
constexpr int kRetInTeam = 100016;
// Class 1001: quality 3 (max level 30) steps to 10014 for 5000 gold, one
// 10013 card and two of item 39; quality 4 (max 40) to 10015 for two 10013
// cards; quality 6 has no next type.
constexpr int kQuality4 = 10014;
// The preview expected once a 10013 has become a 10014.
constexpr int kQuality5 = 10015;
// The end of the class, used to open the popup where there is nothing to preview.
constexpr int kQuality6 = 10016;
constexpr int kStepItem = 39;

}  // namespace

// Each test seeds the role on the server, reloads the player so the client sees the change, and
// only then opens the popup on a card id. The popup's slots, labels and colours are read back by
// member name. Seeding without a reload would leave the client on its old data.
class CardQualityLayerTest : public CardPopupTest {
protected:
    // The base call is qualified because this method hides the template of the same name.
    CardQualityLayer* open(int cardId) { return CardPopupTest::open<CardQualityLayer>(cardId); }

    // The role's items: only `count` of the step's item.
    bool holdStepItems(int count) {
        // All items are dropped before the step's item is added, so the count is exact whatever an
        // earlier pass left. A count of 0 leaves none at all.
        return seed([count](gameserver::RoleEdit& edit) {
            seeds::dropItems(edit);
            if (count > 0) seeds::items(edit, kStepItem, count);
        });
    }
    // The tint of the icon in a material or item slot.
    static lumen::Color3B slotColour(lumen::Node* popup, const std::string& slot) {
        // A slot holds either a card icon or an item icon, and the tinted sprite has a different
        // name in each. An empty slot fails the test here, and the colour returned then only lets
        // the caller go on.
        lumen::Node* holder = findMember(popup, slot);
        if (auto* card = findFirst<RewardCard>(holder)) return findMember(card, "card_sprite")->color();
        if (auto* item = findFirst<RewardItem>(holder)) return findMember(item, "icon_sprite")->color();
        ADD_FAILURE() << "no icon in " << slot;
        return lumen::Color3B(1, 2, 3);
    }
    // Finds the card by type and takes the first match, so call it before another card of that
    // type is seeded. Gives 0 if there is none.
    int startingCard() {
        for (lumen::Ref* item : *CoreData::shareCoreData()->get_my_card_list()) {
            auto* card = static_cast<card_pObject*>(item);
            if (card->get_card_type() == startingCardType()) return card->get_id();
        }
        return 0;
    }
};

TEST_F(CardQualityLayerTest, TheNextQualityIsPreviewedAtTheCurrentMaxLevel) {
    struct Case {
        int level;
        lumen::Color3B levelColour;
    };
    // One level below the maximum and one equal to it: 20 of 30 is short, and 30 of 30 is already
    // enough.
    for (const Case& c : {Case{20, cost_colors::kShort}, Case{30, cost_colors::kEnough}}) {
        SCOPED_TRACE(c.level);
        const int id = seedCard(kClass1001Quality3, c.level);
        ASSERT_TRUE(loadPlayer());
        CardQualityLayer* popup = open(id);
        // Both passes expect the same preview, since the next card is worked out at level 30 and
        // not at the card's own level. Only the current level, its colour and the current hp
        // depend on the case.
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->nextPortrait()->visible());
        EXPECT_EQ(popup->nextPortrait()->get_card_id(), kQuality4);
        EXPECT_EQ(popup->currentPortrait()->get_card_id(), kClass1001Quality3);
        EXPECT_EQ(text(popup, "m_pCurLv"), std::to_string(c.level));
        EXPECT_EQ(colour(popup, "m_pCurLv"), c.levelColour);
        EXPECT_EQ(text(popup, "m_pNeedLv"), "30");
        EXPECT_EQ(text(popup, "m_pNextLv"), "30");
        // 10014's hp: 1200 + 30 x 80, at 10013's max level.
        EXPECT_EQ(text(popup, "next_hp_ttf"), "3600");
        EXPECT_EQ(text(popup, "curr_hp_ttf"), std::to_string(cardOf(id)->get_hp_total()));
        popup->detach(true);
    }
}

// The current half is still filled in, with level 60. The next half keeps a hidden portrait with
// id 0 and empty labels.
TEST_F(CardQualityLayerTest, WithNoNextTypeThePreviewStaysAsLaidOut) {
    const int id = seedCard(kQuality6, 60);
    ASSERT_TRUE(loadPlayer());
    CardQualityLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->nextPortrait()->visible());
    EXPECT_EQ(popup->nextPortrait()->get_card_id(), 0);
    EXPECT_EQ(text(popup, "m_pNeedLv"), "");
    EXPECT_EQ(text(popup, "next_hp_ttf"), "");
    EXPECT_EQ(text(popup, "m_pCurLv"), "60");
    EXPECT_TRUE(popup->currentPortrait()->visible());
}

TEST_F(CardQualityLayerTest, EachMaterialNeedsADistinctOtherCard) {
    // The starting card needs one 10013 and is the only one: it is not its own material.
    CardQualityLayer* own = open(startingCard());
    ASSERT_NE(own, nullptr);
    // Counting the upgraded card as its own material would show this slot as met.
    EXPECT_EQ(slotColour(own, "cost_card_type1"), cost_colors::kShort);
    own->detach(true);

    // A 10014 needs two 10013 cards; the starting card is one.
    const int id = seedCard(kQuality4, 40);
    ASSERT_TRUE(loadPlayer());
    CardQualityLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);
    // Slots are met in order, so a single owned 10013 meets the first and leaves the second short.
    // Counting it for both would show two met slots.
    EXPECT_EQ(slotColour(popup, "cost_card_type1"), cost_colors::kMet);
    EXPECT_EQ(slotColour(popup, "cost_card_type2"), cost_colors::kShort);
    // Only two materials are needed, so the third slot gets no icon at all, not even a short one.
    EXPECT_EQ(findFirst<RewardCard>(findMember(popup, "cost_card_type3")), nullptr);

    // A second 10013 arrives: the redraw on the card list change meets both.
    seedCard(kClass1001Quality3);
    // The popup stays open across this reload; it has to follow the new card list by itself.
    ASSERT_TRUE(loadPlayer());
    EXPECT_EQ(slotColour(popup, "cost_card_type1"), cost_colors::kMet);
    EXPECT_EQ(slotColour(popup, "cost_card_type2"), cost_colors::kMet);
    EXPECT_EQ(findFirst<RewardCard>(findMember(popup, "cost_card_type2"))->get_card_id(), kClass1001Quality3);
    EXPECT_EQ(findMember(popup, "cost_card_type2")->childCount(), 1u);  // the redraw replaced the icon
}

TEST_F(CardQualityLayerTest, OwnedCountsAndGoldAgainstWhatTheStepNeeds) {
    struct Case {
        const char* name;
        int owned;
        int gold;
        lumen::Color3B ownedColour;
        lumen::Color3B iconColour;
        lumen::Color3B goldColour;
    };
    const Case cases[] = {
        {"one short", 1, 4999, cost_colors::kShort, cost_colors::kShort, cost_colors::kShort},
        {"owned equal to needed", 2, 5000, cost_colors::kEnough, cost_colors::kMet, cost_colors::kMet},
        {"more than needed", 3, 6000, cost_colors::kEnough, cost_colors::kMet, cost_colors::kMet},
    };
    // One card serves all the cases; only the items and the gold change between passes.
    const int id = seedCard(kClass1001Quality3, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items and gold are both seeded before the single reload, so the popup opens on one
        // consistent state.
        ASSERT_TRUE(holdStepItems(c.owned));
        ASSERT_TRUE(seedRole({{role::kGold, c.gold}}));
        ASSERT_TRUE(loadPlayer());
        CardQualityLayer* popup = open(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "m_pCurItem1"), std::to_string(c.owned));
        EXPECT_EQ(text(popup, "cost_item_count1_ttf"), "2");
        // The count label and the icon use different colours for the same result: with 2 of 2 the
        // label is kEnough and the icon kMet. Both use kShort when something is missing.
        EXPECT_EQ(colour(popup, "m_pCurItem1"), c.ownedColour);
        EXPECT_EQ(slotColour(popup, "cost_item_type1"), c.iconColour);
        EXPECT_EQ(text(popup, "m_pCostGold"), "5000");
        // Gold equal to the price is enough: 4999 of 5000 is short, 5000 is met.
        EXPECT_EQ(colour(popup, "m_pCostGold"), c.goldColour);
        EXPECT_EQ(findFirst<RewardItem>(findMember(popup, "cost_item_type2")), nullptr);
        popup->detach(true);
    }
}

TEST_F(CardQualityLayerTest, TheCountLabelsDrawOverTheItemIconsAndTheItemFramesStayCached) {
    const int id = seedCard(kClass1001Quality3, 30);
    ASSERT_TRUE(loadPlayer());
    lumen::RefPtr<CardQualityLayer> popup = open(id);
    ASSERT_NE(popup, nullptr);
    for (const char* member : {"cost_item_count1_ttf", "cost_item_count2_ttf"}) {
        // The labels need a raised z because the icons are added later, and would otherwise be
        // drawn over the counts.
        EXPECT_EQ(findMember(popup.get(), member)->z(), 1) << member;
    }
    EXPECT_GE(engine().frames().loadCount(CardQualityLayer::kItemSheet), 1u);
    // Detaching, dropping the last reference and draining the pool all come before the second
    // count. If the popup were still alive, its own use of the sheet could hide an unloaded cache.
    popup->detach(true);
    popup = nullptr;
    engine().drainPool();
    EXPECT_GE(engine().frames().loadCount(CardQualityLayer::kItemSheet), 1u);
}

TEST_F(CardQualityLayerTest, AMaterialOnlyInTheTeamIsRefusedByTheServer) {
    const int id = seedCard(kClass1001Quality3, 30);
    // Items, gold and level all suffice, so the only thing left to refuse is the material, which
    // is the captain.
    ASSERT_TRUE(holdStepItems(2));
    ASSERT_TRUE(seedRole({{role::kGold, 5000}}));
    ASSERT_TRUE(loadPlayer());
    CardQualityLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);
    // The preview counts the captain; the server never spends a team card.
    EXPECT_EQ(slotColour(popup, "cost_card_type1"), cost_colors::kMet);

    // The press runs inside the exchange, which returns the server's reply for this action.
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_QUALITY),
                                [&] { EXPECT_TRUE(press(popup, "on_upgrade_quality_click")); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, kRetInTeam);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(kRetInTeam)});
    // A refusal changes nothing: the card keeps its type and no effect is started on the popup.
    EXPECT_EQ(cardOf(id)->get_card_type(), kClass1001Quality3);
    EXPECT_EQ(findFirst<UIEffect>(popup), nullptr);
}

TEST_F(CardQualityLayerTest, AQualityStepEndsWithTheNewTypeShown) {
    const int id = seedCard(kClass1001Quality3, 30);
    // A second 10013 outside the team, so the server has a material it may spend.
    const int material = seedCard(kClass1001Quality3);
    ASSERT_TRUE(holdStepItems(2));
    ASSERT_TRUE(seedRole({{role::kGold, 5000}}));
    ASSERT_TRUE(loadPlayer());
    CardQualityLayer* popup = open(id);
    ASSERT_NE(popup, nullptr);

    // Created before the press, so that the layouts read for the effect are among its reports.
    lumen::LayoutReportCollector reads;
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_QUALITY),
                                [&] { EXPECT_TRUE(press(popup, "on_upgrade_quality_click")); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, 0);
    EXPECT_TRUE(playedEffect(popup, reads, "effect12"));
    // The reply alone is not enough: the portrait changes later, so the network is pumped until it
    // shows the new type.
    ASSERT_TRUE(pumpNetworkUntil([&] { return popup->currentPortrait()->get_card_id() == kQuality4; }));
    EXPECT_EQ(cardOf(id)->get_card_type(), kQuality4);
    // The material card is spent and gone from the list, while the upgraded card keeps its id and
    // changes only its type.
    EXPECT_EQ(cardOf(material), nullptr);
    // The popup has moved on one step: it now previews 10015, with level 40 and 20000 gold needed
    // instead of 30 and 5000.
    EXPECT_EQ(popup->nextPortrait()->get_card_id(), kQuality5);
    EXPECT_EQ(text(popup, "m_pNeedLv"), "40");
    EXPECT_EQ(text(popup, "m_pCostGold"), "20000");
    EXPECT_TRUE(alertTexts().empty());
}
