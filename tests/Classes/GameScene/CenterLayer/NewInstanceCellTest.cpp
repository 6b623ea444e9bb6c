// A chapter row of the instance page over loopback with scripted replies,
// read in the page's table: the star chest by the chapter's log, the star
// bar and its marker, the section logs each fill asks for and the rows that
// keep them, the rows disabled while the chest's reward popup is open, and
// the node popup an activity or challenge row opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/ChapterListTest.h"

namespace {}  // namespace

class NewInstanceCellTest : public ChapterListTest {
protected:
    // The row of cell 0 on the tab (the story tab unless given), expected
    // to show that chapter.
    NewInstanceCell* firstRow(const std::vector<Log>& logs, const char* tab, int chapter) {
        if (open(logs) == nullptr) return nullptr;
        if (tab != nullptr) pressOnPage(tab);
        NewInstanceCell* row = rowAt(0);
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return nullptr;
        EXPECT_EQ(row->get_battle_copy_chapter_object()->get_chapter_id(), chapter);
        return row;
    }
    static std::string imageOf(lumen::Node* root, const std::string& member) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, member));
        return sprite != nullptr ? sprite->imageName() : "<no sprite " + member + ">";
    }
    static bool enabled(lumen::Node* root, const std::string& member) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(root, member));
        return button != nullptr && button->enabled();
    }
};

// Chapter 1's chest asks 12 stars: taken, it is open and its button off;
// with 12 or more stars it shines and takes a press; short of them it is
// shut. Rows of other chapters hide the chest, its button off.
TEST_F(NewInstanceCellTest, TheChestShowsTakenReadyOrShutAndOnlyAReadyChestTakesAPress) {
    struct Case {
        const char* name;
        std::vector<Log> logs;
        const char* tab;
        int chapter;
        const char* frame;  // none: the chest is hidden
        bool takes;
    } cases[] = {
        {"taken", {{1, kChapterOneStars, true, true}}, nullptr, 1, NewInstanceCell::kChestTaken, false},
        {"12 of 12", {{1, kChapterOneStars, true}}, nullptr, 1, NewInstanceCell::kChestReady, true},
        {"13 of 12", {{1, kChapterOneStars + 1, true}}, nullptr, 1, NewInstanceCell::kChestReady, true},
        {"11 of 12", {{1, kChapterOneStars - 1}}, nullptr, 1, NewInstanceCell::kChestShut, false},
        {"challenge", {{1, kChapterOneStars, true}}, "on_tiaozhan_click", kChallengeChapter, nullptr, false},
        {"activity", {{kActivityChapter, 3}}, "on_huodong_click", kActivityChapter, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstanceCell* row = firstRow(c.logs, c.tab, c.chapter);
        ASSERT_NE(row, nullptr);
        if (c.frame != nullptr) {
            EXPECT_TRUE(shown(row, "m_pBoxSprite"));
            EXPECT_EQ(imageOf(row, "m_pBoxSprite"), c.frame);
        } else {
            EXPECT_FALSE(shown(row, "m_pShowNode"));
        }
        EXPECT_EQ(enabled(row, "award_btn"), c.takes);
        const size_t before = server_.requests().size();
        // A chest that takes no press lets the tap through to the row.
        if (shown(row, "award_btn")) press(row, "on_reward_click");
        ASSERT_TRUE(settle());
        advance(GameLayer::kSwapSeconds);
        std::vector<Json::Value> awards;
        for (const Received& sent : sentSince(before))
            if (sent.frameType == gameserver::kAction && sent.json["action_type"].asInt() == kStarAward)
                awards.push_back(sent.json["params"]);
        if (c.takes) {
            ASSERT_EQ(awards.size(), 1u);
            EXPECT_EQ(awards[0], json(R"({"id": 1})"));
        } else {
            EXPECT_TRUE(awards.empty());
        }
        for (DropShowViewLayer* popup : onGame<DropShowViewLayer>()) popup->detach(true);
    }
}

// The bar fills by stars gained against the chest's stars, not clamped; the
// marker stands at that share of the bar's width; chapters asking no
// stars show an empty bar. The bar is made once, in the picture's place.
TEST_F(NewInstanceCellTest, TheStarBarAndItsMarkerFollowTheStarsWithoutClamping) {
    struct Case {
        const char* name;
        std::vector<Log> logs;
        const char* tab;
        int chapter;
        float percent;
        const char* stars;
        bool noStar;
        bool storyGroup;
    } cases[] = {
        {"none", {{1, 0}}, nullptr, 1, 0, "0/12", true, true},
        {"half", {{1, 6}}, nullptr, 1, 50, "6/12", false, true},
        {"all", {{1, kChapterOneStars, true}}, nullptr, 1, 100, "12/12", false, true},
        {"one and a half", {{1, 18, true}}, nullptr, 1, 150, "18/12", false, true},
        {"activity asks none", {{kActivityChapter, 3}}, "on_huodong_click", kActivityChapter, 0, "3/0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstanceCell* row = firstRow(c.logs, c.tab, c.chapter);
        ASSERT_NE(row, nullptr);
        lumen::ProgressBar* bar = row->star_bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->percent(), c.percent);
        EXPECT_EQ(bar->type(), lumen::ProgressBar::Type::Bar);
        EXPECT_EQ(bar->changeRate(), lumen::Point(1, 0));
        EXPECT_EQ(bar->midpoint(), lumen::Point(0, 0));
        lumen::Node* group = findMember(row, "m_pShowNode");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(bar->parent(), group);
        EXPECT_EQ(bar->position(), lumen::Point(75, 0));
        ASSERT_NE(bar->sprite(), nullptr);
        ASSERT_GT(bar->sprite()->contentSize().width, 0);
        EXPECT_EQ(bar->sprite()->parent(), nullptr);
        EXPECT_EQ(findMember(row, "m_pStarBarSprite"), nullptr);
        lumen::Node* marker = findMember(row, "m_pStarCountSprite");
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->position().x, c.percent * bar->sprite()->contentSize().width / 100);
        EXPECT_EQ(marker->parent()->z(), 1);
        EXPECT_EQ(textOf(row, "level_ttf"), c.stars);
        EXPECT_EQ(shown(row, "state_sprite"), c.noStar);
        EXPECT_EQ(shown(row, "m_pShowNode"), c.storyGroup);

        // A second fill only moves the bar it made.
        pressOnPage(c.tab != nullptr ? c.tab : "on_juqing_click");
        ASSERT_EQ(rowAt(0), row);
        EXPECT_EQ(row->star_bar(), bar);
        EXPECT_FLOAT_EQ(bar->percent(), c.percent);
    }
}

// Every fill of every row asks for its chapter's section logs, at the
// chapter-log reply and at each tab press. Each reply reaches every row;
// a row keeps the list that holds its own chapter.
TEST_F(NewInstanceCellTest, EveryFillAsksForTheSectionLogsAndARowKeepsTheListOfItsChapter) {
    ASSERT_NE(open({{1, kChapterOneStars, true}, {2, 1}}), nullptr);
    std::vector<Json::Value> asked = paramsOf(gameserver::kQuery, kSectionLogs);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], json(R"({"id": 1})"));
    EXPECT_EQ(asked[1], json(R"({"id": 2})"));
    pressOnPage("on_juqing_click");
    EXPECT_EQ(paramsOf(gameserver::kQuery, kSectionLogs).size(), 4u);

    // With no progress the logic opens each chapter's first section.
    struct Expected {
        size_t cell;
        int chapter;
        int section;
    } rows[] = {{0, 1, 101}, {1, 2, 201}};
    for (const Expected& e : rows) {
        NewInstanceCell* row = rowAt(e.cell);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(valuesOf<battle_copy_section_log_pObject>(row->get_section_object(),
                                                            &battle_copy_section_log_pObject::get_section_id),
                  (std::vector<int>{e.section}));
        EXPECT_NE(row->get_challeng_section_by_chapter_ID(e.chapter), nullptr);
    }
}

// The chest's reward popup disables every row's button until it closes:
// a press on a row opens nothing while it is open, and the map after.
TEST_F(NewInstanceCellTest, RowsStayDisabledFromTheStarAwardUntilTheRewardPopupCloses) {
    ASSERT_NE(open({{1, kChapterOneStars, true}, {2, 1}}), nullptr);
    script(gameserver::kAction, kStarAward, json(R"({"ret": 0, "drops": [1]})"));
    NewInstanceCell* chest = rowAt(0);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(press(chest, "on_reward_click"));
    ASSERT_TRUE(settle());
    std::vector<DropShowViewLayer*> popups = onGame<DropShowViewLayer>();
    ASSERT_EQ(popups.size(), 1u);
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(enabled(rowAt(i), "m_pSelectBtn")) << "row " << i;
    // A touch on a row finds its button disabled (the handler itself opens
    // the map for whoever calls it, as the newbie guide does).
    EXPECT_FALSE(press(rowAt(1), "on_select_click"));
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage(), page_);

    finishTimelines(popups[0]);
    ASSERT_TRUE(press(popups[0], "on_done_click"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(onGame<DropShowViewLayer>().empty());
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(enabled(rowAt(i), "m_pSelectBtn")) << "row " << i;
    EXPECT_TRUE(press(rowAt(1), "on_select_click"));
    advance(GameLayer::kSwapSeconds);
    auto* map = dynamic_cast<NewInstanceSectionLayer*>(currentPage());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_chapter_id(), 2);
}

// An activity or challenge row opens the node popup of its chapter's first
// section on the in-game root (tag 10000, z 4), its ten-times buttons
// hidden, daily counts only for the activity chapter, and the difficulty
// the row's section logs record for the chapter as its complete level.
TEST_F(NewInstanceCellTest, AnActivityOrChallengeRowOpensTheNodePopupOfItsFirstSection) {
    struct Case {
        const char* name;
        Log log;
        const char* tab;
        int chapter;
        int section;
        int passed;
        bool counts;
    } cases[] = {
        {"activity", {kActivityChapter}, "on_huodong_click", kActivityChapter, 1101, 3, true},
        {"challenge", {1, kChapterOneStars, true}, "on_tiaozhan_click", kChallengeChapter, 2101, 2, false},
    };
    setRoleLevel(kActivityLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(gameserver::kQuery, kSectionLogs, sectionsReply(c.chapter, c.section, c.passed));
        NewInstanceCell* row = firstRow({c.log}, c.tab, c.chapter);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(press(row, "on_select_click"));
        std::vector<InstanceNodeLayer*> popups = onGame<InstanceNodeLayer>();
        ASSERT_EQ(popups.size(), 1u);
        InstanceNodeLayer* popup = popups[0];
        EXPECT_EQ(popup->tag(), kGuideTargetTag);
        EXPECT_EQ(popup->z(), NewInstanceCell::kNodePopupZ);
        EXPECT_EQ(popup->get_chapter_id(), c.chapter);
        EXPECT_EQ(popup->get_section_id(), c.section);
        EXPECT_EQ(popup->getCompleteLevel(), c.passed);
        EXPECT_FALSE(popup->tenBtnVisible());
        EXPECT_EQ(popup->activityCountVisible(), c.counts);
        popup->detach(true);
    }
}
