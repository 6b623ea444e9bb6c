// The union-skill page against the bundled server over loopback: the strip
// and its rows, the panel's requirements set against what the server then
// asks, choosing the skill in use (and taking a refused choice back), and
// the texts a skill's description or a missing row leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/UnionSkillCell.h"
#include "GameScene/CenterLayer/UnionSkillLayer.h"
#include "Logic/RoleLogic.h"
#include "MainScene.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "engine/scene/Sprite.h"
#include "server/base/ServerCodes.h"
#include "server/store/RoleRecords.h"
#include "support/CardPopupTest.h"

namespace {

namespace role = gameserver::keys::role;
namespace roleSkill = gameserver::keys::roleSkill;

// A label whose requirement does not apply keeps the layout's colour.
constexpr lumen::Color3B kUntouched{255, 255, 255};
const std::vector<std::string> kRequirementLabels = {"req_lvl_ttf", "req_title_ttf", "req_prestige_ttf",
                                                     "req_stone_ttf", "req_gold_ttf"};

}  // namespace

// A new role owns skills 1 to 4 at level 1 and uses skill 1.
class UnionSkillLayerTest : public CardPopupTest {
protected:
    // Puts the role's skill of `type` at `level`.
    bool seedSkillLevel(int type, int level) {
        return seed([type, level](gameserver::RoleEdit& edit) {
            for (const auto& [id, skill] : edit.state().roleSkills.records()) {
                if (skill[roleSkill::kType] == type) (*edit.state().roleSkills.modify(id))[roleSkill::kLevel] = level;
            }
        });
    }
    // The page as the home page opens it, once its list has arrived and its
    // timeline has put the strip in place.
    UnionSkillLayer* openPage() {
        UnionSkillLayer* page = nullptr;
        const auto reply = exchange(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_SKILL_LIST), [&] {
            page = UnionSkillLayer::createCCBNodeAndAnmitionmanage(UnionSkillLayer::kFile, UnionSkillLayer::kFile);
            if (page != nullptr) GameLayer::shareScene()->replayerLayerForNoAnimition(page, GameLayer::kHomeZ);
        });
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(reply.has_value());
        if (page != nullptr) finishTimelines(page);
        return page;
    }
    static UnionSkillCell* row(UnionSkillLayer* page, size_t index) {
        auto* found = dynamic_cast<UnionSkillCell*>(cellRow(page->tableView(), index, UnionSkillLayer::kRowTag));
        EXPECT_NE(found, nullptr) << "row " << index;
        return found;
    }
    static std::string frameOf(lumen::Node* root, const std::string& member) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, member));
        return sprite != nullptr && sprite->frame() != nullptr ? sprite->frame()->name() : std::string();
    }
    // The in-use mark of every row, in row order: true for "ui_info_yizhuangbei.png".
    static std::vector<bool> marks(UnionSkillLayer* page) {
        std::vector<bool> inUse;
        for (size_t i = 0; i < page->get_table_list()->count(); ++i) {
            UnionSkillCell* cell = row(page, i);
            inUse.push_back(cell != nullptr && frameOf(cell, "state_sprite") == UnionSkillCell::kInUseFrame);
        }
        return inUse;
    }
    static int skillInUse() { return CoreData::shareCoreData()->get_my_role_detail()->get_current_role_skill_id(); }
    static std::string textOf(int id) { return StringConfig::shareConfig()->getString(id); }
    // The skill type a request was sent with, as its reply echoes it.
    static int sentType(const ReplyProbe::Reply& reply) {
        return NodexJson::parsetToKeyInt(reply.params, "role_skill_id");
    }
    static size_t alertsOf(const std::string& text) {
        const std::vector<std::string> texts = alertTexts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(UnionSkillLayerTest, TheStripWaitsBelowItsPlaceUntilATimelineEndsAndShowsASkillPerCell) {
    UnionSkillLayer* page =
        UnionSkillLayer::createCCBNodeAndAnmitionmanage(UnionSkillLayer::kFile, UnionSkillLayer::kFile);
    ASSERT_NE(page, nullptr);
    lumen::TableView* table = page->tableView();
    ASSERT_NE(table, nullptr);
    lumen::Node* place = findMember(page, "table_node");
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(table->visible());
    EXPECT_EQ(table->position(), place->position() - lumen::Point(0, UnionSkillLayer::kHiddenDrop));
    EXPECT_EQ(table->direction(), lumen::ScrollView::Direction::Horizontal);

    // The list is asked for on entering; the guide's cell exists once it has come.
    lumen::RefPtr<ReplyProbe> heard = probe();
    heard->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_SKILL_LIST));
    GameLayer::shareScene()->replayerLayerForNoAnimition(page, GameLayer::kHomeZ);
    EXPECT_EQ(page->firstCell(), nullptr);
    ASSERT_TRUE(heard->waitFor(1));
    ASSERT_NE(page->firstCell(), nullptr);
    EXPECT_EQ(page->firstCell(), table->liveCell(0));
    ASSERT_EQ(page->get_table_list(), RoleLogic::share()->get_role_skill_list());
    ASSERT_EQ(page->get_table_list()->count(), 4u);

    // Cells of 50 x 80 from left to right, each row at its cell's origin showing the skill of its index.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table->cellOrigin(i), lumen::Point(50.0f * static_cast<float>(i), 0));
        UnionSkillCell* cell = row(page, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->position(), lumen::Point(0, 0));
        EXPECT_EQ(cell->get_select_idx(), static_cast<int>(i));
        auto* skill = static_cast<role_skill_pObject*>(page->get_table_list()->at(i));
        EXPECT_EQ(cell->get_role_skill(), skill);
        EXPECT_EQ(text(cell, "name_ttf"), textOf(skill->get_skill_config()->getrole_skill_name()));
        EXPECT_EQ(text(cell, "lvl_ttf"), "LV 01");
        EXPECT_EQ(frameOf(cell, "uskill_icon_sprite"),
                  "uskill_icon_0" + std::to_string(skill->get_skill_type()) + ".png");
        EXPECT_EQ(frameOf(cell, "state_sprite"), i == 0 ? UnionSkillCell::kInUseFrame : UnionSkillCell::kNotInUseFrame);
    }

    finishTimelines(page);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(page->toWorld(table->position()), place->parent()->toWorld(place->position()));
}

// One table drives the panel's requirements and the server's answer to the
// upgrade the button then sends: a red label is the refusal the server gives.
// Skill 1's rows: leaving level 1 asks role level 5, 30 stone and 3000 gold;
// level 3 also title 1 and 300 prestige; level 5 title 2; level 10 is the last.
TEST_F(UnionSkillLayerTest, TheRequirementsShownAreWhatTheServerAsks) {
    struct Case {
        const char* name;
        int skillLevel, level, title, prestige, stone, gold;
        const char* shortLabel;  // the one red label; null for none
        int ret;
    };
    const Case cases[] = {
        {"met, no title or prestige asked", 1, 5, 0, 0, 30, 3000, nullptr, 0},
        {"role level short", 1, 4, 0, 0, 30, 3000, "req_lvl_ttf", gameserver::kRetLevelShort},
        {"title equal to the one asked", 3, 15, 1, 300, 90, 9000, nullptr, 0},
        {"title one below", 5, 25, 1, 500, 150, 15000, "req_title_ttf", gameserver::kRetConditions},
        {"prestige short", 3, 15, 1, 299, 90, 9000, "req_prestige_ttf", gameserver::kRetConditions},
        {"stone short", 1, 5, 0, 0, 29, 3000, "req_stone_ttf", gameserver::kRetConditions},
        {"gold short", 1, 5, 0, 0, 30, 2999, "req_gold_ttf", gameserver::kRetGoldShort},
    };
    const std::string name = textOf(3100001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(seedSkillLevel(1, c.skillLevel));
        ASSERT_TRUE(seedRole({{role::kLevel, c.level},
                              {role::kTitle, c.title},
                              {role::kPrestige, c.prestige},
                              {role::kStone, c.stone},
                              {role::kGold, c.gold}}));
        ASSERT_TRUE(loadPlayer());
        UnionSkillLayer* page = openPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->getSelectIndex(), 0);

        const role_skill_levelObject* now = LoadConfig::load_role_skill_level(1, c.skillLevel);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(text(page, "curr_skill_name_ttf"), name + " Lv " + std::to_string(c.skillLevel));
        EXPECT_EQ(text(page, "next_skill_name_ttf"), name + " Lv " + std::to_string(c.skillLevel + 1));
        EXPECT_EQ(text(page, "req_lvl_ttf"), std::to_string(now->getrole_skill_level_req_role_level()));
        EXPECT_EQ(text(page, "req_stone_ttf"), std::to_string(now->getrole_skill_level_cost_stone()));
        EXPECT_EQ(text(page, "req_gold_ttf"), std::to_string(now->getrole_skill_level_cost_gold()));
        const bool titleAsked = now->getrole_skill_level_req_role_title() != 0;
        const bool prestigeAsked = now->getrole_skill_level_cost_prestige() != 0;
        EXPECT_EQ(
            text(page, "req_title_ttf"),
            titleAsked
                ? textOf(LoadConfig::load_role_title(now->getrole_skill_level_req_role_title())->getrole_title_name())
                : "-");
        EXPECT_EQ(text(page, "req_prestige_ttf"),
                  prestigeAsked ? std::to_string(now->getrole_skill_level_cost_prestige()) : "-");
        for (const std::string& label : kRequirementLabels) {
            const bool applies =
                (label != "req_title_ttf" || titleAsked) && (label != "req_prestige_ttf" || prestigeAsked);
            const lumen::Color3B expected = c.shortLabel != nullptr && label == c.shortLabel ? cost_colors::kShort
                                            : applies                                        ? cost_colors::kEnough
                                                                                             : kUntouched;
            EXPECT_EQ(colour(page, label), expected) << label;
        }

        // Alerts of earlier cases stay queued: count this case's own.
        const size_t alertsBefore = alertTexts().size();
        const std::string refusal = c.ret != 0 ? textOf(c.ret) : std::string();
        const size_t refusalsBefore = alertsOf(refusal);
        lumen::LayoutReportCollector reads;
        const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_ROLE_SKILL),
                                    [&] { EXPECT_TRUE(press(page, "on_upgrade_skill")); });
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(sentType(*reply), 1);
        ASSERT_EQ(reply->ret, c.ret);
        if (c.ret != 0) {
            ASSERT_EQ(alertTexts().size(), alertsBefore + 1);
            EXPECT_EQ(alertsOf(refusal), refusalsBefore + 1);
            EXPECT_EQ(findFirst<UIEffect>(page), nullptr);
            continue;
        }
        EXPECT_EQ(alertTexts().size(), alertsBefore);
        EXPECT_TRUE(playedEffect(page, reads, "effect11"));
        // The list is asked for again and the panel shows the new level.
        ASSERT_TRUE(pumpNetworkUntil(
            [&] { return text(page, "curr_skill_name_ttf") == name + " Lv " + std::to_string(c.skillLevel + 1); }));
        EXPECT_EQ(text(row(page, 0), "lvl_ttf"), "LV 0" + std::to_string(c.skillLevel + 1));
    }
}

TEST_F(UnionSkillLayerTest, AtTheLastLevelTheButtonShowsTheMessageBoxAndTheServerAgrees) {
    ASSERT_TRUE(seedSkillLevel(1, 10));
    ASSERT_TRUE(seedRole({{role::kLevel, 60},
                          {role::kTitle, 6},
                          {role::kPrestige, 99999},
                          {role::kStone, 9999},
                          {role::kGold, 999999}}));
    ASSERT_TRUE(loadPlayer());
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    const std::string name = textOf(3100001);
    EXPECT_EQ(text(page, "curr_skill_name_ttf"), name + " Lv 10");
    EXPECT_EQ(text(page, "next_skill_name_ttf"), name + " Lv max");
    EXPECT_EQ(frameOf(page, "next_skill_icon_sprite"), "uskill_icon_01.png");
    EXPECT_EQ(text(page, "next_skill_detail_ttf"), "-");
    for (const std::string& label : kRequirementLabels) {
        EXPECT_EQ(text(page, label), "-") << label;
        EXPECT_EQ(colour(page, label), kUntouched) << label;
    }

    ASSERT_TRUE(press(page, "on_upgrade_skill"));
    EXPECT_TRUE(nothingSent());
    ASSERT_EQ(host().messageBoxes().size(), 1u);
    EXPECT_EQ(host().messageBoxes()[0].text, "级别达到上限,无法升级");
    EXPECT_EQ(host().messageBoxes()[0].title, "");
    // Asked anyway, the server refuses the last level.
    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_ROLE_SKILL),
                                [] { RoleLogic::share()->action_upgrade_role_skill(1); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, gameserver::kRetMaxLevel);
}

TEST_F(UnionSkillLayerTest, ChoosingTheSkillInUseSendsNothingAndAnotherSwitchesTheMarksAtOnce) {
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(skillInUse(), 1);
    EXPECT_EQ(marks(page), (std::vector<bool>{true, false, false, false}));
    ASSERT_TRUE(press(row(page, 0), "on_select_click"));
    EXPECT_TRUE(nothingSent());

    struct Step {
        size_t row;
        std::vector<bool> marks;
    };
    for (const Step& step : {Step{1, {false, true, false, false}}, Step{3, {false, false, false, true}}}) {
        SCOPED_TRACE(step.row);
        const int type = row(page, step.row)->get_role_skill()->get_skill_type();
        lumen::RefPtr<ReplyProbe> heard = probe();
        heard->listen(ActionManage::shareManager(), KIND_KEY(ACTION_SET_ROLE_SKILL));
        ASSERT_TRUE(press(row(page, step.row), "on_select_click"));
        // Stored and drawn before the reply comes.
        EXPECT_EQ(skillInUse(), type);
        EXPECT_EQ(marks(page), step.marks);
        ASSERT_TRUE(heard->waitFor(1));
        EXPECT_EQ(heard->replies()[0].ret, 0);
        EXPECT_EQ(sentType(heard->replies()[0]), type);
        EXPECT_EQ(skillInUse(), type);
        EXPECT_EQ(marks(page), step.marks);

        ASSERT_TRUE(press(row(page, step.row), "on_select_click"));
        EXPECT_TRUE(nothingSent());
    }
    EXPECT_TRUE(alertTexts().empty());
}

// The page takes a refused choice back whether or not RoleLogic shows the
// refusal (it shows none while the newbie guide runs).
TEST_F(UnionSkillLayerTest, ARefusedChoiceIsTakenBack) {
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(skillInUse(), 1);
    // The server no longer knows the role's skills 2 and 3; the page still lists them.
    ASSERT_TRUE(seed([](gameserver::RoleEdit& edit) {
        std::vector<int> gone;
        for (const auto& [id, skill] : edit.state().roleSkills.records()) {
            if (skill[roleSkill::kType] == 2 || skill[roleSkill::kType] == 3) gone.push_back(id);
        }
        for (int id : gone) edit.state().roleSkills.remove(id);
    }));
    const std::string refusal = textOf(gameserver::kRetNoSuchObject);
    // Presses the select buttons of `rows` at once and waits for their replies.
    const auto choose = [&](std::vector<size_t> rows) {
        lumen::RefPtr<ReplyProbe> heard = probe();
        heard->listen(ActionManage::shareManager(), KIND_KEY(ACTION_SET_ROLE_SKILL));
        for (size_t at : rows) EXPECT_TRUE(press(row(page, at), "on_select_click")) << at;
        // Stored and drawn before the replies come.
        EXPECT_EQ(skillInUse(), static_cast<int>(rows.back()) + 1);
        EXPECT_TRUE(marks(page)[rows.back()]);
        EXPECT_TRUE(heard->waitFor(rows.size()));
        std::vector<int> codes;
        for (const ReplyProbe::Reply& reply : heard->replies()) codes.push_back(reply.ret);
        return codes;
    };

    root()->setNewbieGuide(true);
    EXPECT_EQ(choose({1}), std::vector<int>{gameserver::kRetNoSuchObject});
    EXPECT_EQ(skillInUse(), 1);
    EXPECT_EQ(marks(page), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(alertsOf(refusal), 0u);

    // Two refused choices on their way at once: the first stood on skill 1.
    EXPECT_EQ(choose({1, 2}), (std::vector<int>{gameserver::kRetNoSuchObject, gameserver::kRetNoSuchObject}));
    EXPECT_EQ(skillInUse(), 1);
    EXPECT_EQ(marks(page), (std::vector<bool>{true, false, false, false}));

    // A choice that goes through stays.
    EXPECT_EQ(choose({3}), std::vector<int>{0});
    EXPECT_EQ(skillInUse(), 4);
    EXPECT_EQ(marks(page), (std::vector<bool>{false, false, false, true}));

    // Outside the guide RoleLogic shows the refusal once; the page takes the choice back all the same.
    root()->setNewbieGuide(false);
    EXPECT_EQ(choose({2}), std::vector<int>{gameserver::kRetNoSuchObject});
    EXPECT_EQ(skillInUse(), 4);
    EXPECT_EQ(marks(page), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(alertsOf(refusal), 1u);
}

TEST_F(UnionSkillLayerTest, ShowOnTheThirdRowShowsItsSkillAndTheChoiceSurvivesTheRefreshAfterAnUpgrade) {
    ASSERT_TRUE(seedRole({{role::kLevel, 5}, {role::kStone, 30}, {role::kGold, 3000}}));
    ASSERT_TRUE(loadPlayer());
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    const std::string name = textOf(3100003);
    EXPECT_EQ(text(page, "curr_skill_name_ttf"), textOf(3100001) + " Lv 1");

    ASSERT_TRUE(press(row(page, 2), "on_show_click"));
    EXPECT_EQ(page->getSelectIndex(), 2);
    EXPECT_EQ(text(page, "curr_skill_name_ttf"), name + " Lv 1");
    EXPECT_EQ(text(page, "next_skill_name_ttf"), name + " Lv 2");
    EXPECT_EQ(frameOf(page, "curr_skill_icon_sprite"), "uskill_icon_03.png");
    EXPECT_TRUE(nothingSent());

    const auto reply = exchange(ActionManage::shareManager(), KIND_KEY(ACTION_UPGRADE_ROLE_SKILL),
                                [&] { EXPECT_TRUE(press(page, "on_upgrade_skill")); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(sentType(*reply), 3);
    ASSERT_EQ(reply->ret, 0);
    ASSERT_TRUE(pumpNetworkUntil([&] { return text(page, "curr_skill_name_ttf") == name + " Lv 2"; }));
    EXPECT_EQ(page->getSelectIndex(), 2);
    EXPECT_EQ(text(row(page, 2), "lvl_ttf"), "LV 02");
    EXPECT_EQ(text(row(page, 0), "lvl_ttf"), "LV 01");
}

// A description fills its one "%s" with the value and leaves everything
// else as the text has it.
TEST_F(UnionSkillLayerTest, DescriptionsTakeTheValueThroughTheirOneTextPlaceholderOnly) {
    writeWritable("Json/string.json", R"([
        {"id": 3200001, "desc": "造成%s点伤害"},
        {"id": 3200002, "desc": "恢复%s点,暴击+5%"},
        {"id": 3200003, "desc": "%n对一排造成%s点%"}])");
    engine().files().purgeCache();
    StringConfig::clear();
    ASSERT_TRUE(seedSkillLevel(3, 2));
    ASSERT_TRUE(loadPlayer());
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        size_t row;
        const char* now;
        const char* next;
    };
    const Case cases[] = {
        {0, "造成300点伤害", "造成600点伤害"},
        {1, "恢复300点,暴击+5%", "恢复600点,暴击+5%"},
        {2, "%n对一排造成600点%", "%n对一排造成900点%"},
        {3, "", ""},  // no text for skill 4's desc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(press(row(page, c.row), "on_show_click"));
        EXPECT_EQ(text(page, "curr_skill_detail_ttf"), c.now);
        EXPECT_EQ(text(page, "next_skill_detail_ttf"), c.next);
    }
}

// A skill type the tables do not know: its row and the panel stay empty.
TEST_F(UnionSkillLayerTest, ASkillWithoutItsRowsShowsEmptyTextsAndHiddenIcons) {
    ASSERT_TRUE(seed([](gameserver::RoleEdit& edit) {
        edit.state().roleSkills.add(
            gameserver::RoleRecords::record({{roleSkill::kId, edit.newId(gameserver::keys::stored::kRoleSkills)},
                                             {roleSkill::kAccount, edit.account()},
                                             {roleSkill::kType, 9},
                                             {roleSkill::kLevel, 1}}));
    }));
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->get_table_list()->count(), 5u);
    UnionSkillCell* unknown = row(page, 4);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->get_role_skill()->get_skill_type(), 9);
    EXPECT_EQ(text(unknown, "name_ttf"), "");
    EXPECT_EQ(text(unknown, "lvl_ttf"), "LV 01");
    EXPECT_FALSE(findMember(unknown, "uskill_icon_sprite")->visible());
    EXPECT_FALSE(findMember(unknown, "state_sprite")->visible());

    ASSERT_TRUE(press(unknown, "on_show_click"));
    EXPECT_EQ(page->getSelectIndex(), 4);
    for (const char* label :
         {"curr_skill_name_ttf", "curr_skill_detail_ttf", "next_skill_name_ttf", "next_skill_detail_ttf", "req_lvl_ttf",
          "req_title_ttf", "req_prestige_ttf", "req_stone_ttf", "req_gold_ttf"}) {
        EXPECT_EQ(text(page, label), "") << label;
    }
    EXPECT_FALSE(findMember(page, "curr_skill_icon_sprite")->visible());
    EXPECT_FALSE(findMember(page, "next_skill_icon_sprite")->visible());
    // Without its skill row there is no type to use.
    ASSERT_TRUE(press(unknown, "on_select_click"));
    EXPECT_TRUE(nothingSent());
    EXPECT_EQ(skillInUse(), 1);

    // A known skill afterwards shows its icons again.
    ASSERT_TRUE(press(row(page, 0), "on_show_click"));
    EXPECT_EQ(text(page, "curr_skill_name_ttf"), textOf(3100001) + " Lv 1");
    EXPECT_TRUE(findMember(page, "curr_skill_icon_sprite")->visible());
}

TEST_F(UnionSkillLayerTest, BackSwapsTheHomePageIn) {
    UnionSkillLayer* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_NE(currentPage(), nullptr);
    EXPECT_EQ(currentPage()->kindName(), "HomePageLayer");
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
}
