// The task page over loopback against scripted task lists: the order of
// the rows (the login chains left out, unfinished chains below the reached
// ones), what a row shows, its award button previewing or claiming, the
// reward popup of a claim and the list asked for again when it closes, and
// the way back to the home page.
#include <string>
#include <vector>

#include "GameData/task_awardObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/TaskCell.h"
#include "GameScene/CenterLayer/TaskLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

const int kTaskList = kinds::query("query_task_list");
const int kCompletedCount = kinds::query("query_task_completed_count");
const int kTaskAward = kinds::action("get_task_award");

// One chain of the task-list answer: type, current task, progress.
std::string chain(int type, int next, int count) {
    return R"({"game_task_log": {"0": )" + std::to_string(type) + R"(, "2": )" + std::to_string(type) + R"(, "3": )" +
           std::to_string(count) + R"(, "5": )" + std::to_string(next) + "}}";
}

std::string taskList(const std::vector<std::string>& chains) {
    std::string list;
    for (const std::string& c : chains) list += (list.empty() ? "" : ", ") + c;
    return R"({"ret": 0, "list": [)" + list + "]}";
}

// The ids of task_award rows.
std::vector<int> awardIds(lumen::Array* rows) {
    return ScriptedServerTest::valuesOf<task_awardObject>(rows, &task_awardObject::gettask_award_id);
}

std::vector<DropShowViewLayer*> rewardPopupsOnGame() {
    std::vector<DropShowViewLayer*> found;
    for (lumen::Node* child : GameLayer::shareScene()->children())
        if (auto* popup = dynamic_cast<DropShowViewLayer*>(child)) found.push_back(popup);
    return found;
}

}  // namespace

class TaskLayerTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        showGamePastTheGuide();
    }

    // The page swapped in as the reward button does, its list answered.
    TaskLayer* openTasks(const std::string& answer) {
        script(kQuery, kTaskList, json(answer));
        auto* page = TaskLayer::createCCBNodeAndAnmitionmanage(TaskLayer::kFile, TaskLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, 1);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        finishTimelines(page);
        return page;
    }
    // The row of cell i, scrolled to the bottom of the view.
    TaskCell* row(TaskLayer* page, size_t index) {
        lumen::TableView* table = page->tableView();
        scrollTo(table, table->clampOffset(lumen::Point(0, -static_cast<float>(index) * TaskLayer::kCellHeight)));
        return dynamic_cast<TaskCell*>(cellRow(table, index));
    }
    // The task type of every row, cell 0 (the lowest) first.
    std::vector<int> rowTypes(TaskLayer* page) {
        std::vector<int> types;
        for (size_t i = 0; i < page->numberOfCells(page->tableView()); ++i) {
            TaskCell* shown = row(page, i);
            types.push_back(shown != nullptr && shown->get_role_object() ? shown->get_role_object()->get_task_type()
                                                                         : -1);
        }
        return types;
    }
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static std::string buttonFrame(TaskCell* cell, lumen::Button::State state) {
        auto* button = dynamic_cast<lumen::Button*>(findMember(cell, "m_pButton"));
        lumen::NinePatch* patch = button != nullptr ? button->background(state) : nullptr;
        return patch != nullptr ? patch->imageName() : "<none>";
    }
};

// Three unfinished chains and two reached ones, mixed with both login
// chains: the login chains never show, the unfinished ones fill the bottom
// rows and the reached ones the top two, each group in the answer's order.
TEST_F(TaskLayerTest, UnfinishedChainsStandBelowTheReachedOnesAndLoginChainsAreLeftOut) {
    TaskLayer* page = openTasks(taskList({
        chain(1, 102, 5),      // reached (5 of 5)
        chain(101, 10101, 9),  // a login chain, reached
        chain(2, 201, 4),      // 4 of 5
        chain(3, 302, 7),      // reached (7 of 5)
        chain(4, 401, 3),      // the other login chain
        chain(5, 502, 0),      // 0 of 5
        chain(6, 601, 0),      // 0 of 1
    }));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowTypes(page), (std::vector<int>{2, 5, 6, 1, 3}));
    EXPECT_EQ(valuesOf<task_log_pObject>(page->get_table_list(), &task_log_pObject::get_task_type),
              (std::vector<int>{2, 5, 6, 1, 3}));

    // A new answer (a claim moved chain 1 on) is sorted again.
    script(kQuery, kTaskList, json(taskList({chain(1, 103, 5), chain(3, 302, 7)})));
    TaskLogic::share()->query_task_list();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowTypes(page), (std::vector<int>{1, 2, 5, 6, 3}));
}

// A row shows its chain's current task; at count 5 of 5 the button is the
// reached one and claims the chain's task type, at 4 of 5 it is the
// unfinished one and previews the task's awards at z 999, sending nothing.
TEST_F(TaskLayerTest, TheAwardButtonClaimsAReachedTaskAndPreviewsAnUnfinishedOne) {
    struct Case {
        const char* name;
        int count;
        const char* frame;
        const char* progress;
        bool claims;
    } cases[] = {
        {"count 5 of 5: reached", 5, TaskCell::kReachedFrame, "5/5", true},
        {"count 4 of 5: not yet", 4, TaskCell::kUnreachedFrame, "4/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chain 1 stands at task 102 ("task_icon_1", 5 wanted; two award rows).
        TaskLayer* page = openTasks(taskList({chain(1, 102, c.count)}));
        ASSERT_NE(page, nullptr);
        const std::vector<int> types = rowTypes(page);
        size_t at = 0;
        while (at < types.size() && types[at] != 1) ++at;
        ASSERT_LT(at, types.size());
        TaskCell* cell = row(page, at);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->is_reached(), c.claims);
        EXPECT_EQ(textOf(cell, "m_pName"), "副本征途·二");
        EXPECT_EQ(textOf(cell, "m_pTarget"), "累计通关副本5次");
        EXPECT_EQ(textOf(cell, "m_pProcess"), c.progress);
        auto* icon = dynamic_cast<lumen::Sprite*>(findMember(cell, "m_pSprite"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->imageName(), "task_icon_1.png");
        EXPECT_EQ(buttonFrame(cell, lumen::Button::State::Normal), c.frame);
        EXPECT_EQ(buttonFrame(cell, lumen::Button::State::Highlighted), c.frame);

        const size_t before = server_.requests().size();
        ASSERT_TRUE(press(cell, "on_checkBtn_click"));
        // What the press itself opened, before any answer.
        std::vector<DropShowViewLayer*> popups = rewardPopupsOnGame();
        if (c.claims) {
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->z(), TaskCell::kAwardZ);
            EXPECT_EQ(awardIds(popups[0]->get_task_award_list()), (std::vector<int>{2, 3}));
        }
        ASSERT_TRUE(settle());
        const std::vector<Received> sent = sentSince(before);
        if (c.claims) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].frameType, kAction);
            EXPECT_EQ(sent[0].json["action_type"].asInt(), kTaskAward);
            EXPECT_EQ(sent[0].json["params"], json(R"({"id": 1})"));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        for (DropShowViewLayer* popup : rewardPopupsOnGame()) popup->detach(true);
    }
}

// A claim's answer names the task just awarded: its award rows pop up at
// z 999; closing the popup asks for the list and then the completed count.
TEST_F(TaskLayerTest, AClaimShowsTheAwardsAndClosingThePopupAsksForTheListAgain) {
    TaskLayer* page = openTasks(taskList({chain(1, 102, 5)}));
    ASSERT_NE(page, nullptr);
    script(kAction, kTaskAward, json(R"({"ret": 0, "game_task_log": {"0": 1, "2": 1, "3": 5, "4": 102, "5": 103}})"));
    TaskLogic::share()->action_task_award(1);
    ASSERT_TRUE(settle());
    std::vector<DropShowViewLayer*> popups = rewardPopupsOnGame();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->z(), TaskCell::kAwardZ);
    EXPECT_EQ(awardIds(popups[0]->get_task_award_list()), (std::vector<int>{2, 3}));

    // The server has moved chain 1 on to task 103.
    script(kQuery, kTaskList, json(taskList({chain(1, 103, 5)})));
    const size_t before = server_.requests().size();
    finishTimelines(popups[0]);
    ASSERT_TRUE(press(popups[0], "on_done_click"));
    const std::vector<Received> sent = sentSince(before);
    EXPECT_EQ(kindsOf(sent), (std::vector<int>{kTaskList, kCompletedCount}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(rewardPopupsOnGame().empty());
    EXPECT_EQ(valuesOf<task_log_pObject>(page->get_table_list(), &task_log_pObject::get_next_task_id).front(), 103);
}

// Back goes to the home page; the page gives the sheet back and no longer
// follows the task notifications once it has left.
TEST_F(TaskLayerTest, BackGoesHomeAndTheLeftPageFollowsNothing) {
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned held = frames.loadCount(TaskLayer::kSheet);
    lumen::RefPtr<TaskLayer> page = openTasks(taskList({chain(2, 201, 1)}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frames.loadCount(TaskLayer::kSheet), held + 1);
    ASSERT_TRUE(press(page.get(), "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_TRUE(settle());
    EXPECT_EQ(currentPage()->kindName(), "HomePageLayer");
    EXPECT_FALSE(page->onStage());
    EXPECT_EQ(frames.loadCount(TaskLayer::kSheet), held);

    lumen::Array* shown = page->get_table_list();
    const size_t before = server_.requests().size();
    lumen::Engine::current()->notifications().post(DropShowViewLayer_Done_Click);
    lumen::Engine::current()->notifications().post(QUERY_TASK_DONE);
    EXPECT_TRUE(sentSince(before).empty());
    EXPECT_EQ(page->get_table_list(), shown);
}
