/*
 * Builds each tab's page from the layout of the same name and hands it to the in-game root as the
 * current page. One template does this for all four pages.
 */
#include "GameScene/CenterLayer/EventTabs.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/BlessingLayer.h"
#include "GameScene/CenterLayer/EventHammerGameLayer.h"
#include "GameScene/CenterLayer/EventTakeGoldLayer.h"
#include "GameScene/HomePageLayer.h"
#include "engine/base/Guard.h"

namespace {

template <class Page>
void open(const char* name) {
    GameLayer* game = GameLayer::shareScene();
    // Checked before the page is built, so without an in-game root nothing is created.
    LM_GUARD(game != nullptr);
    Page* page = Page::createCCBNodeAndAnmitionmanage(name, name);
    LM_GUARD(page != nullptr);
    game->replayerLayer(page, EventTabs::kPageZ);
}

}  // namespace

void EventTabs::openBlessing() { open<BlessingLayer>("BlessingLayer"); }

void EventTabs::openTakeGold() { open<EventTakeGoldLayer>("EventTakeGoldLayer"); }

void EventTabs::openHammer() { open<EventHammerGameLayer>("EventHammerGameLayer"); }

void EventTabs::goHome() { open<HomePageLayer>("HomePageLayer"); }
