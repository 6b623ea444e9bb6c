/*
 * Chooses and builds the page shown after a battle, by battle type. pageFor answers directly for
 * the types with a fixed page, while an instance battle goes through instancePage, which follows
 * the node, section and chapter rows to tell the chapter map from the chapter list. Nothing is put
 * on the stage here: the caller gets the page together with the z to add it at.
 */
#include "WarScene/BattleReturn.h"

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
#include "Logic/BattleCopyLogic.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/BattleTypes.h"
#include "engine/platform/Log.h"

namespace {

// The z of the pages that lie above the bars' level.
constexpr int kHighZ = 4;

// The layout files of the pages, each the page's class name too.
constexpr const char* kIndiana = "IndianaLayer";
constexpr const char* kChapterList = "NewInstanceLayer";
constexpr const char* kChapterMap = "NewInstanceSectionLayer";
constexpr const char* kTower = "BattlePassLevelLayer";
constexpr const char* kWorldBoss = "WorldBossLayer";
constexpr const char* kArena = "RankLayer";
constexpr const char* kRoad = "RoadToVictoryLayer";
constexpr const char* kHome = "HomePageLayer";

// A page built from the layout that bears its class's name.
template <class T>
T* page(const char* name) {
    return T::createCCBNodeAndAnmitionmanage(name, name);
}

}  // namespace

BattleReturn::Page BattleReturn::pageFor(BattleInitObject* init) {
    // Type 0 stands in for a null init, and the log in the default case repeats the test because
    // init may still be null there.
    switch (init != nullptr ? init->get_battle_type() : 0) {
        case E_BATTLE_TYPE_INDIANA: return {page<IndianaLayer>(kIndiana), GameLayer::kHomeZ};
        case E_BATTLE_TYPE_COPY: return instancePage(init);
        case E_BATTLE_TYPE_PASS_LEVEL: return {page<BattlePassLevelLayer>(kTower), GameLayer::kHomeZ};
        case E_BATTLE_TYPE_WORLD_BOSS: return {page<WorldBossLayer>(kWorldBoss), kHighZ};
        case E_BATTLE_TYPE_ARENA: return {page<RankLayer>(kArena), GameLayer::kHomeZ};
        case E_BATTLE_TYPE_ROAD_TO_VICTORY: return {page<RoadToVictoryLayer>(kRoad), GameLayer::kHomeZ};
        default:
            lumen::logError("battle type %d has no page to go back to", init != nullptr ? init->get_battle_type() : 0);
            return {page<HomePageLayer>(kHome), GameLayer::kHomeZ};
    }
}

// The node's section's chapter: its map for a story chapter, the chapter
// list for the others and when a row of the way is missing.
BattleReturn::Page BattleReturn::instancePage(BattleInitObject* init) {
    BattleConfig* config = BattleConfig::shareConfig();
    battle_copy_nodeObject* node = init->get_bcn_config();
    // Each lookup runs only if the one before it found a row, so a gap at any step ends as a null
    // chapter.
    battle_copy_sectionObject* section =
        node != nullptr ? config->loadSectionToSectionId(node->getbattle_copy_node_section_id()) : nullptr;
    battle_copyObject* chapter =
        section != nullptr ? config->loadChaterForId(section->getbattle_copy_section_capter_id()) : nullptr;
    // Logged apart from the choice below, since a chapter of another type also leads to the list
    // but is no error.
    if (chapter == nullptr) {
        lumen::logError("battle node %d has no chapter: back to the chapter list", init->get_battle_node_id());
    }
    if (chapter == nullptr || chapter->getbattle_copy_type() != BattleCopyLogic::kStoryChapter) {
        return {page<NewInstanceLayer>(kChapterList), GameLayer::kHomeZ};
    }
    NewInstanceSectionLayer* map = page<NewInstanceSectionLayer>(kChapterMap);
    // The chapter can only be filled in on a page that was built; a null one is passed on to the
    // caller.
    if (map == nullptr) return {nullptr, kHighZ};
    // page() builds the map without knowing the chapter, so its id and scene layout are given
    // here, before the caller shows it.
    map->set_chapter_id(chapter->getbattle_copy_id());
    map->upload_scene_filename(chapter->getbattle_copy_battle_scene_ccbi_name());
    return {map, kHighZ};
}
