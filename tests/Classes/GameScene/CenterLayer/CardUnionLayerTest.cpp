// The union page of an owned card over loopback: opened from the card hub
// it lists the card's unions from the packaged tables, and its buttons lead
// to the other detail pages, the card list or the formation page as its
// return layer says.
#include <string>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUnionCell.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/CenterLayer/UnionCard.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "server/RoleSeeds.h"
#include "support/PlayerTest.h"

namespace {

// A second card of class 1002 (unions 2 and 3), quality 3.
constexpr int kSpareType = 10023;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

}  // namespace

class CardUnionLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override { spare_ = seeds::card(edit, kSpareType, 3); }

    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The union page of a card, swapped in at z 4 as the detail pages open it.
    CardUnionLayer* openPage(int cardId, int returnLayer) {
        auto* page = CardUnionLayer::createCCBNodeAndAnmitionmanage("CardUnionLayer", "CardUnionLayer");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        page->set_card_object(CoreData::shareCoreData()->get_card_by_id(cardId));
        page->setReturnLayer(returnLayer);
        GameLayer::shareScene()->replayerLayer(page, CardUnionLayer::kDetailPageZ);
        return afterSwap() == page ? page : nullptr;
    }
    lumen::Layer* afterSwap() {
        advance(GameLayer::kSwapSeconds);
        return currentPage();
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }

    int spare_ = 0;
};

TEST_F(CardUnionLayerTest, TheHubOpensTheCardsUnionsAtItsQuality) {
    auto* hub = CardEquipLayer::createCCBNodeAndAnmitionmanage("CardEquipLayer", "CardEquipLayer");
    ASSERT_NE(hub, nullptr);
    hub->set_card_object(CoreData::shareCoreData()->get_card_by_id(spare_));
    GameLayer::shareScene()->replayerLayer(hub, CardEquipLayer::kDetailPageZ);
    ASSERT_EQ(afterSwap(), hub);
    ASSERT_TRUE(press(hub, "on_union_click"));
    auto* page = dynamic_cast<CardUnionLayer*>(afterSwap());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(runUntil([page] { return page->tableView()->visible(); }, 1));

    lumen::TableView* table = page->tableView();
    ASSERT_EQ(table->cellCount(), 2u);
    struct Row {
        const char* name;
        int members[2];
    };
    // Union 2 of classes 1001 and 1002, union 3 of classes 1002 and 1003.
    const Row kRows[] = {{"疾风烈火", {10013, 10023}}, {"风固山岳", {10023, 10033}}};
    for (size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        auto* row = dynamic_cast<CardUnionCell*>(cellRow(table, index, kGuideTargetTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(row, "union_name_ttf"), kRows[index].name);
        ASSERT_EQ(row->strip()->childCount(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            auto* portrait = dynamic_cast<TeamCard*>(row->strip()->children()[k]);
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->get_card_id(), kRows[index].members[k]);
        }
    }
}

TEST_F(CardUnionLayerTest, TheButtonsLeadWhereTheReturnLayerSays) {
    struct Case {
        const char* handler;
        int returnLayer;
        const char* page;  // null: the union page stays
        int z;
    };
    const Case kCases[] = {
        {"on_nature_click", E_RETURN_CARD_LIST, "CardNatureLayer", 4},
        {"on_nature_click", E_RETURN_TEAM, "CardNatureLayer", 4},
        {"on_skill_click", E_RETURN_CARD_LIST, "CardSkillLayer", 4},
        {"on_skill_click", E_RETURN_TEAM, "CardSkillLayer", 4},
        {"on_union_click", E_RETURN_TEAM, nullptr, 0},
        {"on_back_click", E_RETURN_CARD_LIST, "CardSelectLayer", 3},
        {"on_back_click", E_RETURN_TEAM, "TeamLayer", 3},
        {"on_back_click", 2, nullptr, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.handler) + " from return layer " + std::to_string(c.returnLayer));
        CardUnionLayer* page = openPage(spare_, c.returnLayer);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(press(page, c.handler));
        lumen::Layer* shown = afterSwap();
        ASSERT_NE(shown, nullptr);
        if (c.page == nullptr) {
            EXPECT_EQ(shown, page);
            continue;
        }
        EXPECT_EQ(shown->kindName(), c.page);
        EXPECT_EQ(shown->z(), c.z);
        // The detail pages take the card and only return layer 1; the
        // formation page selects the card.
        if (auto* nature = dynamic_cast<CardNatureLayer*>(shown)) {
            EXPECT_EQ(nature->get_card_id(), spare_);
            EXPECT_EQ(nature->getReturnLayer(), c.returnLayer);
        }
        if (auto* skill = dynamic_cast<CardSkillLayer*>(shown)) {
            EXPECT_EQ(skill->get_card_id(), spare_);
            EXPECT_EQ(skill->getReturnLayer(), c.returnLayer);
        }
        if (auto* team = dynamic_cast<TeamLayer*>(shown)) {
            EXPECT_EQ(team->get_return_card_id(), spare_);
            // It asks for the card team on entering: the next case presses
            // once the answer is in and the waiting overlay is gone.
            ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        }
    }
}
