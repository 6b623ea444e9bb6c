#include "support/GameTest.h"

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameLayer.h"
#include "GameStartup.h"
#include "MainScene.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"

#include <chrono>

void GameTest::SetUp() {
    ThreadedEngineTest::SetUp();
    // The update road's gate: a port where nothing listens, so the check
    // fails at once whatever runs on this machine (a test that plays the
    // road writes its own settings).
    writeWritable("game_settings.json", "{\"gate_host\": \"http://127.0.0.1:1/\"}");
    usePaths();
}

void GameTest::usePaths() {
    GameStartup::setPaths(GAME_RESOURCES_DIR, writable_);
    GameStartup::setHost(nullptr);  // keep the fixture's host
}

void GameTest::launch(int width, int height) { GameStartup::surfaceCreated(width, height); }

void GameTest::setAsideLoginScreen() { root()->replayerLayer(lumen::Layer::create()); }

void GameTest::relaunch(int width, int height) {
    restartEngine();
    usePaths();
    launch(width, height);
}

MainScene* GameTest::root() { return MainScene::shareScene(); }

lumen::Layer* GameTest::currentPage() {
    GameLayer* game = GameLayer::shareScene();
    return game != nullptr ? game->getCurrLayer() : nullptr;
}

bool GameTest::pumpNetworkUntil(const std::function<bool()>& done, double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Blocks until the socket thread posts something (or 20 ms pass).
        CFSocketConnectLog::CreateNew()->Pump().Wait(20);
        engine().step(SocketManager::kPumpSeconds);
    }
    return true;
}

std::vector<std::string> GameTest::alertTexts() {
    std::vector<std::string> texts;
    AlertManager* manager = AlertManager::existingInstance();
    if (manager == nullptr || manager->getQueue() == nullptr) return texts;
    for (lumen::Ref* item : *manager->getQueue()) {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(item);
        texts.push_back(alert != nullptr && alert->contextLabel() != nullptr ? alert->contextLabel()->getString()
                                                                             : std::string("(not a one-button alert)"));
    }
    return texts;
}
