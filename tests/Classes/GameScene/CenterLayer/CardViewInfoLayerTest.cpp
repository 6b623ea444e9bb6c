// The card-type viewer drawn from small tables of its own: the three tabs
// behind their buttons, the level-1 figures and natures, the class's union
// names and rows, the four level-1 skills with a missing fourth, a skill's
// detail at levels 1 and 2, the fill once the viewer is on the stage, and
// the viewer a card reward icon's tip opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/CardUnionCell.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/NewViewNatureLayer.h"
#include "GameScene/CenterLayer/NewViewSkillLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/UnionCard.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "GameScene/CenterLayer/ViewNatureLayer.h"
#include "GameScene/CenterLayer/ViewSkillLayer.h"
#include "GameScene/CenterLayer/ViewUnionLayer.h"
#include "WarScene/RewardCard.h"
#include "support/CardWidgetsTest.h"
#include "support/RunsThreads.h"

namespace {

// Class 123 (unions 12, 0, 0, 0): four skills with rows at levels 1 and 2.
constexpr int kFourSkills = 1231;
// Class 124 (unions 12, 77, 0, 0; 77 has no union row): a fourth skill
// type without rows.
constexpr int kThreeSkills = 1241;
// Class 125 has no union row at all.
constexpr int kNoUnionRow = 1251;
// No card_type.json row carries this id, so a viewer given it has nothing to draw from and its
// labels must stay as the layout left them.
constexpr int kNoRow = 4242;

// The card name of a type and the names and texts of skill s at level l.
std::string skillName(int s, int l) { return "skill " + std::to_string(s) + " L" + std::to_string(l); }
// The percent sign is part of the text and the skill detail test compares the whole string, so a
// description treated as a format string would fail there. Skill 13 at level 1 reads "deals 50%
// more, 13/1".
std::string skillDesc(int s, int l) { return "deals 50% more, " + std::to_string(s) + "/" + std::to_string(l); }
// Name ids run from 7111 (skill 11, level 1) to 7142 (skill 14, level 2) and description ids from
// 7611 to 7642, so the two ranges stay clear of each other and of the fixed string ids 9101 and
// 9500. A larger skill number or level must keep that gap.
int skillNameId(int s, int l) { return 7000 + s * 10 + l; }
int skillDescId(int s, int l) { return 7500 + s * 10 + l; }

}  // namespace

// The union names come through the card logic, whose handlers start the
// game's network.
class CardViewInfoLayerTest : public CardWidgetsTest, protected RunsThreads {
protected:
    // Writes every table and loads the icon sheet before a test builds its first screen. The
    // numbers are chosen so that an expected text points back to one row; changing a value here
    // means changing the expectations in the tests below.
    void SetUp() override {
        CardWidgetsTest::SetUp();
        usePackagedLayouts({"CardViewInfoLayer", "NewViewNatureLayer", "NewViewSkillLayer", "ViewUnionLayer",
                            "CardUnionCell", "ViewSkillLayer", "ViewNatureLayer", "RewardCard"});
        // A level-1 figure is base plus one upgrade factor: type 1231 gives hp 100 + 12 = 112,
        // attack 55, defence 33 and speed 22. Type 1241 has no hp factor and shows 10; type 1251
        // has no hp fields and shows 0. Skill type 99 of type 1241 is left out of the skill table
        // below.
        writeTable("card_type.json", R"([
            {"id": 1231, "class_id": 123, "quality": 4, "star": 3, "image_file": "card_101", "card_name": 9101,
             "req_command": 7, "hp_base": 100, "hp_upgrade_factor": 12, "att_base": 50, "att_upgrade_factor": 5,
             "def_base": 30, "def_upgrade_factor": 3, "speed_base": 20, "speed_upgrade_factor": 2,
             "skill_type1": 11, "skill_type2": 12, "skill_type3": 13, "skill_type4": 14},
            {"id": 1241, "class_id": 124, "quality": 4, "star": 3, "image_file": "card_101", "card_name": 9101,
             "hp_base": 10, "skill_type1": 11, "skill_type2": 12, "skill_type3": 13, "skill_type4": 99},
            {"id": 1251, "class_id": 125, "quality": 4, "star": 3, "image_file": "card_101", "card_name": 9101,
             "skill_type1": 11, "skill_type2": 12, "skill_type3": 13, "skill_type4": 14}])");
        // Both JSON arrays are built as open strings and closed only when written. This one starts
        // empty, so its first row must go in without a comma; the string table already holds two
        // rows, so each row added to it leads with one.
        std::string skills = "[";
        std::string strings = R"([{"id": 9101, "desc": "card name 1231"}, {"id": 9500, "desc": "union twelve"})";
        for (int s = 11; s <= 14; ++s) {
            for (int l = 1; l <= 2; ++l) {
                // The length is 1 only while the string is the bare bracket, which keeps the comma
                // off the first row. The required card level is 10 at level 1 and 20 at level 2,
                // so it tells which row a panel read; gold and stone are the same at both levels
                // and cannot.
                skills += std::string(skills.size() > 1 ? ", " : "") + "{\"id\": " + std::to_string(s) +
                          ", \"level\": " + std::to_string(l) + ", \"skill_icon\": \"skill_" + std::to_string(s) +
                          "\", \"name\": " + std::to_string(skillNameId(s, l)) +
                          ", \"req_card_level\": " + std::to_string(l * 10) +
                          ", \"cost_gold\": " + std::to_string(s * 100) + ", \"cost_stone\": " + std::to_string(s) +
                          ", \"desc\": " + std::to_string(skillDescId(s, l)) + "}";
                // Each skill level adds two string rows, its name and its description, under the
                // ids that the skill row above refers to. Both sides use the same id helpers, so
                // they cannot drift apart.
                strings += ", {\"id\": " + std::to_string(skillNameId(s, l)) + ", \"desc\": \"" + skillName(s, l) +
                           "\"}, {\"id\": " + std::to_string(skillDescId(s, l)) + ", \"desc\": \"" + skillDesc(s, l) +
                           "\"}";
            }
        }
        writeTable("card_skill_type.json", skills + "]");
        writeTable("string.json", strings + "]");
        // The key is "id " with a trailing space, unlike in the other tables written here, and the
        // union expectations depend on these rows being found by class. A union id of 0 marks an
        // unused slot, which shows as an empty name.
        writeTable("card_union_by_class_id.json", R"([
            {"id ": 123, "union_id_1": 12, "union_id_2": 0, "union_id_3": 0, "union_id_4": 0},
            {"id ": 124, "union_id_1": 12, "union_id_2": 77, "union_id_3": 0, "union_id_4": 0}])");
        writeTable("card_union.json", R"([{"id": 12, "name": 9500}])");
        // Class 124 is listed before class 123 on purpose of order: the union tab test expects the
        // portraits in this row order, not sorted by class.
        writeTable("card_union_card.json", R"([
            {"id": 1, "card_union_type": 12, "class_id": 124}, {"id": 2, "card_union_type": 12, "class_id": 123}])");
        std::vector<FrameSpec> frames;
        for (int s = 11; s <= 14; ++s) frames.push_back({"skill_" + std::to_string(s) + ".png", 30, 30});
        // Six nature icons and six caption images, numbered by nature. Nature 5 gets its images
        // although it has no table rows, because the earlier nature tab still shows them when such
        // a nature is selected.
        for (int n = 1; n <= 6; ++n) {
            frames.push_back({"ui_kapai_shuxing_" + std::to_string(n) + ".png", 20, 20});
            frames.push_back({"ui_kapai_text_" + std::to_string(n) + ".png", 20, 20});
        }
        // Natures 1 to 3 and 6 at levels 1 and 2, nature 4 at level 1 only,
        // nature 5 without rows.
        writeTable("card_nature.json", R"([
            {"id": 1, "nature_type": 1, "level": 1, "add_value": 1250, "cost_gold": 300, "req_stone": 4,
             "req_card_level": 3},
            {"id": 2, "nature_type": 1, "level": 2, "add_value": 2500},
            {"id": 3, "nature_type": 2, "level": 1, "add_value": 100},
            {"id": 4, "nature_type": 3, "level": 1, "add_value": 5},
            {"id": 5, "nature_type": 6, "level": 1, "add_value": 33},
            {"id": 6, "nature_type": 4, "level": 1, "add_value": 7, "cost_gold": 9, "req_stone": 8,
             "req_card_level": 12}])");
        writeSheet("view_skills.plist", "view_skills.png", frames);
        // The frames must be registered before a screen looks them up by name. A failure here is
        // fatal, and the framework then skips the test body, so no image check runs against a
        // sheet that did not load.
        ASSERT_TRUE(engine().frames().loadSheet("view_skills.plist"));
    }

    // Leaves the viewer off the stage with only its type set, a state in which its tabs are still
    // blank. Returns null when the screen could not be built, so callers assert on the result
    // first.
    CardViewInfoLayer* build(int cardType) {
        CardViewInfoLayer* viewer = buildScreen<CardViewInfoLayer>("CardViewInfoLayer");
        if (viewer != nullptr) viewer->set_card_type(cardType);
        return viewer;
    }
    // The type has to be set before the viewer goes on the stage, because arriving there is what
    // fills the tabs from it.
    CardViewInfoLayer* open(int cardType) {
        CardViewInfoLayer* viewer = build(cardType);
        if (viewer != nullptr) putOnStage(viewer, nullptr, 4);
        return viewer;
    }
    // Joins the four name labels with bars so that one comparison checks both the names and their
    // slots: a single union in the first slot reads "union twelve|||", and a name in the wrong
    // slot would move the bars.
    static std::string unionsOf(lumen::Node* tab) {
        return textOf(tab, "m_pSkillLabel1") + "|" + textOf(tab, "m_pSkillLabel2") + "|" +
               textOf(tab, "m_pSkillLabel3") + "|" + textOf(tab, "m_pSkillLabel4");
    }
};

// Walks one viewer through a chain of steps, each starting from the tab the previous one left
// open, so the order of the table matters. After each step the visibility of all three tabs is
// checked, which catches an old tab left showing under the new one.
TEST_F(CardViewInfoLayerTest, TheTabButtonsShowOneTabAtATime) {
    CardViewInfoLayer* viewer = open(kFourSkills);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->natureTab(), nullptr);
    ASSERT_NE(viewer->skillTab(), nullptr);
    ASSERT_NE(viewer->unionTab(), nullptr);
    lumen::Node* host = findMember(viewer, "m_pLayer");
    for (lumen::Node* tab :
         {static_cast<lumen::Node*>(viewer->natureTab()), static_cast<lumen::Node*>(viewer->skillTab()),
          static_cast<lumen::Node*>(viewer->unionTab())}) {
        EXPECT_EQ(tab->parent(), host);
    }
    EXPECT_EQ(viewer->bigCard()->parent(), findMember(viewer, "team_card_node"));

    // Lies outside the numbers passed to changeView below, so the first step can check the opening
    // state without calling anything.
    constexpr int kAsOpened = -1;
    struct Step {
        const char* handler;  // null: changeView with `tab`, unless it is kAsOpened
        int tab;
        bool nature, skill, unions;
    };
    // Pressing the skill button twice must not toggle the tab away. The two changeView steps, with
    // 4 and 0, follow the union button and expect the union tab to stay, so neither number may
    // switch or hide a tab.
    const Step steps[] = {
        {nullptr, kAsOpened, true, false, false},  {"on_nature_click", 0, true, false, false},
        {"on_skill_click", 0, false, true, false}, {"on_skill_click", 0, false, true, false},
        {"on_union_click", 0, false, false, true}, {nullptr, 4, false, false, true},
        {nullptr, 0, false, false, true},          {"on_nature_click", 0, true, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.handler ? s.handler : "changeView(" + std::to_string(s.tab) + ")");
        if (s.handler != nullptr) {
            EXPECT_TRUE(press(viewer, s.handler));
        } else if (s.tab != kAsOpened) {
            viewer->changeView(s.tab);
        }
        EXPECT_EQ(viewer->natureTab()->visible(), s.nature);
        EXPECT_EQ(viewer->skillTab()->visible(), s.skill);
        EXPECT_EQ(viewer->unionTab()->visible(), s.unions);
    }
    EXPECT_TRUE(press(viewer, "on_back_click"));
    EXPECT_EQ(viewer->parent(), nullptr) << "no viewer after back";
}

// Follows the card type from the viewer into its parts: the figures come from the type's own row,
// the union name through the class's union row and the string table, and the card name through
// string 9101. The type is also read back from two tabs to show that the viewer handed it on.
TEST_F(CardViewInfoLayerTest, TheNatureTabShowsLevelOneFiguresAndTheClassUnions) {
    CardViewInfoLayer* viewer = open(kFourSkills);
    ASSERT_NE(viewer, nullptr);
    lumen::Node* tab = viewer->natureTab();
    EXPECT_EQ(textOf(tab, "lvl_ttf"), "1");
    EXPECT_EQ(textOf(tab, "ts_ttf"), "7");
    EXPECT_EQ(textOf(tab, "hp_ttf"), "112");
    EXPECT_EQ(textOf(tab, "att_ttf"), "55");
    EXPECT_EQ(textOf(tab, "def_ttf"), "33");
    EXPECT_EQ(textOf(tab, "speed_ttf"), "22");
    for (int n = 1; n <= NewViewNatureLayer::kNatures; ++n) {
        EXPECT_EQ(textOf(tab, "nature" + std::to_string(n) + "_ttf"), "01") << n;
    }
    EXPECT_EQ(unionsOf(tab), "union twelve|||");
    EXPECT_EQ(textOf(viewer->bigCard(), "name_ttf"), "card name 1231");
    EXPECT_EQ(viewer->natureTab()->get_card_type(), kFourSkills);
    EXPECT_EQ(viewer->unionTab()->get_card_type(), kFourSkills);
}

// Class 123's one union, behind the union button, its members at the
// type's quality.
TEST_F(CardViewInfoLayerTest, TheUnionTabListsTheClassUnion) {
    CardViewInfoLayer* viewer = open(kFourSkills);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(press(viewer, "on_union_click"));
    ViewUnionLayer* tab = viewer->unionTab();
    ASSERT_TRUE(tab->visible());
    // The class row has four union slots, but three hold 0; those must not turn into empty table
    // rows.
    ASSERT_EQ(tab->tableView()->cellCount(), 1u);
    auto* row = dynamic_cast<CardUnionCell*>(cellRow(tab->tableView(), 0, kGuideTargetTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "union_name_ttf"), "union twelve");
    std::vector<int> members;
    for (lumen::Node* portrait : row->strip()->children()) {
        members.push_back(dynamic_cast<TeamCard*>(portrait)->get_card_id());
    }
    // A member's card id is its class times ten plus the quality of the viewed type, here 4: class
    // 124 gives 1244 and class 123 gives 1234.
    EXPECT_EQ(members, (std::vector<int>{1244, 1234}));
}

// Missing rows leave texts empty and never read through a null row.
TEST_F(CardViewInfoLayerTest, MissingRowsGiveEmptyTexts) {
    struct Case {
        int type;
        const char* hp;
        const char* unions;
        const char* firstSkill;
    };
    // An empty hp differs from "0": without a card type the label is never written, while type
    // 1251 has a row whose hp fields are absent and so computes to zero. Its skills still appear,
    // since they do not depend on the class's union row.
    const Case cases[] = {
        {kThreeSkills, "10", "union twelve|||", "skill 11 L1"},  // union 77 has no row
        {kNoUnionRow, "0", "|||", "skill 11 L1"},                // class 125 has no row
        {kNoRow, "", "|||", ""},                                 // no card type: as laid out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CardViewInfoLayer* viewer = open(c.type);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(textOf(viewer->natureTab(), "hp_ttf"), c.hp);
        EXPECT_EQ(unionsOf(viewer->natureTab()), c.unions);
        EXPECT_EQ(textOf(viewer->skillTab(), "skill_1_name_ttf"), c.firstSkill);
        EXPECT_EQ(textOf(viewer->skillTab(), "des_skill_name_ttf"), c.firstSkill);
        // Takes this viewer down before the next case opens its own, so the cases do not pile up
        // on the stage.
        viewer->detach(true);
    }
}

TEST_F(CardViewInfoLayerTest, TheSkillTabShowsLevelOneSkillsAndHidesAMissingFourth) {
    struct Case {
        int type;
        bool fourth;
    };
    for (const Case& c : {Case{kFourSkills, true}, Case{kThreeSkills, false}}) {
        SCOPED_TRACE(c.type);
        CardViewInfoLayer* viewer = open(c.type);
        ASSERT_NE(viewer, nullptr);
        lumen::Node* tab = viewer->skillTab();
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n);
            // Skill slot n holds skill type 10 + n in these tables, so slot 2 must show
            // skill_12.png.
            EXPECT_EQ(imageOf(tab, "skill_icon_" + k + "_sprite"), "skill_1" + k + ".png");
            EXPECT_EQ(textOf(tab, "skill_" + k + "_name_ttf"), skillName(10 + n, 1));
            EXPECT_EQ(textOf(tab, "skill_" + k + "_lvl_ttf"), "Lv 1");
            EXPECT_TRUE(findMember(tab, "skill_icon_" + k + "_sprite")->visible());
        }
        for (const char* member : {"skill_icon_4_sprite", "skill_4_name_ttf", "skill_4_lvl_ttf"}) {
            EXPECT_EQ(findMember(tab, member)->visible(), c.fourth) << member;
        }
        // The name must also be empty, not just hidden, when the fourth skill type has no row.
        EXPECT_EQ(textOf(tab, "skill_4_name_ttf"), c.fourth ? skillName(14, 1) : "");
        viewer->detach(true);
    }
}

TEST_F(CardViewInfoLayerTest, ASkillsDetailShowsItsLevelOneAndTwoRowsWithOneIcon) {
    CardViewInfoLayer* viewer = open(kFourSkills);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(press(viewer, "on_skill_click"));
    lumen::Node* tab = viewer->skillTab();
    // Skill 1 as the tab opens, then each skill's own button.
    for (int k : {0, 3, 4, 2}) {
        SCOPED_TRACE(k);
        if (k != 0) {
            ASSERT_TRUE(press(tab, "on_skill_" + std::to_string(k) + "_click"));
        }
        // 0 stands for the tab as opened, which shows skill type 11; otherwise button k selects
        // type 10 + k, so button 3 gives 13.
        const int skill = 10 + (k == 0 ? 1 : k);
        const std::string icon = "skill_" + std::to_string(skill) + ".png";
        EXPECT_EQ(imageOf(tab, "skill_icon_sprite"), icon);
        EXPECT_EQ(imageOf(tab, "skill_icon_next_sprite"), icon);
        EXPECT_EQ(textOf(tab, "des_skill_name_ttf"), skillName(skill, 1));
        EXPECT_EQ(textOf(tab, "des_skill_lvl_ttf"), "Lv 1");
        EXPECT_EQ(textOf(tab, "des_skll_ttf"), skillDesc(skill, 1));
        EXPECT_EQ(textOf(tab, "des_skill_next_name_ttf"), skillName(skill, 2));
        EXPECT_EQ(textOf(tab, "des_skill_next_lvl_ttf"), "Lv 2");
        EXPECT_EQ(textOf(tab, "des_skll_next_ttf"), skillDesc(skill, 2));
    }
    // Any other number shows skill 1; the upgrade button does nothing.
    viewer->skillTab()->upload_value_select_skill(9);
    // The last button pressed was skill 2, so seeing skill 11 here proves that the number 9 redrew
    // the panel and did not merely leave it alone.
    EXPECT_EQ(textOf(tab, "des_skill_name_ttf"), skillName(11, 1));
    EXPECT_TRUE(press(tab, "on_upgared_skill_click"));
    EXPECT_EQ(textOf(tab, "des_skill_name_ttf"), skillName(11, 1));
}

// The viewer fills once it is on the stage, not when it is built or given
// its type; a viewer added under a node already running fills as well.
TEST_F(CardViewInfoLayerTest, TheViewerFillsOnceOnTheStage) {
    CardViewInfoLayer* viewer = build(kFourSkills);
    ASSERT_NE(viewer, nullptr);
    // The viewer has no parent until it is added to the owner below, so the test holds its own
    // reference meanwhile and gives it back once the owner has the viewer.
    viewer->retain();
    EXPECT_EQ(textOf(viewer->natureTab(), "hp_ttf"), "");
    EXPECT_EQ(textOf(viewer->skillTab(), "skill_1_name_ttf"), "");
    lumen::Node* owner = putOnStage(lumen::Layer::create());
    owner->addChild(viewer, 4);
    viewer->release();
    EXPECT_EQ(textOf(viewer->natureTab(), "hp_ttf"), "112");
    EXPECT_EQ(textOf(viewer->skillTab(), "skill_1_name_ttf"), skillName(11, 1));
    EXPECT_EQ(viewer->bigCard()->get_card_type(), kFourSkills);
}

// The icon is told which node hosts its tip, and pressing it must put the viewer under that node
// at the tip depth. The id given to the icon serves as the viewer's card type, so 1231 leads to
// the same hp of 112 as a viewer opened directly.
TEST_F(CardViewInfoLayerTest, ACardIconsTipOpensTheFilledViewer) {
    lumen::Node* owner = putOnStage(lumen::Layer::create());
    RewardCard* icon = buildScreen<RewardCard>("RewardCard");
    ASSERT_NE(icon, nullptr);
    icon->set_card_id(kFourSkills);
    icon->showTip(owner);
    icon->setPosition(160, 240);
    putOnStage(icon, owner);
    ASSERT_TRUE(press(icon, "on_select_click"));
    auto* viewer = findFirst<CardViewInfoLayer>(owner);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parent(), owner);
    EXPECT_EQ(viewer->z(), RewardCard::kTipZ);
    EXPECT_TRUE(viewer->natureTab()->visible());
    EXPECT_EQ(textOf(viewer->natureTab(), "hp_ttf"), "112");
    EXPECT_EQ(unionsOf(viewer->natureTab()), "union twelve|||");
}

// The earlier skill tab, which no screen opens: built from its layout and
// drawn directly.
TEST_F(CardViewInfoLayerTest, TheEarlierSkillTabShowsSkillsPanelsAndHidesAfterOut) {
    // Unlike the viewer's tabs, this one is put on the stage first, then given its type and drawn
    // by an explicit upload_value call.
    ViewSkillLayer* tab = buildScreen<ViewSkillLayer>("ViewSkillLayer");
    ASSERT_NE(tab, nullptr);
    putOnStage(tab);
    tab->set_card_type(kThreeSkills);
    tab->upload_value();
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(imageOf(tab, "skill_icon_" + k + "_sprite"), "skill_1" + k + ".png");
        EXPECT_EQ(textOf(tab, "skill_" + k + "_lvl_ttf"), "Lv 1");
    }
    EXPECT_FALSE(findMember(tab, "skill_icon_4_sprite")->visible());
    EXPECT_EQ(textOf(tab, "skill_4_lvl_ttf"), "");

    struct Case {
        const char* handler;
        std::string name, nextLevel, reqLevel, gold, stone;
        bool nextIcon;
    };
    // The required level of 20 comes from the level-2 row, the one being upgraded to. Skill 4 is
    // chosen right after skill 3, so its empty texts also show that the panel clears what the
    // previous skill left behind.
    const Case cases[] = {
        {nullptr, skillName(11, 1) + " Lv 1", "Lv 2", "20", "1100", "11", true},
        {"on_show_skill_3_click", skillName(13, 1) + " Lv 1", "Lv 2", "20", "1300", "13", true},
        {"on_show_skill_4_click", "", "", "", "", "", false},  // skill type 99 has no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler ? c.handler : "as drawn");
        if (c.handler != nullptr) {
            EXPECT_TRUE(fire(tab, c.handler));
        }
        EXPECT_EQ(textOf(tab, "skill_name_ttf"), c.name);
        EXPECT_EQ(textOf(tab, "skill_next_lvl_ttf"), c.nextLevel);
        EXPECT_EQ(textOf(tab, "req_lvl_ttf"), c.reqLevel);
        EXPECT_EQ(textOf(tab, "req_gold_ttf"), c.gold);
        EXPECT_EQ(textOf(tab, "req_stone_ttf"), c.stone);
        EXPECT_EQ(findMember(tab, "skill_icon_next_sprite")->visible(), c.nextIcon);
    }

    ASSERT_TRUE(tab->runTimeline("out"));
    // Starting the "out" timeline must not hide the tab at once; it disappears only when the
    // timeline has finished.
    EXPECT_TRUE(tab->visible());
    finishTimelines(tab);
    EXPECT_FALSE(tab->visible());
}

// The earlier nature tab, which no screen opens: built from its layout and
// drawn directly.
TEST_F(CardViewInfoLayerTest, TheEarlierNatureTabShowsFiguresANatureAndHidesAfterOut) {
    ViewNatureLayer* tab = buildScreen<ViewNatureLayer>("ViewNatureLayer");
    ASSERT_NE(tab, nullptr);
    putOnStage(tab);
    tab->set_card_type(kFourSkills);
    tab->upload_value();
    ASSERT_NE(tab->portrait(), nullptr);
    EXPECT_EQ(tab->portrait()->parent(), findMember(tab, "team_card_node"));
    EXPECT_FLOAT_EQ(tab->portrait()->scaleX(), 0.8f);
    EXPECT_EQ(tab->portrait()->get_card_id(), kFourSkills);
    EXPECT_EQ(textOf(tab, "name_ttf"), "card name 1231");
    EXPECT_EQ(textOf(tab, "hp_ttf"), "112");
    EXPECT_EQ(textOf(tab, "speed_ttf"), "22");
    // An add value is in hundredths of a percent: 1250 prints as 12.50 % and 5 as 0.05 %. The
    // speed line takes its 33 from nature 6, not from nature 4, whose value of 7 would print as
    // 0.07 %.
    EXPECT_EQ(textOf(tab, "hp_add_ttf"), "12.50 %");
    EXPECT_EQ(textOf(tab, "att_add_ttf"), "1.00 %");
    EXPECT_EQ(textOf(tab, "def_add_ttf"), "0.05 %");
    EXPECT_EQ(textOf(tab, "speed_add_ttf"), "0.33 %");

    struct Case {
        const char* handler;
        int nature;
        std::string level, nextLevel, value, nextValue, gold, stone, cardLevel;
    };
    // Costs come from the current level's row: nature 1 shows 300, 4 and 3 from level 1, as its
    // level-2 row has none. Nature 4 has no second level, so only its next-level texts are empty.
    // Nature 5 empties everything, the upgrade button keeps it selected, and returning to nature 1
    // must fill every text again.
    const Case cases[] = {
        {nullptr, 1, "Lv  01", "Lv  02", "12.50 %", "25.00 %", "300", "4", "3"},
        {"on_select_nature4_click", 4, "Lv  01", "", "0.07 %", "", "9", "8", "12"},
        {"on_select_nature5_click", 5, "", "", "", "", "", "", ""},
        {"on_upgard_nature_click", 5, "", "", "", "", "", "", ""},
        {"on_select_nature1_click", 1, "Lv  01", "Lv  02", "12.50 %", "25.00 %", "300", "4", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler ? c.handler : "as drawn");
        if (c.handler != nullptr) {
            EXPECT_TRUE(fire(tab, c.handler));
        }
        const std::string n = std::to_string(c.nature);
        // Both images follow the selected number alone, so they are checked even for nature 5,
        // whose texts are all empty.
        EXPECT_EQ(imageOf(tab, "natrue_icon_sprite"), "ui_kapai_shuxing_" + n + ".png");
        EXPECT_EQ(imageOf(tab, "natrue_icon_font_sprite"), "ui_kapai_text_" + n + ".png");
        EXPECT_EQ(textOf(tab, "nature_level_ttf"), c.level);
        EXPECT_EQ(textOf(tab, "next_nature_level_ttf"), c.nextLevel);
        EXPECT_EQ(textOf(tab, "natrue_value_ttf"), c.value);
        EXPECT_EQ(textOf(tab, "next_natrue_value_ttf"), c.nextValue);
        EXPECT_EQ(textOf(tab, "req_gold_ttf"), c.gold);
        EXPECT_EQ(textOf(tab, "req_stone_ttf"), c.stone);
        EXPECT_EQ(textOf(tab, "req_level_ttf"), c.cardLevel);
    }

    ASSERT_TRUE(tab->runTimeline("out"));
    EXPECT_TRUE(tab->visible());
    finishTimelines(tab);
    EXPECT_FALSE(tab->visible());
}
