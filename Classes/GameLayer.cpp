/*
 * Holds the game's main screen: a page in the middle, with the role bar and the navigation bar
 * added beside it, and swaps that page on request. An animated swap has two timers, one on the
 * leaving page that removes it and one on the arriving page that makes it current and returns the
 * state to idle. Until then current_ still names the old page, even after its removal, so its
 * parent is checked before use. The swap without animation first cancels one under way. The shared
 * pointer is set in init and cleared by the destructor or forget.
 */
#include "GameLayer.h"

#include "GameData/CardConfig.h"
#include "GameScene/HomePageLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "Logic/IndianaLogic.h"
#include "Logic/RoleLogic.h"
#include "Logic/TaskLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PlaySoundEffect.h"
#include "Util/Singletons.h"
#include "Util/VisibleRect.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Engine.h"

namespace {
GameLayer* s_instance = nullptr;
}  // namespace

GameLayer* GameLayer::shareScene() { return s_instance; }

// Drops the pointer without deleting the layer, which this pointer does not own.
void GameLayer::forget() { s_instance = nullptr; }

GameLayer::~GameLayer() {
    // A newer layer may have taken the pointer in its own init, so only the layer it names clears
    // it.
    if (s_instance == this) s_instance = nullptr;
    if (card_sheet_loaded_) {
        if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kCardSheet);
    }
}

bool GameLayer::init() {
    if (!lumen::Layer::init()) return false;
    s_instance = this;
    Singletons::join(&GameLayer::forget);
    lumen::Engine* engine = lumen::Engine::current();
    // Remembers whether the load succeeded, so the destructor unloads the sheet only if this layer
    // loaded it.
    card_sheet_loaded_ = engine != nullptr && engine->frames().loadSheet(kCardSheet);
    CardConfig::shareConfig()->load_card_skill_type_list();
    TaskLogic::share()->query_task_list();
    if (HomePageLayer* home = HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer")) {
        addChild(home, kHomeZ);
        current_ = home;
    }
    if (RoleInfoBoardLayer* top = RoleInfoBoardLayer::openCCBIFileNode("RoleInfoBoardLayer", "RoleInfoBoardLayer")) {
        addChild(top, kTopBarZ);
    }
    bottom_ = NavigationButtonLayer::createCCBNodeAndAnmitionmanage("NavigationButtonLayer", "NavigationButtonLayer");
    if (bottom_) addChild(bottom_.get(), kBottomBarZ);
    return true;
}

void GameLayer::onEnter() {
    lumen::Layer::onEnter();
    // Registered before the query below, so a notification posted from that call on reaches
    // onBattleState; onExit takes the observer off again.
    lumen::Engine::current()->notifications().addObserver(this, notification_selector(GameLayer::onBattleState),
                                                          INDIANALOGIC_BATTLE_IN_NOTIFICATION);
    PlaySoundEffect::playBackgroundSound();
    IndianaLogic::share()->query_role_in_battle();
}

void GameLayer::onExit() {
    lumen::Engine::current()->notifications().removeObserver(this, INDIANALOGIC_BATTLE_IN_NOTIFICATION);
    lumen::Layer::onExit();
}

void GameLayer::onBattleState(lumen::Ref*) { RoleLogic::share()->query_new_guide_value(); }

void GameLayer::replayerLayer(lumen::Layer* layer, int z) {
    // While one animated swap runs, a further request is ignored and its page is not added.
    if (state_ != GameLayerReplayerState_Idle) return;
    // A node can have only one parent, so a page that is already attached somewhere is refused, as
    // is null.
    if (layer == nullptr || layer->parent() != nullptr) {
        lumen::logError("GameLayer: no page to swap in");
        return;
    }
    state_ = GameLayerReplayerState_Swapping;
    // Without a current page on this layer there is nothing to slide out, and the new page is
    // simply added.
    if (current_ && current_->parent() == this) {
        outgoing_ = current_;
        lumen::Rect visible = VisibleRect::getVisibleRect();
        // The page leaves to the left by its full visible width: on a screen 640 wide it moves to
        // x = -640 and is then removed.
        auto* slide = lumen::Sequence::create(
            {lumen::MoveTo::create(kSlideSeconds, lumen::Point(-visible.size.width, visible.origin.y)),
             lumen::CallFunc::createN(this, callfuncN_selector(GameLayer::outLayerRemove))});
        slide->setTag(kSwapActionTag);
        current_->runAction(slide);
    }
    addChild(layer, z);
    incoming_ = layer;
    // The delay runs on the arriving page, so completing the swap does not depend on an outgoing
    // page being there.
    auto* settle = lumen::Sequence::create({lumen::DelayTime::create(kSwapSeconds),
                                            lumen::CallFunc::createN(this, callfuncN_selector(GameLayer::inLayerAdd))});
    settle->setTag(kSwapActionTag);
    layer->runAction(settle);
}

void GameLayer::outLayerRemove(lumen::Node* node) {
    if (node != nullptr && node->parent() == this) removeChild(node, true);
    // The reference is cleared only if it still names this node, so a late callback cannot wipe
    // the page of another swap.
    if (static_cast<lumen::Node*>(outgoing_.get()) == node) outgoing_.reset();
}

void GameLayer::inLayerAdd(lumen::Node* node) {
    // Only the swap still under way, with its page still here, completes.
    if (node == nullptr || static_cast<lumen::Node*>(incoming_.get()) != node || node->parent() != this) return;
    current_ = incoming_;
    incoming_.reset();
    state_ = GameLayerReplayerState_Idle;
}

// Ends an animated swap at once by removing both pages involved, and leaves the state idle.
// current_ is not changed here, so it may name a page that is no longer attached.
void GameLayer::cancelAnimatedSwap() {
    if (outgoing_) {
        if (outgoing_->parent() == this) removeChild(outgoing_.get(), true);
        outgoing_.reset();
    }
    if (incoming_) {
        // The pending settle action is stopped first, so inLayerAdd cannot later make the
        // discarded page current.
        incoming_->stopActionByTag(kSwapActionTag);
        if (incoming_->parent() == this) removeChild(incoming_.get(), true);
        incoming_.reset();
    }
    state_ = GameLayerReplayerState_Idle;
}

void GameLayer::replayerLayerForNoAnimition(lumen::Layer* layer, int z) {
    if (layer == nullptr || layer->parent() != nullptr) {
        lumen::logError("GameLayer: no page to swap in");
        return;
    }
    cancelAnimatedSwap();
    // If a swap was just cancelled, the old page has already been removed as outgoing_; the parent
    // check avoids removing it twice.
    if (current_ && current_->parent() == this) removeChild(current_.get(), true);
    addChild(layer, z);
    current_ = layer;
}

// Passes the page up to MainScene, which swaps it at its own level; without a main scene the call
// does nothing.
void GameLayer::replaceToSuperLayer(lumen::Layer* layer) {
    if (MainScene* root = MainScene::shareScene()) root->replayerLayer(layer);
}
