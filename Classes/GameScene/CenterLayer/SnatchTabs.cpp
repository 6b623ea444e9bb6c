/*
 * Moves between pages by building the wanted one from its layout and handing it to GameLayer; the
 * three routes differ only in page type and name.
 */
#include "GameScene/CenterLayer/SnatchTabs.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/EnemyIndianaLayer.h"
#include "GameScene/CenterLayer/IndianaLayer.h"
#include "GameScene/HomePageLayer.h"

namespace {

// The name serves as both layout file and class name, and without an in-game root no page is
// built.
template <class Page>
void swapIn(const char* name) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    Page* page = Page::createCCBNodeAndAnmitionmanage(name, name);
    LM_GUARD(page != nullptr);
    game->replayerLayer(page, GameLayer::kHomeZ);
}

}  // namespace

void SnatchTabs::openIndiana() { swapIn<IndianaLayer>(IndianaLayer::kFile); }

void SnatchTabs::openEnemies() { swapIn<EnemyIndianaLayer>(EnemyIndianaLayer::kFile); }

void SnatchTabs::goHome() { swapIn<HomePageLayer>("HomePageLayer"); }
