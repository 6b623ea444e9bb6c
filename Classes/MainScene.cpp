/*
 * Keeps one screen at a time under the root layer and swaps it, lays the guide above it and passes
 * the back key to the host. init publishes the root in s_instance before it builds the login
 * screen, so code run by that build can already reach it through shareScene. The pointer owns
 * nothing; forget and the destructor clear it.
 */
#include "MainScene.h"

#include "Alert/AlertNode.h"
#include "ControllScene/NewbieGuideLayer.h"
#include "LoginScene/LoginLayer.h"
#include "Protocol/SocketManager.h"
#include "Util/Singletons.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace {
MainScene* s_instance = nullptr;
}

lumen::Scene* MainScene::scene() {
    lumen::Scene* scene = lumen::Scene::create();
    scene->addChild(MainScene::create());
    return scene;
}

MainScene* MainScene::shareScene() { return s_instance; }

void MainScene::forget() { s_instance = nullptr; }

MainScene::~MainScene() {
    // A newer root may have taken the pointer over, and an older one that dies late must not clear
    // it.
    if (s_instance == this) s_instance = nullptr;
}

bool MainScene::init() {
    if (!lumen::Layer::init()) return false;
    setKeypadEnabled(true);
    s_instance = this;
    Singletons::join(&MainScene::forget);
    SocketManager::getInstance();
    willEnterForgroud();
    LoginLayer* login = LoginLayer::create();
    if (login != nullptr) {
        addChild(login, 0);
        current_ = login;
    }
    return true;
}

void MainScene::replayerLayer(lumen::Layer* layer) {
    if (state_ != MainSceneReplayerState_Idle) return;
    if (layer == nullptr) {
        lumen::logError("MainScene: no screen to swap in");
        return;
    }
    // A screen that was detached or moved to another parent is left alone; the new one is added
    // either way.
    if (current_ && current_->parent() == this) removeChild(current_.get(), true);
    addChild(layer, 0);
    current_ = layer;
}

void MainScene::add_newbie_guide(int step) {
    if (childByTag(kNewbieGuideTag) != nullptr) return;  // one guide at a time
    NewbieGuideLayer* guide = NewbieGuideLayer::createCCBNodeAndAnmitionmanage("NewbieGuideLayer", "NewbieGuideLayer");
    if (guide == nullptr) return;  // no guide, no guide flag
    // From here until setNewbieGuide(false) is called, onBackKey does nothing.
    setNewbieGuide(true);
    guide->set_curr_guide(step);
    addChild(guide, kGuideZ, kNewbieGuideTag);
}

void MainScene::inLayerAdd(lumen::Node* node) {
    auto* layer = dynamic_cast<lumen::Layer*>(node);
    if (layer != nullptr && layer->parent() == this) current_ = layer;
    // Whatever node came in, the state returns to idle, without which replayerLayer would refuse
    // every later swap.
    state_ = MainSceneReplayerState_Idle;
}

void MainScene::outLayerRemove(lumen::Node* node) {
    if (node != nullptr) node->detach(true);
}

void MainScene::onBackKey() {
    if (guide_) return;
    if (lumen::Engine* engine = lumen::Engine::current()) engine->host().sendMessage("back_key_press", "");
}

void MainScene::alertNodeClickedButton(AlertNode* alert, int index) {
    if (alert != nullptr && alert->tag() == kOpenAlertTag && index == 0) {
        if (lumen::Engine* engine = lumen::Engine::current()) engine->director().end();
    }
}
