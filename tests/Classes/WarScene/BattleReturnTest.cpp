// The touched result panel's return, by the battle description's type: the
// page the battle was launched from, at its z on the in-game root, the
// story chapter's map with its chapter, the chapter list when a row of the
// way is missing, home for a type of no page; the battle page itself is
// gone and freed, and never left current.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "GameData/BattleConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelLayer.h"
#include "GameScene/CenterLayer/IndianaLayer.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "GameScene/CenterLayer/RankLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossLayer.h"
#include "GameScene/HomePageLayer.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/core/Engine.h"
#include "support/ScriptedServerTest.h"

namespace {

// The battle page holding the description of a battle of that type on
// that node.
lumen::RefPtr<BattlefieldSceneLayer> battleOf(int type, int node) {
    lumen::RefPtr<BattlefieldSceneLayer> page = BattlefieldSceneLayer::create();
    page->set_battle_init_object(BattleInitObject::create_json("{\"i\": 41, \"tp\": " + std::to_string(type) +
                                                               ", \"toi\": " + std::to_string(node) + "}"));
    return page;
}

void touchThePanel() { lumen::Engine::current()->notifications().post(BATTLEEND_NOTIFICATION); }

}  // namespace

class BattleReturnTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        // Node 1 is the one the snatch, boss, arena and road battles take.
        writeWritable("Json/battle_copy_node.json", R"([{"id": 1, "section_id": 0},
            {"id": 5, "section_id": 50}, {"id": 6, "section_id": 60}, {"id": 4, "section_id": 40},
            {"id": 8, "section_id": 80}, {"id": 9, "section_id": 90}])");
        writeWritable("Json/battle_copy_section.json", R"([{"id": 50, "capter_id": 3},
            {"id": 60, "capter_id": 11}, {"id": 40, "capter_id": 21}, {"id": 90, "capter_id": 99}])");
        writeWritable("Json/battle_copy.json",
                      R"([{"id": 3, "type": 1, "battle_scene_ccbi_name": "BattleSceneChapter3"},
            {"id": 11, "type": 2, "battle_scene_ccbi_name": "BattleSceneChapter11"},
            {"id": 21, "type": 3, "battle_scene_ccbi_name": "BattleSceneChapter21"}])");
        engine().files().purgeCache();
        BattleConfig::clear();
        showGamePastTheGuide();
        game_ = GameLayer::shareScene();
    }
    void TearDown() override {
        leaveBattle();
        ScriptedServerTest::TearDown();
    }

    GameLayer* game_ = nullptr;
};

TEST_F(BattleReturnTest, EachBattleTypeGoesBackToItsPage) {
    struct Case {
        const char* name;
        int type;
        int node;
        const std::type_info& page;
        int z;
        int chapter;          // of the story map
        const char* mapFile;  // of the story map
    };
    const Case cases[] = {
        {"snatch", E_BATTLE_TYPE_INDIANA, 0, typeid(IndianaLayer), 1, 0, ""},
        {"story", E_BATTLE_TYPE_COPY, 5, typeid(NewInstanceSectionLayer), 4, 3, "BattleSceneChapter3"},
        {"activity", E_BATTLE_TYPE_COPY, 6, typeid(NewInstanceLayer), 1, 0, ""},
        {"challenge", E_BATTLE_TYPE_COPY, 4, typeid(NewInstanceLayer), 1, 0, ""},
        {"no node row", E_BATTLE_TYPE_COPY, 7, typeid(NewInstanceLayer), 1, 0, ""},
        {"no section row", E_BATTLE_TYPE_COPY, 8, typeid(NewInstanceLayer), 1, 0, ""},
        {"no chapter row", E_BATTLE_TYPE_COPY, 9, typeid(NewInstanceLayer), 1, 0, ""},
        {"tower", E_BATTLE_TYPE_PASS_LEVEL, 5, typeid(BattlePassLevelLayer), 1, 0, ""},
        {"world boss", E_BATTLE_TYPE_WORLD_BOSS, 0, typeid(WorldBossLayer), 4, 0, ""},
        {"arena", E_BATTLE_TYPE_ARENA, 0, typeid(RankLayer), 1, 0, ""},
        {"road to victory", E_BATTLE_TYPE_ROAD_TO_VICTORY, 0, typeid(RoadToVictoryLayer), 1, 0, ""},
        {"no type", 0, 5, typeid(HomePageLayer), 1, 0, ""},
        {"an unknown type", 9, 5, typeid(HomePageLayer), 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.node == 7) log_.expectCheck("BattleInitObject.cpp", "init_json");
        lumen::RefPtr<BattlefieldSceneLayer> battle = battleOf(c.type, c.node);
        // The panel of an arena battle is an instance battle's: the return
        // goes by the description all the same.
        battle->setBattleType(E_BATTLE_TYPE_COPY);
        game_->replayerLayerForNoAnimition(battle.get(), 4);

        touchThePanel();
        lumen::Layer* page = game_->getCurrLayer();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(typeid(*page), c.page);
        EXPECT_EQ(page->parent(), game_);
        EXPECT_EQ(page->z(), c.z);
        if (auto* map = dynamic_cast<NewInstanceSectionLayer*>(page)) {
            EXPECT_EQ(map->get_chapter_id(), c.chapter);
            EXPECT_EQ(map->scene_filename(), c.mapFile);
        }
        EXPECT_EQ(battle->parent(), nullptr);
        EXPECT_EQ(findFirst<BattlefieldSceneLayer>(game_), nullptr);
        // Nothing holds the battle page past the frame: not the root, not a swap.
        stepFrames(1);
        EXPECT_EQ(battle->refCount(), 1u);
        EXPECT_EQ(game_->getCurrLayer(), page);
        // It left the stage: another touch does nothing.
        touchThePanel();
        EXPECT_EQ(game_->getCurrLayer(), page);
    }
}

// A battle resumed at game entry is the current screen, with no in-game
// root behind it: the return makes one and puts the page on it.
TEST_F(BattleReturnTest, ABattleResumedAtEntryGoesBackIntoANewInGameRoot) {
    MainScene* root = MainScene::shareScene();
    ASSERT_NE(root, nullptr);
    lumen::RefPtr<BattlefieldSceneLayer> battle = battleOf(E_BATTLE_TYPE_ARENA, 0);
    // Kept, so that the new root cannot be made at the old one's address.
    lumen::RefPtr<GameLayer> old(game_);
    root->replayerLayer(battle.get());
    GameLayer::forget();
    stepFrames(1);

    touchThePanel();
    GameLayer* game = GameLayer::shareScene();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game, old.get());
    EXPECT_EQ(root->getCurrLayer(), game);
    auto* rank = dynamic_cast<RankLayer*>(game->getCurrLayer());
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->z(), GameLayer::kHomeZ);
    EXPECT_EQ(battle->parent(), nullptr);
    stepFrames(1);
    EXPECT_EQ(battle->refCount(), 1u);
    settle();
}
