// The login-award page over loopback, with the task list and the claim
// answered by scripted replies: the rows of both chains (the cumulative
// chain counting on past its wrap), the claim button against the day
// count, the claim's reward popup and the new task list, the tabs, the
// award icons and their names, hostile day texts, the rows keeping their
// records, the sheets held while on the stage, and the home page's entry.
#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameData/stringObject.h"
#include "GameData/task_awardObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/LoginAwardNode.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "GameScene/CenterLayer/TaskContinueLoginCell.h"
#include "GameScene/CenterLayer/TaskContinueLoginLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/TaskLogic.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedServerTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

const int kTaskListKind = kinds::query("query_task_list");
const int kAwardKind = kinds::action("get_task_award");

constexpr int kContinuous = TaskContinueLoginLayer::kContinuousChain;
constexpr int kCumulative = TaskContinueLoginLayer::kCumulativeChain;

// One chain of the task-list answer: its type, day count and current task.
std::string chain(int type, int count, int next) {
    return R"({"game_task_log": {"0": )" + std::to_string(type) + R"(, "2": )" + std::to_string(type) + R"(, "3": )" +
           std::to_string(count) + R"(, "5": )" + std::to_string(next) + "}}";
}

// The claim's answer: the chain's task awarded and its next.
std::string awarded(int type, int task, int next) {
    return R"({"ret": 0, "game_task_log": {"0": )" + std::to_string(type) + R"(, "2": )" + std::to_string(type) +
           R"(, "4": )" + std::to_string(task) + R"(, "5": )" + std::to_string(next) + "}}";
}

// A row of the list as it is drawn, top row first.
struct Row {
    std::string day;
    int offset;
    int task;
};

// The fixtures' lookup of a layout member, for the helpers below.
struct Members : EngineTest {
    using EngineTest::findMember;
};

std::string textOf(lumen::Node* root, const std::string& member) {
    auto* label = dynamic_cast<lumen::Label*>(Members::findMember(root, member));
    return label != nullptr ? label->getString() : "<no label " + member + ">";
}

// The award icons in a holder.
std::vector<lumen::Node*> iconsIn(lumen::Node* holder) {
    std::vector<lumen::Node*> icons;
    for (lumen::Node* child : holder->children()) {
        if (child->tag() == TaskContinueLoginLayer::kAwardIconTag) icons.push_back(child);
    }
    return icons;
}

// The name shown under each holder that shows an award, in holder order;
// each holder holds one icon at most.
std::vector<std::string> shownAwards(lumen::Node* root) {
    std::vector<std::string> shown;
    for (int k = 1; k <= TaskContinueLoginLayer::kAwardSlots; ++k) {
        lumen::Node* holder = Members::findMember(root, "_node_" + std::to_string(k));
        lumen::Node* label = Members::findMember(root, "_item_labal_" + std::to_string(k));
        if (holder == nullptr || label == nullptr) return {"<no holder or label " + std::to_string(k) + ">"};
        EXPECT_EQ(holder->visible(), label->visible()) << k;
        // A hidden holder may keep the icon it last showed, never more.
        if (holder->visible())
            EXPECT_EQ(iconsIn(holder).size(), 1u) << k;
        else
            EXPECT_LE(iconsIn(holder).size(), 1u) << k;
        if (holder->visible()) shown.push_back(textOf(root, "_item_labal_" + std::to_string(k)));
    }
    return shown;
}

void setText(int id, const std::string& text) {
    auto* row = StringConfig::shareConfig()->get_string_dict_object()->get<stringObject>(lumen::Dictionary::key(id));
    ASSERT_NE(row, nullptr) << id;
    row->setstring_desc(text);
}

}  // namespace

class TaskContinueLoginLayerTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        showGamePastTheGuide();
    }

    // The task list is answered with these chains from now on.
    void answerChains(const std::vector<std::string>& chains) {
        std::string list;
        for (const std::string& one : chains) list += (list.empty() ? "" : ", ") + one;
        script(kQuery, kTaskListKind, json(R"({"ret": 0, "list": [)" + list + "]}"));
    }

    // The page swapped in on a chain, its task list answered and its
    // opening timeline played.
    TaskContinueLoginLayer* openPage(int type) {
        auto* page = TaskContinueLoginLayer::createCCBNodeAndAnmitionmanage(TaskContinueLoginLayer::kFile,
                                                                            TaskContinueLoginLayer::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        page->set_task_type(type);
        GameLayer::shareScene()->replayerLayer(page, TaskContinueLoginLayer::kPageZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        finishTimelines(page);
        EXPECT_EQ(currentPage(), page);
        return page;
    }

    // Every row as the table draws it, scrolled from the top to the bottom.
    std::vector<Row> rowsTopDown(TaskContinueLoginLayer* page) {
        lumen::TableView* table = page->tableView();
        const size_t count = table->cellCount();
        std::vector<Row> rows(count, Row{"<not drawn>", 0, 0});
        const float top = table->offset().y;
        const float bottom = top == table->minOffset().y ? table->maxOffset().y : table->minOffset().y;
        const float step = (bottom > top ? 1 : -1) * TaskContinueLoginLayer::kCellHeight / 2;
        for (float y = top;; y += step) {
            const bool last = (step > 0) ? y >= bottom : y <= bottom;
            scrollTo(table, lumen::Point(0, last ? bottom : y));
            for (size_t index = 0; index < count; ++index) {
                auto* cell = dynamic_cast<TaskContinueLoginCell*>(cellRow(table, index));
                if (cell == nullptr || cell->get_cell_info() == nullptr) continue;
                TaskContinueLoginCellInfo* info = cell->get_cell_info();
                rows[count - 1 - index] = {textOf(cell, "_label_day"), info->get_offset(),
                                           info->get_task() != nullptr ? info->get_task()->gettask_id() : 0};
            }
            if (last) break;
        }
        scrollTo(table, lumen::Point(0, top));
        return rows;
    }

    static lumen::Button* claimButton(TaskContinueLoginLayer* page) {
        return dynamic_cast<lumen::Button*>(findMember(page, "_btn_get_award"));
    }
    static DropShowViewLayer* rewardPopup() { return findFirst<DropShowViewLayer>(GameLayer::shareScene()); }
};

// From requirement 28 the cumulative chain lists 29 and 30, then its head
// (1) as day 31, and so on to the task before the current one (27, day 57).
TEST_F(TaskContinueLoginLayerTest, TheCumulativeChainCountsOnPastItsWrap) {
    answerChains({chain(kContinuous, 3, 403), chain(kCumulative, 12, 10128)});
    TaskContinueLoginLayer* page = openPage(kCumulative);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "_label_desc"), "累计登录28天即可领取");
    const std::vector<Row> rows = rowsTopDown(page);
    ASSERT_EQ(rows.size(), 29u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const int req = 29 + static_cast<int>(i);  // counting on past 30
        EXPECT_EQ(rows[i].offset, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].task, req <= 30 ? 10100 + req : 10100 + req - 30);
        EXPECT_EQ(rows[i].day, "第" + std::to_string(req) + "天");
    }
}

// The continuous chain of seven tasks: tomorrow, then day 3, day 4, ...,
// its tasks repeating from the head after the last.
TEST_F(TaskContinueLoginLayerTest, TheContinuousChainNamesTomorrowThenTheDaysAndRepeats) {
    answerChains({chain(kContinuous, 1, 401), chain(kCumulative, 1, 10101)});
    TaskContinueLoginLayer* page = openPage(kContinuous);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "_label_desc"), StringConfig::shareConfig()->getString(200078));
    const std::vector<Row> rows = rowsTopDown(page);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[0].day, "明天");
    EXPECT_EQ(rows[1].day, "第3天");
    EXPECT_EQ(rows[2].day, "第4天");
    EXPECT_EQ(rows[28].day, "第30天");
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].offset, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].task, 401 + static_cast<int>((i + 1) % 7));
    }
}

TEST_F(TaskContinueLoginLayerTest, TheClaimOpensOnceTheDayCountReachesTheRequirement) {
    struct Case {
        const char* name;
        int type, count, next;
        bool enabled;
    };
    const Case kCases[] = {
        {"continuous, 6 of 7 days", kContinuous, 6, 407, false},
        {"continuous, 7 of 7 days", kContinuous, 7, 407, true},
        {"continuous, past the requirement", kContinuous, 9, 407, true},
        {"cumulative, 27 of 28 days", kCumulative, 27, 10128, false},
        {"cumulative, 28 of 28 days", kCumulative, 28, 10128, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        answerChains({chain(c.type, c.count, c.next)});
        TaskContinueLoginLayer* page = openPage(c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->get_day_count(), c.count);
        ASSERT_NE(claimButton(page), nullptr);
        EXPECT_EQ(claimButton(page)->enabled(), c.enabled);
        // A disabled button takes no touch and sends nothing (the claim
        // itself is the next test's).
        if (c.enabled) continue;
        const size_t claims = paramsOf(kAction, kAwardKind).size();
        EXPECT_FALSE(press(page, "on_get_award"));
        EXPECT_TRUE(settle());
        EXPECT_EQ(paramsOf(kAction, kAwardKind).size(), claims);
    }
}

// A claim asks for the page's chain; its awards open in the reward popup
// titled with the day count, and the task list is asked for again, which
// moves the page on. A refused claim shows the alert and changes nothing.
TEST_F(TaskContinueLoginLayerTest, AClaimShowsTheAwardsTitledWithTheDayCountAndMovesTheChainOn) {
    struct Case {
        const char* name;
        int type, count, current, after;
        const char* title;  // null: refused, no popup
        std::vector<int> awards;
        std::vector<std::string> shownAfter;  // the page's awards once the list came again
    };
    const std::vector<Case> kCases = {
        {"continuous day 7", kContinuous, 7, 407, 401, "连续登录第7天奖励", {32, 33, 34}, {"金币:1000"}},
        {"cumulative day 30", kCumulative, 30, 10128, 10129, "连续登录第30天奖励", {104, 105, 106}, {"金币:29000"}},
        {"refused", kContinuous, 7, 407, 401, nullptr, {}, {"金币:7000", "赤霄", "友情点:100"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        answerChains({chain(c.type, c.count, c.current)});
        TaskContinueLoginLayer* page = openPage(c.type);
        ASSERT_NE(page, nullptr);
        const size_t lists = paramsOf(kQuery, kTaskListKind).size();
        const size_t alerts = alertTexts().size();
        answerChains({chain(c.type, 0, c.after)});
        script(kAction, kAwardKind, c.title == nullptr ? json(kFailed) : json(awarded(c.type, c.current, c.after)));
        ASSERT_TRUE(press(page, "on_get_award"));
        ASSERT_TRUE(settle());
        const std::vector<Json::Value> claims = paramsOf(kAction, kAwardKind);
        ASSERT_FALSE(claims.empty());
        EXPECT_EQ(claims.back(), json(R"({"id": )" + std::to_string(c.type) + "}"));
        DropShowViewLayer* popup = rewardPopup();
        if (c.title == nullptr) {
            EXPECT_EQ(popup, nullptr);
            ASSERT_EQ(alertTexts().size(), alerts + 1);
            EXPECT_EQ(alertTexts().back(), errorText());
            EXPECT_EQ(paramsOf(kQuery, kTaskListKind).size(), lists);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->z(), TaskContinueLoginLayer::kRewardZ);
            EXPECT_EQ(popup->get_name_des(), c.title);
            EXPECT_EQ(valuesOf(popup->get_task_award_list(), &task_awardObject::gettask_award_id), c.awards);
            EXPECT_EQ(paramsOf(kQuery, kTaskListKind).size(), lists + 1);
            popup->detach();
        }
        EXPECT_EQ(shownAwards(page), c.shownAfter);
    }
}

// Each tab redraws the page on its chain: every holder keeps at most its
// one icon, and a chain with fewer awards hides the holders it leaves.
TEST_F(TaskContinueLoginLayerTest, SwitchingTabsLeavesOneIconPerHolder) {
    answerChains({chain(kContinuous, 2, 402), chain(kCumulative, 6, 10106)});
    TaskContinueLoginLayer* page = openPage(kContinuous);
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> continuous = {"金币:2000", "灵魄书"};
    const std::vector<std::string> cumulative = {"金币:6000", "天赋石", "钻石:60"};
    EXPECT_EQ(shownAwards(page), continuous);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(press(page, "on_login_click"));
        EXPECT_EQ(page->get_task_type(), kCumulative);
        EXPECT_EQ(textOf(page, "_label_desc"), "累计登录6天即可领取");
        EXPECT_EQ(shownAwards(page), cumulative);
        ASSERT_TRUE(press(page, "on_continue_click"));
        EXPECT_EQ(page->get_task_type(), kContinuous);
        EXPECT_EQ(shownAwards(page), continuous);
    }
    // The rows too: the top row (task 403) shows its two awards once each.
    EXPECT_EQ(shownAwards(cellRow(page->tableView(), 28)), (std::vector<std::string>{"金币:3000", "钻石:30"}));
    // Only the two chains: any other type leaves the page on its chain.
    page->set_task_type(1);
    EXPECT_EQ(page->get_task_type(), kContinuous);
}

// Counters are named with their amount, stone alone; items and cards by
// their names; an award of no kind, or of an item or card no row names,
// shows nothing. The icon's scale follows its holder's width, and a holder
// of no width leaves it unscaled.
TEST_F(TaskContinueLoginLayerTest, AnAwardIconShowsItsKindNameAndAmount) {
    struct Case {
        const char* name;
        int kind, object, count;
        float holderWidth;
        const char* label;  // null: nothing shown
        const char* icon;   // the icon's class
        float scale;
    };
    const Case kCases[] = {
        {"item", 1, 37, 3, 60, "灵魄书", "RewardItem", 0.6f},
        {"card", 2, 10024, 1, 40, "青鸾", "RewardCard", 0.9f},
        {"prestige", 3, 0, 20, 60, "声望:20", "RewardOther", 0.6f},
        {"friend points", 4, 0, 5, 60, "友情点:5", "RewardOther", 0.6f},
        {"diamonds", 5, 0, 30, 120, "钻石:30", "RewardOther", 0.3f},
        {"gold", 6, 0, 1000, 60, "金币:1000", "RewardOther", 0.6f},
        {"stone", 7, 0, 50, 60, "灵石", "RewardOther", 0.6f},
        {"a holder of no width", 6, 0, 1000, 0, "金币:1000", "RewardOther", 1.0f},
        {"kind 0", 0, 0, 5, 60, nullptr, nullptr, 0},
        {"kind 8", 8, 0, 5, 60, nullptr, nullptr, 0},
        {"an item of no row", 1, 99999, 1, 60, nullptr, nullptr, 0},
        {"a card of no row", 2, 1, 1, 60, nullptr, nullptr, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lumen::Node* holder = putOnStage(lumen::Node::create(), GameLayer::shareScene());
        holder->setContentSize(lumen::Size(c.holderWidth, 60));
        holder->setVisible(false);
        lumen::Label* label = lumen::Label::create("-", std::string(), 10);
        label->setVisible(false);
        Json::Value row;
        row["id"] = 1;
        row["task_id"] = 401;
        row["award_type"] = c.kind;
        row["object_type"] = c.object;
        row["object_count"] = c.count;
        TaskContinueLoginLayer::upload_icon(holder, label, task_awardObject::createWithJsonValue(row));
        const std::vector<lumen::Node*> icons = iconsIn(holder);
        if (c.label == nullptr) {
            EXPECT_TRUE(icons.empty());
            EXPECT_FALSE(holder->visible());
            EXPECT_FALSE(label->visible());
            EXPECT_EQ(label->getString(), "-");
            holder->detach();
            continue;
        }
        ASSERT_EQ(icons.size(), 1u);
        lumen::Node* icon = icons[0];
        EXPECT_TRUE(holder->visible());
        EXPECT_TRUE(label->visible());
        EXPECT_EQ(label->getString(), c.label);
        EXPECT_EQ(icon->kindName(), c.icon);
        EXPECT_FLOAT_EQ(icon->scaleX(), c.scale);
        EXPECT_EQ(icon->position(), lumen::Point(c.holderWidth / 2, 30));
        if (auto* other = dynamic_cast<RewardOther*>(icon)) {
            EXPECT_EQ(other->getRewardType(), kRewardTypeTask);
            EXPECT_EQ(other->get_type(), c.kind);
            EXPECT_EQ(other->get_count(), c.count);
        } else {
            // Item and card icons let drags through to the list, with no count.
            auto* button = dynamic_cast<lumen::Button*>(findMember(icon, "m_pBtn"));
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->zoomOnTouchDown());
            EXPECT_FALSE(findMember(icon, "m_pCount")->visible());
            auto* item = dynamic_cast<RewardItem*>(icon);
            auto* card = dynamic_cast<RewardCard*>(icon);
            EXPECT_EQ(item != nullptr ? item->get_item_id() : card->get_card_id(), c.object);
        }
        // The next award replaces the icon; one of no kind takes it away.
        Json::Value other = row;
        other["award_type"] = 6;
        TaskContinueLoginLayer::upload_icon(holder, label, task_awardObject::createWithJsonValue(other));
        ASSERT_EQ(iconsIn(holder).size(), 1u);
        EXPECT_NE(iconsIn(holder)[0], icon);
        other["award_type"] = 9;
        TaskContinueLoginLayer::upload_icon(holder, label, task_awardObject::createWithJsonValue(other));
        EXPECT_TRUE(iconsIn(holder).empty());
        holder->detach();
    }
}

// The page and its rows show the first four awards of a task in file
// order, leaving out those of no kind in their holders' places.
TEST_F(TaskContinueLoginLayerTest, ATaskShowsItsFirstFourAwards) {
    writeWritable("Json/task_award.json", R"([
        {"id": 1, "task_id": 402, "award_type": 7, "object_type": 0, "object_count": 50},
        {"id": 2, "task_id": 402, "award_type": 9, "object_type": 0, "object_count": 1},
        {"id": 3, "task_id": 402, "award_type": 3, "object_type": 0, "object_count": 20},
        {"id": 4, "task_id": 403, "award_type": 6, "object_type": 0, "object_count": 100},
        {"id": 5, "task_id": 403, "award_type": 5, "object_type": 0, "object_count": 30},
        {"id": 6, "task_id": 403, "award_type": 4, "object_type": 0, "object_count": 5},
        {"id": 7, "task_id": 403, "award_type": 2, "object_type": 10024, "object_count": 1},
        {"id": 8, "task_id": 403, "award_type": 1, "object_type": 37, "object_count": 1}])");
    engine().files().purgeCache();
    TaskLogic::share()->init();
    answerChains({chain(kContinuous, 2, 402)});
    TaskContinueLoginLayer* page = openPage(kContinuous);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownAwards(page), (std::vector<std::string>{"灵石", "声望:20"}));
    EXPECT_FALSE(findMember(page, "_node_2")->visible());
    EXPECT_FALSE(findMember(page, "_node_4")->visible());
    EXPECT_EQ(shownAwards(cellRow(page->tableView(), 28)),
              (std::vector<std::string>{"金币:100", "钻石:30", "友情点:5", "青鸾"}));
}

// A downloaded string table may hold day texts with other directives: the
// first "%d" takes the number, the rest is shown as it stands.
TEST_F(TaskContinueLoginLayerTest, DayTextsTakeTheirNumberThroughTheSafeFormatter) {
    setText(200077, "%s%n%d");
    setText(200079, "%n%d%s%d%%");
    answerChains({chain(kContinuous, 1, 401), chain(kCumulative, 28, 10128)});
    TaskContinueLoginLayer* page = openPage(kCumulative);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "_label_desc"), "%n28%s%d%%");
    std::vector<Row> rows = rowsTopDown(page);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[0].day, "%s%n29");
    EXPECT_EQ(rows[2].day, "%s%n31");
    ASSERT_TRUE(press(page, "on_continue_click"));
    rows = rowsTopDown(page);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[1].day, "%s%n3");
}

// A row keeps its record when the page lets go of its list: it can still
// be drawn from it.
TEST_F(TaskContinueLoginLayerTest, ARowKeepsItsRecordWhenThePageReplacesItsList) {
    answerChains({chain(kContinuous, 1, 401)});
    TaskContinueLoginLayer* page = openPage(kContinuous);
    ASSERT_NE(page, nullptr);
    auto* top = dynamic_cast<TaskContinueLoginCell*>(cellRow(page->tableView(), 28));
    ASSERT_NE(top, nullptr);
    TaskContinueLoginCellInfo* info = top->get_cell_info();
    ASSERT_NE(info, nullptr);
    page->set_table_list(lumen::Array::create());
    stepFrames(2);  // the old list is released
    ASSERT_EQ(top->get_cell_info(), info);
    EXPECT_EQ(info->get_offset(), 1);
    top->upload_value();
    EXPECT_EQ(textOf(top, "_label_day"), "明天");
}

// A drag that starts on a row's item icon scrolls the list.
TEST_F(TaskContinueLoginLayerTest, ADragOnARowsItemIconScrollsTheList) {
    answerChains({chain(kContinuous, 1, 401)});
    TaskContinueLoginLayer* page = openPage(kContinuous);
    ASSERT_NE(page, nullptr);
    lumen::Node* top = cellRow(page->tableView(), 28);
    ASSERT_NE(top, nullptr);
    lumen::Node* holder = findMember(top, "_node_2");  // task 402's second award, an item
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(iconsIn(holder).size(), 1u);
    ASSERT_NE(dynamic_cast<RewardItem*>(iconsIn(holder)[0]), nullptr);
    const lumen::Point from = holder->toWorld(iconsIn(holder)[0]->position());
    const float before = page->tableView()->offset().y;
    drag(from, lumen::Point(from.x, from.y + 40));
    EXPECT_GT(page->tableView()->offset().y, before);
}

// The home page's entry opens the page on the continuous chain; back
// returns home, and the page's sheets are given back.
TEST_F(TaskContinueLoginLayerTest, TheHomePageEntryOpensTheContinuousChainAndBackReturnsHome) {
    answerChains({chain(kContinuous, 3, 403), chain(kCumulative, 3, 10103)});
    lumen::FrameCache& frames = lumen::Engine::current()->frames();
    const unsigned cardSheet = frames.loadCount(TaskContinueLoginLayer::kCardSheet);
    const unsigned iconSheet = frames.loadCount(TaskContinueLoginLayer::kIconSheet);
    auto* entry = findFirst<LoginAwardNode>(currentPage());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(press(entry, "on_select_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_TRUE(settle());
    auto* page = dynamic_cast<TaskContinueLoginLayer*>(currentPage());
    ASSERT_NE(page, nullptr);
    finishTimelines(page);
    EXPECT_EQ(page->z(), TaskContinueLoginLayer::kPageZ);
    EXPECT_EQ(page->get_task_type(), kContinuous);
    EXPECT_EQ(page->get_day_count(), 3);
    EXPECT_EQ(rowsTopDown(page).front().task, 404);
    EXPECT_GT(frames.loadCount(TaskContinueLoginLayer::kCardSheet), cardSheet);
    EXPECT_GT(frames.loadCount(TaskContinueLoginLayer::kIconSheet), iconSheet);
    ASSERT_TRUE(press(page, "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    ASSERT_TRUE(settle());
    ASSERT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
    EXPECT_EQ(currentPage()->z(), GameLayer::kHomeZ);
    EXPECT_EQ(frames.loadCount(TaskContinueLoginLayer::kCardSheet), cardSheet);
    EXPECT_EQ(frames.loadCount(TaskContinueLoginLayer::kIconSheet), iconSheet);
}
