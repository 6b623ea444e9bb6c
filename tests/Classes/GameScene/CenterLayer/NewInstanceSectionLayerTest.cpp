// A story chapter's map page over loopback with scripted section logs,
// opened as a story chapter row opens it: where the map stands after the
// section logs and where drags take it; the markers of the chapter's map;
// a marker's touch opening the node popup, or the stamina purchase when the
// role is short; the role's labels and bars, redrawn after a purchase and
// a ten-times sweep, whose rewards show over the in-game root; the back
// button, after which a late section reply changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "GameScene/CenterLayer/BattleSceneCCBILayer.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "GameScene/CenterLayer/ShopStaminaLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "engine/core/Engine.h"
#include "engine/layout/Timelines.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;
namespace kinds = gameserver::kinds;

const int kSectionLogs = kinds::query("battle_copy_section_log_list");
const int kTenBattles = kinds::action("battle_ten_count");

constexpr int kFirstChapter = 1;
constexpr const char* kFirstChapterMap = "BattleSceneChapter1";
// A chapter with no sections in the table.
constexpr int kEmptyChapter = 99;
// The map page stands on the in-game root at this z, its popups at 999.
constexpr int kMapPageZ = 4;
constexpr int kPopupZ = 999;
// The stamina the packaged chapter 1's sections cost.
constexpr int kSectionCost = 5;
// Somewhere on the map away from its markers and the page's header.
const lumen::Point kDragFrom(300, 250);

// One section log element of a reply, of chapter 1.
std::string section(int id, int section_id, int passed) {
    return R"({"game_battle_copy_section_log": {"0": )" + std::to_string(id) + R"(, "1": 7, "2": 1, "3": )" +
           std::to_string(section_id) + R"(, "4": )" + std::to_string(passed) + "}}";
}
std::string listReply(const std::vector<std::string>& elements) {
    std::string list;
    for (const std::string& element : elements) list += (list.empty() ? "" : ", ") + element;
    return R"({"ret": 0, "list": [)" + list + "]}";
}

void setRole(const std::string& record) {
    CoreData::shareCoreData()->set_my_role_info(role_pObject::createFromJson(record));
}

}  // namespace

class NewInstanceSectionLayerTest : public ScriptedScreenTest {
protected:
    // The test's map layout, "TestMap", found before the packaged files.
    void writeMap(const std::string& json) {
        writeWritable("ccbi/TestMap.ccbi", json);
        engine().files().purgeCache();
    }
    // The map page of a chapter built and swapped in as a story chapter row
    // does, its section logs answered with `sections` and the swap done.
    NewInstanceSectionLayer* open(int chapter, const std::string& file, const std::vector<std::string>& sections) {
        script(kQuery, kSectionLogs, json(listReply(sections)));
        auto* page = NewInstanceSectionLayer::createCCBNodeAndAnmitionmanage("NewInstanceSectionLayer",
                                                                             "NewInstanceSectionLayer");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        page->set_chapter_id(chapter);
        page->upload_scene_filename(file);
        GameLayer::shareScene()->replayerLayer(page, kMapPageZ);
        EXPECT_TRUE(settle());
        advance(GameLayer::kSwapSeconds);
        EXPECT_EQ(currentPage(), page);
        return page;
    }
    // The first chapter's map with section 101 won at `passed` (102 open
    // after it when won).
    NewInstanceSectionLayer* openFirstChapter(int passed) {
        return open(kFirstChapter, kFirstChapterMap, {section(11, 101, passed)});
    }
    static BattleCopyNode* marker(NewInstanceSectionLayer* page, int place) {
        BattleSceneCCBILayer* map = page->mapLayer();
        lumen::Node* point = map != nullptr ? map->get_point_node(place) : nullptr;
        return point != nullptr ? dynamic_cast<BattleCopyNode*>(point->childByTag(kGuideTargetTag)) : nullptr;
    }
    static float mapY(NewInstanceSectionLayer* page) { return page->mapLayer()->position().y; }
    template <class T>
    static std::vector<T*> childrenOf(lumen::Node* parent) {
        std::vector<T*> found;
        for (lumen::Node* child : parent->children())
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        return found;
    }
};

TEST_F(NewInstanceSectionLayerTest, TheLastSectionPlacesTheMapAndDragsStayBetweenItsEnds) {
    struct Case {
        const char* name;
        int hight;     // M, the window being 480 high
        int lastY;     // the open section's place; -1: no section
        float firstY;  // then after drags by +100, -1000 and +1000
        float afterUp, afterDown, afterFarUp;
    } cases[] = {
        {"a map shorter than the window", 400, 300, 80, 0, 0, 0},
        {"no section on a short map", 400, -1, 80, 0, 0, 0},
        {"no section", 960, -1, 0, 0, -480, 0},
        {"a point at 600, the map 300 taller than the window", 780, 600, -300, -200, -300, 0},
        {"a point at 600 on a taller map", 960, 600, -300, -200, -480, 0},
        {"a point above what the map allows", 960, 1200, -480, -380, -480, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMap(R"({"root": {"kind": "Layer", "class": "BattleSceneCCBILayer", "props": {"hight": )" +
                 std::to_string(c.hight) +
                 R"(}, "children": [{"kind": "Layer", "name": "point_layer", "children": [
            {"kind": "Node", "tag": 1, "pos": [160, 50]},
            {"kind": "Node", "tag": 2, "pos": [160, )" +
                 std::to_string(c.lastY) + "]}]}]}}");
        // Section 101 won: 102 is open, on place 2.
        NewInstanceSectionLayer* page =
            c.lastY < 0 ? open(kEmptyChapter, "TestMap", {}) : open(kFirstChapter, "TestMap", {section(11, 101, 1)});
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->mapLayer(), nullptr);
        EXPECT_EQ(marker(page, 2) != nullptr, c.lastY >= 0);
        EXPECT_EQ(page->mapLayer()->position().x, 0);
        EXPECT_EQ(mapY(page), c.firstY);
        const std::vector<lumen::Ref*> claimed = drag(kDragFrom, kDragFrom + lumen::Point(0, 100));
        EXPECT_EQ(claimed, (std::vector<lumen::Ref*>{page}));
        EXPECT_EQ(mapY(page), c.afterUp);
        drag(kDragFrom, kDragFrom + lumen::Point(0, -1000));
        EXPECT_EQ(mapY(page), c.afterDown);
        drag(kDragFrom, kDragFrom + lumen::Point(0, 1000));
        EXPECT_EQ(mapY(page), c.afterFarUp);
        EXPECT_EQ(page->mapLayer()->position().x, 0);
    }
}

TEST_F(NewInstanceSectionLayerTest, TheChaptersMapShowsItsWonAndOpenSectionsAndFollowsTheOpenOne) {
    NewInstanceSectionLayer* page = openFirstChapter(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(paramsOf(kQuery, kSectionLogs).back(), json(R"({"id": 1})"));
    BattleSceneCCBILayer* map = page->mapLayer();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parent(), page);
    EXPECT_EQ(map->tag(), NewInstanceSectionLayer::kMapTag);
    EXPECT_EQ(map->z(), NewInstanceSectionLayer::kMapZ);
    BattleCopyNode* won = marker(page, 1);
    BattleCopyNode* next = marker(page, 2);
    ASSERT_NE(won, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(won->get_battle_copy_section_log_object()->get_section_id(), 101);
    EXPECT_EQ(next->get_battle_copy_section_log_object()->get_section_id(), 102);
    EXPECT_TRUE(shown(won, "star_sprite_2"));
    EXPECT_FALSE(shown(next, "star_sprite_1"));
    EXPECT_EQ(next->getAnimationManager()->running(), BattleCopyNode::kNewTimeline);
    EXPECT_FALSE(map->get_point_node(3)->visible());
    // The open section's place decides the scroll.
    EXPECT_EQ(mapY(page), -map->get_point_node(2)->position().y * 0.5f);
}

TEST_F(NewInstanceSectionLayerTest, AMarkerOpensTheNodePopupOrThePurchaseWhenStaminaIsShort) {
    struct Case {
        const char* name;
        int stamina;
        int place;
        bool byTheGuide;  // pressed with no sender, as the newbie guide does
        bool shop;
        int section, completeLevel;  // of the node popup
    } cases[] = {
        {"one short of the cost", kSectionCost - 1, 1, false, true, 0, 0},
        {"no stamina, pressed by the guide", 0, 1, true, true, 0, 0},
        {"exactly the cost", kSectionCost, 1, false, false, 101, 2},
        {"the open section", 50, 2, false, false, 102, 0},
        {"pressed by the guide", 50, 1, true, false, 101, 2},
    };
    NewInstanceSectionLayer* page = openFirstChapter(2);
    ASSERT_NE(page, nullptr);
    GameLayer* game = GameLayer::shareScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRole(R"({"3": 1, "5": )" + std::to_string(c.stamina) + "}");
        BattleCopyNode* touched = marker(page, c.place);
        ASSERT_NE(touched, nullptr);
        if (c.byTheGuide) {
            touched->on_select_click(nullptr, 0);
        } else {
            ASSERT_TRUE(press(touched, "on_select_click"));
        }
        const std::vector<ShopStaminaLayer*> shops = childrenOf<ShopStaminaLayer>(game);
        const std::vector<InstanceNodeLayer*> popups = childrenOf<InstanceNodeLayer>(page);
        ASSERT_EQ(shops.size(), c.shop ? 1u : 0u);
        ASSERT_EQ(popups.size(), c.shop ? 0u : 1u);
        EXPECT_TRUE(childrenOf<InstanceNodeLayer>(game).empty());
        if (c.shop) {
            EXPECT_EQ(shops[0]->z(), kPopupZ);
            shops[0]->detach(true);
            continue;
        }
        InstanceNodeLayer* popup = popups[0];
        EXPECT_EQ(popup->tag(), kGuideTargetTag);
        EXPECT_EQ(popup->z(), kPopupZ);
        EXPECT_EQ(popup->get_section_id(), c.section);
        EXPECT_EQ(popup->getCompleteLevel(), c.completeLevel);
        EXPECT_EQ(popup->get_chapter_id(), 0);
        // As its layout has them.
        EXPECT_TRUE(popup->tenBtnVisible());
        EXPECT_FALSE(popup->activityCountVisible());
        popup->detach(true);
    }
}

TEST_F(NewInstanceSectionLayerTest, TheLabelsAndBarsShowTheRoleAndFollowAStaminaPurchase) {
    // Level 2 asks for nothing, level 9 has no row.
    writeWritable("Json/role_exp.json", R"([{"id": 1, "upgrade_exp": 152, "max_stamina": 100},
        {"id": 2, "upgrade_exp": 0, "max_stamina": 0}])");
    engine().files().purgeCache();
    struct Case {
        const char* name;
        const char* role;
        const char* level;
        const char* exp;
        const char* stamina;
        float expPercent, staminaPercent;
    } cases[] = {
        {"halfway", R"({"3": 1, "4": 76, "5": 50})", "1", "76/152", "50/100", 50, 50},
        {"more stamina than the level's most", R"({"3": 1, "4": 0, "5": 150})", "1", "0/152", "150/100", 0, 150},
        {"a level row asking for nothing", R"({"3": 2, "4": 30, "5": 40})", "2", "30/0", "40/0", 0, 0},
        {"no level row", R"({"3": 9, "4": 10, "5": 20})", "9", "10/0", "20/0", 0, 0},
    };
    setRole(cases[0].role);
    NewInstanceSectionLayer* page = openFirstChapter(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->expBar(), nullptr);
    ASSERT_NE(page->staminaBar(), nullptr);
    EXPECT_EQ(textOf(page, "exp_ttf"), "76/152");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRole(c.role);
        engine().notifications().post(SHOPLOGIC_ADD_STAMINA_NOTIFICATION);
        EXPECT_EQ(textOf(page, "level_ttf"), c.level);
        EXPECT_EQ(textOf(page, "exp_ttf"), c.exp);
        EXPECT_EQ(textOf(page, "acivity_ttf"), c.stamina);
        EXPECT_FLOAT_EQ(page->expBar()->percent(), c.expPercent);
        EXPECT_FLOAT_EQ(page->staminaBar()->percent(), c.staminaPercent);
    }
}

TEST_F(NewInstanceSectionLayerTest, ATenTimesSweepShowsItsRewardsAndRedrawsTheLabels) {
    setRole(R"({"3": 1, "5": 60})");
    NewInstanceSectionLayer* page = openFirstChapter(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf(page, "acivity_ttf"), "60/100");
    struct Case {
        const char* name;
        bool sweep;  // else a post with no list
        int stamina;
        std::vector<std::pair<int, size_t>> popups;
    } cases[] = {
        {"the sweep's gold and experience", true, 10, {{DropShowViewLayer::kGameLayerZ, 3}}},
        {"no list", false, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the sweep's change set left of the role.
        setRole(R"({"3": 1, "5": )" + std::to_string(c.stamina) + "}");
        if (c.sweep) {
            script(kAction, kTenBattles, json(R"({"ret": 0, "g": 100, "r_ex": 20, "c_ex": 30})"));
            BattleCopyLogic::share()->action_battle_ten_count(1011);
            ASSERT_TRUE(settle());
        } else {
            engine().notifications().post(BATTLE_TEN_CALLBACK);
        }
        EXPECT_EQ(rewardPopups(), c.popups);
        EXPECT_EQ(textOf(page, "acivity_ttf"), std::to_string(c.stamina) + "/100");
        for (DropShowViewLayer* popup : childrenOf<DropShowViewLayer>(GameLayer::shareScene())) popup->detach(true);
    }
}

TEST_F(NewInstanceSectionLayerTest, BackLeavesForTheChapterListAndALateSectionReplyChangesNothing) {
    lumen::RefPtr<NewInstanceSectionLayer> page = openFirstChapter(0);
    ASSERT_NE(page, nullptr);
    lumen::RefPtr<BattleSceneCCBILayer> map = page->mapLayer();
    ASSERT_NE(map, nullptr);
    const float y = mapY(page.get());
    BattleCopyNode* first = marker(page.get(), 1);
    ASSERT_TRUE(press(page.get(), "on_back_click"));

    // While the page slides out, a section list reaches its map no more.
    BattleCopyLogic::share()->set_battle_copy_section_list(lumen::Array::create());
    engine().notifications().post(QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION);
    script(kQuery, kSectionLogs, json(listReply({section(11, 101, 3), section(12, 102, 3), section(13, 103, 1)})));
    BattleCopyLogic::share()->query_battle_copy_section_log_list(kFirstChapter);
    ASSERT_TRUE(settle());
    advance(GameLayer::kSwapSeconds);

    EXPECT_EQ(marker(page.get(), 1), first);
    EXPECT_EQ(marker(page.get(), 2), nullptr);
    EXPECT_FALSE(map->get_point_node(2)->visible());
    EXPECT_EQ(mapY(page.get()), y);
    lumen::Layer* list = currentPage();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(dynamic_cast<NewInstanceLayer*>(list), nullptr);
    EXPECT_EQ(list->z(), GameLayer::kHomeZ);
    EXPECT_EQ(page->parent(), nullptr);
}
