/*
 * Opens the bag's pages and the home page. Each opener builds its page from a layout and gives it
 * to swapIn, which makes it the shared GameLayer's next page; no state is kept here.
 */
#include "GameScene/CenterLayer/BagTabs.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/Equip/EquipInventoryLayer.h"
#include "GameScene/CenterLayer/ItemChipComposeLayer.h"
#include "GameScene/CenterLayer/ItemChipLayer.h"
#include "GameScene/CenterLayer/ItemListLayer.h"
#include "GameScene/HomePageLayer.h"

namespace {

// The root's default z is 3, above the top status bar, so the bag's z of 1 must be passed
// explicitly.
void swapIn(lumen::Layer* page) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr && page != nullptr);
    game->replayerLayer(page, BagTabs::kPageZ);
}

}  // namespace

// Only here do the two names differ; the other openers pass the same name twice.
void BagTabs::openItems() { swapIn(ItemListLayer::createCCBNodeAndAnmitionmanage("ItemLayer", "ItemListLayer")); }

void BagTabs::openChips() { swapIn(ItemChipLayer::createCCBNodeAndAnmitionmanage("ItemChipLayer", "ItemChipLayer")); }

void BagTabs::openCompose() {
    swapIn(
        ItemChipComposeLayer::createCCBNodeAndAnmitionmanage(ItemChipComposeLayer::kFile, ItemChipComposeLayer::kFile));
}

void BagTabs::openEquipment() {
    swapIn(EquipInventoryLayer::createCCBNodeAndAnmitionmanage(EquipInventoryLayer::kFile, EquipInventoryLayer::kFile));
}

void BagTabs::goHome() { swapIn(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer")); }
