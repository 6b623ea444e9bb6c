// A story chapter's map: the packaged maps with a place per section of
// their chapter and a height above the window's; the height read from the
// "hight" property only; on each section list the logic posts while the map
// is on the stage, a marker on the place of each section, in order (a
// section with no place skipped and logged), and nothing once it stops
// listening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/BattleConfig.h"
#include "GameData/battle_copyObject.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "GameScene/CenterLayer/BattleSceneCCBILayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "engine/base/Array.h"
#include "engine/core/Engine.h"
#include "support/GameTest.h"

namespace {

// Drives a map inside the launched game, without a server reply. Most cases write a small JSON
// layout to the writable folder, create the map from it, put it on the stage, and then set a
// section list on the shared logic and post the notification. What the map did is read back from
// the visibility and child markers of its places, and from the captured log. The layout has to be
// written before the map is created, and the map has to be on the stage before the post, or it
// shows nothing.
constexpr const char* kReadAs = "BattleSceneCCBILayer";
constexpr float kWindowHeight = 480;

// A map of that height property with places at the given heights.
std::string mapLayout(const std::string& props, const std::vector<int>& pointYs) {
    // Tags count from 1 and match the numbers passed to get_point_node. Heights {100, 300} give
    // place 1 at y 100 and place 2 at y 300, both hidden until a section list reaches them.
    std::string points;
    for (size_t i = 0; i < pointYs.size(); ++i) {
        points += (i == 0 ? "" : ", ") + std::string(R"({"kind": "Node", "visible": false, "tag": )") +
                  std::to_string(i + 1) + R"(, "pos": [160, )" + std::to_string(pointYs[i]) + "]}";
    }
    // The properties go in as raw JSON, so a case can pass a value of the wrong type.
    return R"({"root": {"kind": "Layer", "class": "BattleSceneCCBILayer", "props": )" + props +
           R"(, "children": [{"kind": "Layer", "name": "point_layer", "children": [)" + points + "]}]}}";
}

// Section logs of chapter 1 with these section ids, none passed.
lumen::Array* sectionLogs(const std::vector<int>& sections) {
    lumen::Array* logs = lumen::Array::create();
    for (int section : sections) {
        // Key "3" carries the section id that markedSections reads back. The other fields are the
        // same in each log, even for ids 201 and 202.
        logs->append(battle_copy_section_log_pObject::createFromJson(R"({"0": 1, "1": 7, "2": 1, "3": )" +
                                                                     std::to_string(section) + R"(, "4": 0})"));
    }
    return logs;
}

// The section of the marker on each place, from place 1 on: 0 for a
// place without one, -1 for a hidden place.
std::vector<int> markedSections(BattleSceneCCBILayer* map, int places) {
    std::vector<int> out;
    for (int i = 1; i <= places; ++i) {
        lumen::Node* point = map->get_point_node(i);
        // A missing place also gives -1, so a test that must tell it from a hidden one checks
        // get_point_node itself.
        if (point == nullptr || !point->visible()) {
            out.push_back(-1);
            continue;
        }
        // A redraw must replace the old marker. The lookup by tag below returns a single child, so
        // it would not reveal stacked ones.
        EXPECT_LE(point->childCount(), 1u) << i;
        auto* marker = dynamic_cast<BattleCopyNode*>(point->childByTag(kGuideTargetTag));
        out.push_back(marker != nullptr && marker->get_battle_copy_section_log_object() != nullptr
                          ? marker->get_battle_copy_section_log_object()->get_section_id()
                          : 0);
    }
    return out;
}

}  // namespace

class BattleSceneCCBILayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        setAsideLoginScreen();
        stepFrames(1);
    }
    // The test's map layout, "TestMap", found before the packaged files.
    void writeMap(const std::string& json) {
        writeWritable("ccbi/TestMap.ccbi", json);
        // Tests rewrite the same file name, so a cached copy could bring back the previous layout.
        engine().files().purgeCache();
    }
    // The logic's current section list is these sections, and it says so.
    static void postSections(const std::vector<int>& sections) {
        // The list is set first because the notification carries none: posted earlier, it would
        // make the map read the previous list.
        BattleCopyLogic::share()->set_battle_copy_section_list(sectionLogs(sections));
        lumen::Engine::current()->notifications().post(QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION);
    }
    BattleSceneCCBILayer* testMap(const std::vector<int>& pointYs) {
        writeMap(mapLayout(R"({"hight": 900})", pointYs));
        BattleSceneCCBILayer* map = BattleSceneCCBILayer::createCCBNodeAndAnmitionmanage("TestMap", kReadAs);
        // A helper that returns a value cannot use ASSERT, so callers check for null themselves.
        EXPECT_NE(map, nullptr);
        return map;
    }
};

TEST_F(BattleSceneCCBILayerTest, EachStoryChapterHasItsMapWithAPlacePerSectionAndTallerThanTheWindow) {
    BattleConfig* config = BattleConfig::shareConfig();
    lumen::Array* chapters = config->load_chapter_config_for_chapter_type(BattleCopyLogic::kStoryChapter);
    ASSERT_EQ(chapters->count(), 3u);
    for (lumen::Ref* item : *chapters) {
        auto* chapter = static_cast<battle_copyObject*>(item);
        const std::string file = chapter->getbattle_copy_battle_scene_ccbi_name();
        SCOPED_TRACE(file);
        BattleSceneCCBILayer* map = BattleSceneCCBILayer::createCCBNodeAndAnmitionmanage(file, kReadAs);
        ASSERT_NE(map, nullptr);
        EXPECT_GT(map->get_map_hight(), kWindowHeight);
        const int sections = static_cast<int>(config->loadSectionsForChater(chapter->getbattle_copy_id())->count());
        // Without a section the loop below would check nothing and still pass.
        ASSERT_GT(sections, 0);
        for (int i = 1; i <= sections; ++i) {
            lumen::Node* point = map->get_point_node(i);
            ASSERT_NE(point, nullptr) << i;
            EXPECT_FALSE(point->visible()) << i;
            EXPECT_LT(point->position().y, map->get_map_hight()) << i;
        }
        // The place after the last section must not exist, which makes the match exact in both
        // directions.
        EXPECT_EQ(map->get_point_node(sections + 1), nullptr);
    }
}

TEST_F(BattleSceneCCBILayerTest, TheHeightComesFromAnIntegerHightAndOtherPropertiesAreRefused) {
    struct Case {
        const char* name;
        const char* props;
        int hight;
        std::vector<std::string> refused;
    } cases[] = {
        {"the height", R"({"hight": 700})", 700, {}},
        {"not a number", R"({"hight": "tall"})", 0, {"hight"}},
        {"another property", R"({"hight": 640, "width": 320})", 640, {"width"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case; otherwise the error from "tall" would still be counted
        // in the last case, giving 2 instead of 1.
        log_.clear();
        writeMap(mapLayout(c.props, {100}));
        BattleSceneCCBILayer* map = BattleSceneCCBILayer::createCCBNodeAndAnmitionmanage("TestMap", kReadAs);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->get_map_hight(), c.hight);
        // A refused property must not stop the rest of the layout from loading.
        EXPECT_NE(map->get_point_node(1), nullptr);
        EXPECT_EQ(log_.count(lumen::LogLevel::Error), c.refused.size());
        for (const std::string& name : c.refused) EXPECT_TRUE(log_.contains("custom property " + name + " refused"));
    }
}

TEST_F(BattleSceneCCBILayerTest, EachSectionListPutsANewMarkerOnThePlaceOfEachSectionInOrder) {
    BattleSceneCCBILayer* map = testMap({100, 300, 500});
    ASSERT_NE(map, nullptr);
    putOnStage(map);
    // The cases share one map and build on each other: 201 and 202 replace 101 and 102, while
    // place 3 keeps 103 from the case before. An empty list then clears nothing.
    struct Case {
        const char* name;
        std::vector<int> sections;
        std::vector<int> marked;  // places 1 to 3
    } cases[] = {
        {"the first section", {101}, {101, -1, -1}},
        {"three sections", {101, 102, 103}, {101, 102, 103}},
        // Only the places of the list are redrawn.
        {"two of another chapter", {201, 202}, {201, 202, 103}},
        {"none", {}, {201, 202, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<lumen::Node*> before;
        for (int i = 1; i <= 3; ++i) before.push_back(map->get_point_node(i)->childByTag(kGuideTargetTag));
        postSections(c.sections);
        // Compares pointers: the map must hold the logic's own array.
        EXPECT_EQ(map->get_section_log_object_list(), BattleCopyLogic::share()->get_battle_copy_section_list());
        EXPECT_EQ(markedSections(map, 3), c.marked);
        for (size_t i = 0; i < 3; ++i) {
            lumen::Node* now = map->get_point_node(static_cast<int>(i) + 1)->childByTag(kGuideTargetTag);
            if (i < c.sections.size()) {
                // Place 1 shows section 101 in both of the first two cases, yet its marker must be
                // a different node the second time.
                EXPECT_NE(now, before[i]) << i;
            } else {
                EXPECT_EQ(now, before[i]) << i;
            }
        }
    }
}

TEST_F(BattleSceneCCBILayerTest, ASectionWithNoPlaceIsSkippedAndLogged) {
    BattleSceneCCBILayer* map = testMap({100, 300});
    ASSERT_NE(map, nullptr);
    putOnStage(map);
    // The place number is the position in the list, so 103, the third entry, looks for point 3.
    // Expecting 104 to be logged as well shows that one skip does not end the pass.
    postSections({101, 102, 103, 104});
    EXPECT_EQ(markedSections(map, 2), (std::vector<int>{101, 102}));
    EXPECT_TRUE(log_.contains("no point 3 for section 103"));
    EXPECT_TRUE(log_.contains("no point 4 for section 104"));
}

TEST_F(BattleSceneCCBILayerTest, AMapOffTheStageOrNoLongerListeningPlacesNothing) {
    BattleSceneCCBILayer* map = testMap({100});
    ASSERT_NE(map, nullptr);
    // Keeps the map alive through the detach below, whatever its parent releases.
    lumen::RefPtr<BattleSceneCCBILayer> kept = map;
    postSections({101});
    EXPECT_EQ(markedSections(map, 1), (std::vector<int>{-1}));
    EXPECT_EQ(map->get_section_log_object_list(), nullptr);

    putOnStage(map);
    // The logic already holds a list when the map enters, so the hidden place below also shows
    // that entering alone draws nothing.
    map->removeObserver();
    postSections({101});
    EXPECT_EQ(markedSections(map, 1), (std::vector<int>{-1}));

    // Back on the stage it listens again.
    map->detach(true);
    // Entering the stage registers the observer again, so removeObserver lasts only until the next
    // entry.
    putOnStage(map);
    postSections({101});
    EXPECT_EQ(markedSections(map, 1), (std::vector<int>{101}));
}
