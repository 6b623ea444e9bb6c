// The card skill page against the bundled server over loopback: the slots
// it draws of the card's skills, the selected skill's costs against what
// the player has (one table drives the page's preview and the server's
// answer), the refresh after a change of the cards, and a query the server
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "PoCpp/card_skill_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "engine/ui/Button.h"
#include "server/RoleSeeds.h"
#include "support/CardPopupTest.h"

namespace {

namespace role = gameserver::keys::role;
namespace cardSkill = gameserver::keys::cardSkill;

// Class 1001: quality 3 holds skill 11; quality 5 skills 11, 12 and 13;
// quality 6 (max level 60) skills 11 to 14 at levels 4, 3, 2 and 1. Each
// skill type has rows for levels 1 to 5; level n costs card level 10n, gold
// 2000n and stone 20n, and level 5 is the last.
constexpr int kThreeSkills = 10015;
constexpr int kFourSkills = 10016;
constexpr int kPlenty = 100000;
constexpr int kRetNoSuchCard = 100011;

std::string skillName(int type) { return StringConfig::shareConfig()->getString(1400000 + type); }

}  // namespace

class CardSkillLayerTest : public CardPopupTest {
protected:
    static constexpr int kPageZ = 4;

    // The page of the card on the in-game root, once its first skill list
    // (or the server's refusal of the query) has come.
    CardSkillLayer* openPage(card_pObject* card) {
        CardSkillLayer* page =
            CardSkillLayer::createCCBNodeAndAnmitionmanage(CardSkillLayer::kFile, CardSkillLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        page->set_card_object(card);
        const auto reply = exchange(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_CARD_SKILL_LIST),
                                    [&] { GameLayer::shareScene()->addChild(page, kPageZ); });
        EXPECT_TRUE(reply.has_value());
        queryRet_ = reply.has_value() ? reply->ret : -1;
        return page;
    }
    CardSkillLayer* openPage(int cardId) { return openPage(cardOf(cardId)); }

    // Sets the level of the card's skill in slot `slot` (1..4).
    bool seedSkillLevel(int cardId, int slot, int level) {
        return seed([=](gameserver::RoleEdit& edit) {
            std::vector<int> ids;
            for (const auto& [id, skill] : edit.state().cardSkills.records())
                if (skill[cardSkill::kCard].asInt() == cardId && skill[cardSkill::kSlot].asInt() == slot)
                    ids.push_back(id);
            for (int id : ids) (*edit.state().cardSkills.modify(id))[cardSkill::kLevel] = level;
        });
    }
    static bool shown(lumen::Node* page, const std::string& member) {
        lumen::Node* node = findMember(page, member);
        EXPECT_NE(node, nullptr) << member;
        return node != nullptr && node->visible();
    }
    static bool buttonEnabled(lumen::Node* page) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(page, "m_pSkillLevelBtn"));
        EXPECT_NE(button, nullptr);
        return button != nullptr && button->enabled();
    }

    int queryRet_ = -1;  // the code of the last page's first skill query
};

TEST_F(CardSkillLayerTest, TheFirstThreeSkillsFillTheSlotsAndTheFourthSlotStaysHidden) {
    struct Case {
        int type;
        int skills;
        std::vector<std::string> levels;  // slots 1 to 3, "" for a hidden slot
    };
    const Case cases[] = {
        {kClass1001Quality3, 1, {"Lv 1", "", ""}},
        {kThreeSkills, 3, {"Lv 3", "Lv 2", "Lv 1"}},
        {kFourSkills, 4, {"Lv 4", "Lv 3", "Lv 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int id = seedCard(c.type, 50);
        ASSERT_TRUE(loadPlayer());
        CardSkillLayer* page = openPage(id);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->get_skill_list(), nullptr);
        ASSERT_EQ(page->get_skill_list()->count(), static_cast<size_t>(c.skills));
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k);
            const std::string& level = c.levels[static_cast<size_t>(k - 1)];
            for (const std::string& member :
                 {"skill_icon_" + n + "_sprite", "skill_" + n + "_lvl_ttf", "skill_" + n + "_name_ttf"})
                EXPECT_EQ(shown(page, member), !level.empty()) << member;
            if (level.empty()) continue;
            EXPECT_EQ(text(page, "skill_" + n + "_lvl_ttf"), level);
            EXPECT_EQ(text(page, "skill_" + n + "_name_ttf"), skillName(10 + k));
        }
        for (const char* member : {"skill_icon_4_sprite", "skill_4_lvl_ttf", "skill_4_name_ttf"})
            EXPECT_FALSE(shown(page, member)) << member;

        // Skill 1 is selected; the fourth slot's button selects only a listed fourth skill.
        EXPECT_EQ(page->get_select_index(), 0);
        ASSERT_TRUE(press(page, "on_skill_2_click"));
        EXPECT_EQ(page->get_select_index(), c.skills >= 2 ? 1 : 0);
        ASSERT_TRUE(fire(page, "on_skill_4_click"));
        EXPECT_EQ(page->get_select_index(), c.skills == 4 ? 3 : (c.skills >= 2 ? 1 : 0));
        if (c.skills == 4) {
            EXPECT_EQ(text(page, "des_skill_lvl_ttf"), "Lv 1");
            EXPECT_EQ(text(page, "des_skill_next_lvl_ttf"), "Lv 2");
            EXPECT_EQ(text(page, "des_skill_name_ttf"), skillName(14));
            EXPECT_EQ(text(page, "des_skll_ttf"), StringConfig::shareConfig()->getString(1500014));
        }
        page->detach(true);
    }
}

// One table drives the page's preview of the selected skill's upgrade and
// the server's answer to it.
TEST_F(CardSkillLayerTest, TheCostsOfTheCurrentLevelRowAgainstThePlayerMatchTheServersAnswer) {
    struct Case {
        const char* name;
        int skillLevel;
        int cardLevel;
        int gold;
        int stone;
        std::vector<std::string> costs;  // req_level_ttf, req_gold_ttf, req_stone_ttf
        std::vector<lumen::Color3B> colours;
        bool enabled;
        int ret;
    };
    const lumen::Color3B ok = cost_colors::kEnough, shortOf = cost_colors::kShort, plain = cost_colors::kMet;
    const Case cases[] = {
        {"costs met exactly", 4, 40, 8000, 80, {"40", "8000", "80"}, {ok, ok, ok}, true, 0},
        {"costs of level 1", 1, 10, 2000, 20, {"10", "2000", "20"}, {ok, ok, ok}, true, 0},
        {"card level short", 4, 39, kPlenty, kPlenty, {"40", "8000", "80"}, {shortOf, ok, ok}, false, 100004},
        {"gold short", 4, 40, 7999, kPlenty, {"40", "8000", "80"}, {ok, shortOf, ok}, false, 100001},
        {"stone short", 4, 40, kPlenty, 79, {"40", "8000", "80"}, {ok, ok, shortOf}, false, 100027},
        {"last level", 5, 60, kPlenty, kPlenty, {"-", "-", "-"}, {plain, plain, plain}, false, 100020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = seedCard(kFourSkills, c.cardLevel);
        ASSERT_TRUE(seedSkillLevel(id, 1, c.skillLevel));
        ASSERT_TRUE(seedRole({{role::kGold, c.gold}, {role::kStone, c.stone}}));
        ASSERT_TRUE(loadPlayer());
        CardSkillLayer* page = openPage(id);
        ASSERT_NE(page, nullptr);
        expectCosts(page, c.costs, c.colours);
        EXPECT_EQ(buttonEnabled(page), c.enabled);
        EXPECT_EQ(text(page, "des_skill_lvl_ttf"), "Lv " + std::to_string(c.skillLevel));
        const bool last = c.ret == 100020;
        EXPECT_EQ(text(page, "des_skill_next_lvl_ttf"), last ? "-" : "Lv " + std::to_string(c.skillLevel + 1));
        EXPECT_EQ(shown(page, "skill_icon_next_sprite"), !last);

        // The server's answer to the same upgrade, pressed or not.
        const std::vector<std::string> before = alertTexts();
        const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_CARD_SKILL),
                                    [&] { EXPECT_TRUE(fire(page, "on_upgared_skill_click")); });
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ret, c.ret);
        // A refusal shows its text in the alert.
        EXPECT_TRUE(oneAlertFor(c.ret, before));
        page->detach(true);
    }
}

TEST_F(CardSkillLayerTest, ACardChangePlaysEffect5AndSelectsSkill1OfTheNewList) {
    const int id = seedCard(kFourSkills, 60);
    ASSERT_TRUE(seedRole({{role::kGold, kPlenty}, {role::kStone, kPlenty}}));
    ASSERT_TRUE(loadPlayer());
    CardSkillLayer* page = openPage(id);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_skill_2_click"));
    ASSERT_EQ(page->get_select_index(), 1);
    ASSERT_EQ(text(page, "des_skill_lvl_ttf"), "Lv 3");
    EXPECT_TRUE(buttonEnabled(page));

    lumen::LayoutReportCollector reads;
    ASSERT_TRUE(press(page, "on_upgared_skill_click"));
    // The upgrade's change set changes the card, the page asks for the skills
    // again. The effect is looked for at every step of the wait: on a slow
    // run the skills come after it has played out and gone.
    bool played = false;
    ASSERT_TRUE(pumpNetworkUntil([&] {
        played = played || playedEffect(page, reads, "effect11");
        return nothingSent() && text(page, "skill_2_lvl_ttf") == "Lv 4";
    }));
    EXPECT_TRUE(played || playedEffect(page, reads, "effect11"));
    EXPECT_EQ(page->get_select_index(), 0);
    EXPECT_EQ(text(page, "des_skill_lvl_ttf"), "Lv 4");
    EXPECT_EQ(text(page, "des_skill_name_ttf"), skillName(11));
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(CardSkillLayerTest, ARefusedQueryLeavesThePageWithoutSkillsAndTheUpgradeSendsNothing) {
    // A card the server does not know.
    lumen::RefPtr<card_pObject> stranger = card_pObject::createFromJson(R"({"0": 987654, "2": 10013, "4": 30})");
    ASSERT_NE(stranger, nullptr);
    CardSkillLayer* page = openPage(stranger.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(queryRet_, kRetNoSuchCard);
    EXPECT_EQ(page->get_skill_list(), nullptr);
    EXPECT_EQ(text(page, "skill_1_lvl_ttf"), "");
    ASSERT_TRUE(fire(page, "on_skill_1_click"));
    ASSERT_TRUE(fire(page, "on_upgared_skill_click"));
    EXPECT_TRUE(nothingSent());
    EXPECT_TRUE(alertTexts().empty());
}
