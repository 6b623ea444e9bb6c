// The world-boss reward popup on the in-game root over loopback, its award
// rows scripted: the request it sends for its boss, the grid of cells two
// a row with each section padded to a full row, the section titles beside
// their cells, a later row of a type replacing an earlier one, the lose
// note, the arrows and the repeating "blind" timeline.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "GameData/ItemConfig.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"
#include "GameScene/DropShowViewCell.h"
#include "Logic/WorldBossLogic.h"
#include "MainScene.h"
#include "PoCpp/world_boss_object.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/layout/Timelines.h"
#include "support/DropEntries.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kQuery;

constexpr int kRewardQuery = 54;
constexpr int kBossId = 7;
// The award rows of the packaged table (boss kind 1) and their drop ids.
constexpr int kFirstKillAward = 1;
constexpr int kLastKillAward = 2;
constexpr int kComfortAward = 3;
constexpr int kPowerRank1Award = 4;
constexpr int kPowerRank2Award = 5;
constexpr int kFirstKillDrop = 74101;
constexpr int kLastKillDrop = 74102;
constexpr int kComfortDrop = 74103;
constexpr int kPowerRank1Drop = 74104;

// A popup whose grid has easy numbers: a view of 290 x 120 at (20, 110), a
// title column 40 wide, titles 10 high standing on their place (the image
// at the game's scale), cells of 100 x 40 drawn at 0.8: 80 x 32, rows 37
// apart, a gap of (290 - 40 - 2 * 80) / 3 = 30, so the cells' right edges
// stand at 150 and 260 and the titles at x 20. Its "open" timeline plays
// first.
constexpr const char* kGridPopup = R"({"root": {"kind": "Layer", "size": [320, 480], "children": [
  {"kind": "Node", "name": "item_node", "size": [290, 120], "pos": [20, 110], "anchor": [0, 0]},
  {"kind": "Node", "name": "m_pNameNode", "size": [40, 120], "pos": [20, 110], "anchor": [0, 0]},
  {"kind": "Label", "id": "t", "name": "m_pFirstKillLabel", "text": "", "pos": [160, 400]},
  {"kind": "Label", "name": "m_pOverKillLabel", "text": "", "pos": [160, 380]},
  {"kind": "Sprite", "name": "m_pFirstKillNode", "file": "login_label.png", "anchor": [0.5, 0], "pos": [1, 301], "visible": false},
  {"kind": "Sprite", "name": "m_pOverNode", "file": "login_label.png", "anchor": [0.5, 0], "pos": [2, 302], "visible": false},
  {"kind": "Sprite", "name": "m_pComfortNode", "file": "login_label.png", "anchor": [0.5, 0], "pos": [3, 303], "visible": false},
  {"kind": "Sprite", "name": "m_pPowerNode", "file": "login_label.png", "anchor": [0.5, 0], "pos": [4, 304], "visible": false},
  {"kind": "Node", "name": "m_pLoseNode", "visible": false},
  {"kind": "Sprite", "name": "m_pUpArrow", "file": "node_icon_2.png", "pos": [160, 240], "visible": false},
  {"kind": "Sprite", "name": "m_pDownArrow", "file": "node_icon_2.png", "pos": [160, 100], "visible": false},
  {"kind": "Button", "size": [90, 36], "pos": [160, 60], "handler": "on_done_click"}]},
 "timelines": [
  {"name": "open", "duration": 0.3, "autoplay": true, "tracks": [{"node": "t", "prop": "opacity", "keys": [[0, 0], [0.3, 255]]}]},
  {"name": "blind", "duration": 0.5, "tracks": [{"node": "t", "prop": "opacity", "keys": [[0, 255], [0.5, 128]]}]}]})";
constexpr const char* kGridCell = R"({"root": {"kind": "Node", "size": [100, 40], "children": [
  {"kind": "Node", "name": "icon_node", "pos": [20, 20]},
  {"kind": "Label", "name": "m_pName", "text": "", "pos": [70, 28]},
  {"kind": "Label", "name": "number_ttf", "text": "", "pos": [70, 12]}]}})";
constexpr float kRow = 37;
constexpr float kTitleHeight = 10;

Json::Value awardsReply(const std::vector<int>& ids) {
    Json::Value reply;
    reply["ret"] = 0;
    Json::Value& list = reply["boss_battle_award"]["awd_lst"];
    list = Json::Value(Json::arrayValue);
    for (int id : ids) list.append(id);
    return reply;
}

world_boss_object* boss() {
    return world_boss_object::createFromJson(R"({"0": 7, "1": 1, "f_h_r_n": "First", "l_h_r_n": "Last"})");
}

// n rows of gold of a drop id, of amounts 1, 2, ...
void dropsOf(lumen::Array* table, int dropId, int n) {
    for (int i = 1; i <= n; ++i) {
        drop_objectObject* row = dropRow(1, 0, i);
        row->setdrop_object_drop_id(dropId);
        table->append(row);
    }
}

// An entry of a section list: "type:object:count" of a drop row, "pad" for
// the padding text, "?" for anything else.
std::vector<std::string> entriesOf(lumen::Array* list) {
    std::vector<std::string> out;
    if (list == nullptr) return out;
    for (lumen::Ref* item : *list) {
        if (auto* row = dynamic_cast<drop_objectObject*>(item)) {
            out.push_back(std::to_string(row->getdrop_object_drop_type()) + ":" +
                          std::to_string(row->getdrop_object_object_type()) + ":" +
                          std::to_string(row->getdrop_object_object_count()));
        } else {
            out.push_back(dynamic_cast<lumen::String*>(item) != nullptr ? "pad" : "?");
        }
    }
    return out;
}

// A cell as laid out: its top right corner and its amount ("" for an
// empty cell, whose amount is hidden).
struct Cell {
    lumen::Point place;
    std::string amount;
    bool operator==(const Cell& o) const { return place == o.place && amount == o.amount; }
};
std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "(" << c.place.x << ", " << c.place.y << ") [" << c.amount << "]";
}

}  // namespace

class WorldBossRewardTest : public ScriptedScreenTest {
protected:
    // The popup with that boss (or none) on the in-game root at z 4, as the
    // home page opens it, every reply handled.
    WorldBossReward* open(world_boss_object* bossObject, const Json::Value& reply) {
        script(kQuery, kRewardQuery, reply);
        WorldBossReward* popup = WorldBossReward::createCCBNodeAndAnmitionmanage("WorldBossReward", "WorldBossReward");
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->set_world_boss_obj(bossObject);
        GameLayer::shareScene()->addChild(popup, 4);
        EXPECT_TRUE(settle());
        return popup;
    }
    void useGridLayouts() {
        writeWritable("ccbi/WorldBossReward.ccbi", kGridPopup);
        writeWritable("ccbi/DropShowViewCell.ccbi", kGridCell);
    }
    // The drop table replaced by these rows.
    static void useDrops(lumen::Array* rows) { ItemConfig::shareConfig()->set_drop_object_array(rows); }
    // The popup over one comfort award of n drops.
    WorldBossReward* openComfort(int drops) {
        lumen::Array* table = lumen::Array::create();
        dropsOf(table, kComfortDrop, drops);
        useDrops(table);
        return open(boss(), awardsReply({kComfortAward}));
    }

    static std::vector<Cell> cellsOf(WorldBossReward* popup) {
        std::vector<Cell> out;
        for (lumen::Node* child : popup->scrollView()->container()->children()) {
            auto* cell = dynamic_cast<DropShowViewCell*>(child);
            if (cell == nullptr) continue;
            EXPECT_EQ(cell->scaleX(), 0.8f);
            EXPECT_EQ(cell->anchor(), lumen::Point(1, 1));
            out.push_back({cell->position(), shown(cell, "number_ttf") ? textOf(cell, "number_ttf") : ""});
        }
        return out;
    }
    // Where a section's title stands: its place in the scroll content, or
    // "hidden" where the layout put it.
    static std::string titleOf(WorldBossReward* popup, const std::string& member) {
        lumen::Node* title = findMember(popup, member);
        if (title == nullptr) return "<none>";
        const lumen::Point p = title->position();
        const std::string place = std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        if (!title->visible()) return "hidden at " + place;
        if (title->parent() != popup->scrollView()->container()) return "shown outside the list";
        return place;
    }
};

// One section of n drops: an odd count gets an empty cell; two or three
// entries take two rows, so one drop and its padding also stand in the top
// row of two. The title stands beside the top row.
TEST_F(WorldBossRewardTest, ASectionFillsItsRowsTwoACellFromTheTop) {
    useGridLayouts();
    struct Case {
        int drops;
        std::vector<Cell> cells;
        float height;
        std::string title;
    };
    const Case cases[] = {
        {0, {}, 0, "hidden at 3,303"},
        {1, {{{150, 74}, "1"}, {{260, 74}, ""}}, 74, "20,64"},
        {2, {{{150, 74}, "1"}, {{260, 74}, "2"}}, 74, "20,64"},
        {3, {{{150, 74}, "1"}, {{260, 74}, "2"}, {{150, 37}, "3"}, {{260, 37}, ""}}, 74, "20,64"},
        {5,
         {{{150, 111}, "1"}, {{260, 111}, "2"}, {{150, 74}, "3"}, {{260, 74}, "4"}, {{150, 37}, "5"}, {{260, 37}, ""}},
         111,
         "20,101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drops) + " drops");
        WorldBossReward* popup = openComfort(c.drops);
        ASSERT_NE(popup, nullptr);
        lumen::ScrollView* view = popup->scrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->viewSize(), lumen::Size(290, 120));
        EXPECT_EQ(view->position(), lumen::Point(20, 110));
        EXPECT_EQ(view->direction(), lumen::ScrollView::Direction::Vertical);

        EXPECT_EQ(cellsOf(popup), c.cells);
        EXPECT_EQ(view->contentSize(), lumen::Size(290, c.height));
        EXPECT_EQ(view->offset(), lumen::Point(0, 120 - c.height));  // the top row shows first
        EXPECT_EQ(titleOf(popup, "m_pComfortNode"), c.title);
        // Something was won, even when its drop id has no drops.
        EXPECT_FALSE(shown(popup, "m_pLoseNode"));
        popup->detach(true);
    }
}

// Each title's top stands level with the top of its section's first row,
// within the content: a two-entry section takes one row beside others,
// while a lone two-entry list keeps its two.
TEST_F(WorldBossRewardTest, EachTitleStandsBesideTheTopRowOfItsCells) {
    useGridLayouts();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> drops;  // (drop id, count)
        std::vector<int> awards;
        float height;
        std::vector<std::string> titles;  // first kill, last kill, comfort, power
    };
    const Case cases[] = {
        {"first kill 2 and power 2",
         {{kFirstKillDrop, 2}, {kPowerRank1Drop, 2}},
         {kFirstKillAward, kPowerRank1Award},
         2 * kRow,
         {"20,64", "hidden at 2,302", "hidden at 3,303", "20,27"}},
        {"first kill 2 alone",
         {{kFirstKillDrop, 2}},
         {kFirstKillAward},
         2 * kRow,
         {"20,64", "hidden at 2,302", "hidden at 3,303", "hidden at 4,304"}},
        {"power 2 alone",
         {{kPowerRank1Drop, 2}},
         {kPowerRank1Award},
         2 * kRow,
         {"hidden at 1,301", "hidden at 2,302", "hidden at 3,303", "20,64"}},
        // 2 + 4 + 2 + 6 entries: seven rows, the sections starting at rows
        // 7, 6, 4 and 3.
        {"1, 3, 2 and 5 drops",
         {{kFirstKillDrop, 1}, {kLastKillDrop, 3}, {kComfortDrop, 2}, {kPowerRank1Drop, 5}},
         {kFirstKillAward, kLastKillAward, kComfortAward, kPowerRank1Award},
         7 * kRow,
         {"20,249", "20,212", "20,138", "20,101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lumen::Array* table = lumen::Array::create();
        for (const auto& [dropId, count] : c.drops) dropsOf(table, dropId, count);
        useDrops(table);
        WorldBossReward* popup = open(boss(), awardsReply(c.awards));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->scrollView()->contentSize().height, c.height);
        std::vector<std::string> titles;
        for (const char* member : {"m_pFirstKillNode", "m_pOverNode", "m_pComfortNode", "m_pPowerNode"}) {
            titles.push_back(titleOf(popup, member));
            lumen::Node* node = findMember(popup, member);
            if (node != nullptr && node->visible()) {
                EXPECT_LE(node->position().y + kTitleHeight, c.height) << member << " above the content";
            }
        }
        EXPECT_EQ(titles, c.titles);
        popup->detach(true);
    }
}

// Of two award rows of one type the later one's drops make the section; a
// second reply rebuilds the list from the kept sections with the titles
// again beside their cells.
TEST_F(WorldBossRewardTest, ALaterRowOfATypeReplacesTheEarlierOneAndSectionsStay) {
    WorldBossReward* popup = open(boss(), awardsReply({kPowerRank1Award, kPowerRank2Award}));
    ASSERT_NE(popup, nullptr);
    // Power rank 2 pays 200 diamonds, padded to a full row.
    EXPECT_EQ(entriesOf(popup->get_power_award()), (std::vector<std::string>{"2:0:200", "pad"}));
    EXPECT_EQ(entriesOf(popup->get_award_list()), (std::vector<std::string>{"2:0:200", "pad"}));
    EXPECT_TRUE(shown(popup, "m_pPowerNode"));

    script(kQuery, kRewardQuery, awardsReply({kFirstKillAward}));
    WorldBossLogic::share()->action_world_boss_reward(kBossId);
    ASSERT_TRUE(settle());
    EXPECT_EQ(entriesOf(popup->get_first_kill_award()), (std::vector<std::string>{"2:0:200", "pad"}));
    EXPECT_EQ(entriesOf(popup->get_award_list()), (std::vector<std::string>{"2:0:200", "pad", "2:0:200", "pad"}));
    lumen::Node* container = popup->scrollView()->container();
    size_t cells = 0;
    for (lumen::Node* child : container->children()) cells += dynamic_cast<DropShowViewCell*>(child) != nullptr;
    EXPECT_EQ(cells, 4u);
    for (const char* member : {"m_pFirstKillNode", "m_pPowerNode"}) {
        lumen::Node* title = findMember(popup, member);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->parent(), container) << member;
        EXPECT_TRUE(title->visible()) << member;
    }
    EXPECT_GT(findMember(popup, "m_pFirstKillNode")->position().y, findMember(popup, "m_pPowerNode")->position().y);
}

// Nothing won shows the lose note over an empty list; a refused query
// shows its alert and leaves the popup as laid out.
TEST_F(WorldBossRewardTest, NothingWonShowsTheLoseNote) {
    struct Case {
        const char* what;
        Json::Value reply;
        bool lose;
        size_t entries;
        bool alert;
    };
    const Case cases[] = {
        {"an empty award list", awardsReply({}), true, 0, false},
        {"no award list", json(kOk), true, 0, false},
        {"one award", awardsReply({kComfortAward}), false, 2, false},
        {"a refusal", json(kFailed), false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldBossReward* popup = open(boss(), c.reply);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup, "m_pLoseNode"), c.lose);
        EXPECT_EQ(popup->get_award_list()->count(), c.entries);
        if (c.entries == 0) {
            EXPECT_EQ(popup->scrollView()->container()->childCount(), 0u);
        }
        if (c.lose) {
            EXPECT_EQ(popup->scrollView()->contentSize().height, 0);
        }
        EXPECT_EQ(alertTexts(), c.alert ? std::vector<std::string>{errorText()} : std::vector<std::string>{});
        popup->detach(true);
        if (c.alert) {
            advance(0.2);
            EXPECT_TRUE(press(root(), "on_one_button_click"));
            stepFrames(1);
        }
    }
}

// The request goes only for a boss: with one, query 54 for its id and the
// killers' names; with none, nothing is sent and the popup stays as laid
// out. The done button closes it either way.
TEST_F(WorldBossRewardTest, ItAsksForItsBossAwardsOnlyWhenItHasABoss) {
    struct Case {
        const char* what;
        world_boss_object* boss;
        std::vector<std::string> sent;
        std::string first, last;
    };
    const Case cases[] = {
        {"a boss", boss(), {R"({"id":7})"}, "First", "Last"},
        {"no boss", nullptr, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = paramsOf(kQuery, kRewardQuery).size();
        WorldBossReward* popup = open(c.boss, awardsReply({}));
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> sent;
        std::vector<Json::Value> params = paramsOf(kQuery, kRewardQuery);
        for (size_t i = before; i < params.size(); ++i) {
            Json::StreamWriterBuilder compact;
            compact["indentation"] = "";
            sent.push_back(Json::writeString(compact, params[i]));
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(textOf(popup, "m_pFirstKillLabel"), c.first);
        EXPECT_EQ(textOf(popup, "m_pOverKillLabel"), c.last);
        EXPECT_EQ(shown(popup, "m_pLoseNode"), c.boss != nullptr);

        lumen::RefPtr<WorldBossReward> keep(popup);
        ASSERT_TRUE(press(popup, "on_done_click"));
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

// At each check the down arrow shows while the list is scrolled more than
// 5 above its bottom end, the up arrow while it is more than 5 below its
// top end. Ten drops: five rows, 185 high in a view of 120.
TEST_F(WorldBossRewardTest, TheArrowsShowWhatLiesAboveAndBelow) {
    useGridLayouts();
    WorldBossReward* popup = openComfort(10);
    ASSERT_NE(popup, nullptr);
    lumen::ScrollView* view = popup->scrollView();
    ASSERT_EQ(view->contentSize().height, 185);
    struct Case {
        float offset;
        bool up, down;
    };
    const Case cases[] = {
        {-65, false, true},  // the top row at the top
        {-60, false, true}, {-59.5f, true, true}, {-6, true, true},
        {-5, true, false},  {0, true, false},  // the bottom row at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        view->setOffset(lumen::Point(0, c.offset));
        advance(WorldBossReward::kArrowSeconds);
        EXPECT_EQ(shown(popup, "m_pUpArrow"), c.up);
        EXPECT_EQ(shown(popup, "m_pDownArrow"), c.down);
    }
}

// The arrows change only at a check, one every 0.2 s.
TEST_F(WorldBossRewardTest, TheArrowsAreCheckedEveryFifthOfASecond) {
    useGridLayouts();
    WorldBossReward* popup = openComfort(10);
    ASSERT_NE(popup, nullptr);
    lumen::ScrollView* view = popup->scrollView();
    // Find a check: the down arrow goes once the list's bottom shows.
    view->setOffset(lumen::Point(0, 0));
    ASSERT_TRUE(runUntil([&] { return !shown(popup, "m_pDownArrow"); }, 1.0));
    view->setOffset(lumen::Point(0, -65));
    advance(0.15);
    EXPECT_FALSE(shown(popup, "m_pDownArrow"));
    advance(0.06);
    EXPECT_TRUE(shown(popup, "m_pDownArrow"));
}

// Whichever timeline ends, "blind" plays next, so it keeps playing.
TEST_F(WorldBossRewardTest, BlindPlaysAgainWheneverATimelineEnds) {
    useGridLayouts();
    WorldBossReward* popup = open(boss(), awardsReply({}));
    ASSERT_NE(popup, nullptr);
    lumen::Timelines* timelines = popup->getAnimationManager();
    ASSERT_NE(timelines, nullptr);
    ASSERT_TRUE(runUntil([&] { return timelines->running() == "blind"; }, 1.0));  // after "open"
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        timelines->finishRunning();
        EXPECT_EQ(timelines->running(), "blind");
        EXPECT_EQ(timelines->elapsed(), 0);
    }
    advance(1.7);  // more than three runs of 0.5 s
    EXPECT_EQ(timelines->running(), "blind");
}
