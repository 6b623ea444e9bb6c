// The instance page over loopback with scripted chapter logs, swapped in as
// the bottom bar swaps it in: the chapter 1 row of a new role, the three
// tabs and the reply that turns them back to the story chapters, the lock
// of an activity chapter above the role's level, what a story row opens,
// and the way back to the home page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "support/ChapterListTest.h"

using NewInstanceLayerTest = ChapterListTest;

// The page asks for the chapter logs as it enters and has no rows until
// they come; a role with no progress sees chapter 1 alone, drawn in the row
// the guide finds under tag 10100.
TEST_F(NewInstanceLayerTest, UntilTheLogsComeThereAreNoRowsAndANewRoleSeesChapterOneAlone) {
    script(gameserver::kQuery, kChapterLogs, logsReply({}));
    page_ = NewInstanceLayer::createCCBNodeAndAnmitionmanage(NewInstanceLayer::kFile, NewInstanceLayer::kFile);
    ASSERT_NE(page_, nullptr);
    const size_t before = server_.requests().size();
    GameLayer::shareScene()->replayerLayer(page_, NewInstanceLayer::kHomeZ);
    EXPECT_EQ(page_->tableView()->cellCount(), 0u);
    EXPECT_FALSE(page_->tableView()->visible());
    ASSERT_TRUE(settle());
    EXPECT_EQ(kindsOf(sentSince(before)).front(), kChapterLogs);
    finishTimelines(page_);
    EXPECT_TRUE(page_->tableView()->visible());
    EXPECT_EQ(rowChapters(), (std::vector<int>{1}));
    NewInstanceCell* row = rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tag(), kListRowTag);
    EXPECT_EQ(textOf(row, "name_ttf"), "青丘山");
    EXPECT_EQ(textOf(row, "level_ttf"), "0/12");
}

// The tabs show what the cache holds when they are pressed; a chapter log
// of a chapter the table lacks shows on no tab. Whatever tab is shown, the
// next chapter-log reply brings back the story chapters.
TEST_F(NewInstanceLayerTest, TheTabsShowTheCacheAndEveryChapterLogReplyReturnsToTheStory) {
    // The log of chapter 99 reports its missing row as it is read.
    log_.expectCheck("battle_copy_chapter_log_pObject.cpp", "initWithJson");
    ASSERT_NE(open({{1, kChapterOneStars, true}, {99, 3, true}, {2, 4, false}}), nullptr);
    EXPECT_EQ(rowChapters(), (std::vector<int>{1, 2}));
    struct Tab {
        const char* handler;
        std::vector<int> chapters;
    } tabs[] = {
        {"on_tiaozhan_click", {kChallengeChapter}},
        {"on_huodong_click", {kActivityChapter}},
        {"on_juqing_click", {1, 2}},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.handler);
        pressOnPage(tab.handler);
        EXPECT_EQ(rowChapters(), tab.chapters);
    }

    pressOnPage("on_huodong_click");
    script(gameserver::kQuery, kChapterLogs, logsReply({{1, kChapterOneStars, true}, {2, 9, true}}));
    BattleCopyLogic::share()->query_battle_copy_chater_log_list();
    ASSERT_TRUE(settle());
    // Both story chapters passed: chapter 3 opens.
    EXPECT_EQ(rowChapters(), (std::vector<int>{1, 2, 3}));
}

// At level 14 the activity chapter (level 15) is locked: its lock shows the
// level, and a tap opens nothing. The same row, filled with a story chapter,
// opens it; at level 15 the activity row opens its node popup.
TEST_F(NewInstanceLayerTest, ALockedActivityRowIgnoresTapsAndItsRowOpensOtherChaptersAgain) {
    setRoleLevel(kActivityLevel - 1);
    ASSERT_NE(open({}), nullptr);
    pressOnPage("on_huodong_click");
    NewInstanceCell* row = rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->is_locked());
    EXPECT_TRUE(shown(row, "m_pLockLayer"));
    auto* lock = dynamic_cast<lumen::ColorLayer*>(findMember(row, "m_pLockLayer"));
    ASSERT_NE(lock, nullptr);
    auto* level = dynamic_cast<lumen::Label*>(lock->childByTag(NewInstanceCell::kLockLevelTag));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "15");
    EXPECT_TRUE(press(row, "on_select_click"));
    row->on_select_click(nullptr, 0);
    EXPECT_TRUE(onGame<InstanceNodeLayer>().empty());

    pressOnPage("on_juqing_click");
    ASSERT_EQ(rowAt(0), row);
    EXPECT_FALSE(row->is_locked());
    EXPECT_FALSE(shown(row, "m_pLockLayer"));
    EXPECT_TRUE(press(row, "on_select_click"));
    advance(GameLayer::kSwapSeconds);
    auto* map = dynamic_cast<NewInstanceSectionLayer*>(currentPage());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_chapter_id(), 1);

    setRoleLevel(kActivityLevel);
    ASSERT_NE(open({}), nullptr);
    pressOnPage("on_huodong_click");
    row = rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->is_locked());
    EXPECT_FALSE(shown(row, "m_pLockLayer"));
    EXPECT_TRUE(press(row, "on_select_click"));
    ASSERT_EQ(onGame<InstanceNodeLayer>().size(), 1u);
    EXPECT_EQ(onGame<InstanceNodeLayer>()[0]->get_chapter_id(), kActivityChapter);
}

// Each story row swaps in the map of its chapter at z 4, with the chapter's
// map layout; the guide presses row 0 with no sender.
TEST_F(NewInstanceLayerTest, EveryStoryRowOpensTheMapOfItsChapter) {
    const std::vector<Log> logs = {{1, kChapterOneStars, true}, {2, 9, true}, {3, 1, false}};
    const char* scenes[] = {"BattleSceneChapter1", "BattleSceneChapter2", "BattleSceneChapter3"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(scenes[i]);
        ASSERT_NE(open(logs), nullptr);
        ASSERT_EQ(rowChapters(), (std::vector<int>{1, 2, 3}));
        NewInstanceCell* row = rowAt(i);
        ASSERT_NE(row, nullptr);
        if (i == 0) {
            row->on_select_click(nullptr, 0);
        } else {
            EXPECT_TRUE(press(row, "on_select_click"));
        }
        advance(GameLayer::kSwapSeconds);
        auto* map = dynamic_cast<NewInstanceSectionLayer*>(currentPage());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->z(), NewInstanceCell::kMapZ);
        EXPECT_EQ(map->get_chapter_id(), static_cast<int>(i) + 1);
        EXPECT_EQ(map->scene_filename(), scenes[i]);
        ASSERT_TRUE(settle());
    }
}

// Back swaps the home page in at z 1; the page lets the chest sheet go and
// follows no chapter-log reply once it has left.
TEST_F(NewInstanceLayerTest, BackGoesHomeAndTheLeftPageFollowsNothing) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned held = frames.loadCount(NewInstanceLayer::kSheet);
    lumen::RefPtr<NewInstanceLayer> page = open({});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frames.loadCount(NewInstanceLayer::kSheet), held + 1);
    ASSERT_TRUE(press(page.get(), "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_TRUE(settle());
    EXPECT_EQ(currentPage()->kindName(), "HomePageLayer");
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
    EXPECT_FALSE(page->onStage());
    EXPECT_EQ(frames.loadCount(NewInstanceLayer::kSheet), held);

    lumen::Array* shown = page->get_table_list();
    lumen::Engine::current()->notifications().post(QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION);
    EXPECT_EQ(page->get_table_list(), shown);
}
