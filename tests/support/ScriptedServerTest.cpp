#include "support/ScriptedServerTest.h"

#include <gtest/gtest.h>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameLayer.h"
#include "MainScene.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "support/ReplyProbe.h"

void ScriptedServerTest::SetUp() {
    GameTest::SetUp();
    launch();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    ASSERT_TRUE(server_.waitForConnections(1));
}

RequestManager* ScriptedServerTest::managerFor(uint32_t frameType) {
    if (frameType == gameserver::kAction) return ActionManage::shareManager();
    return QueryActionManage::shareManager();
}

lumen::RefPtr<ReplyProbe> ScriptedServerTest::probe() {
    return ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
}

std::optional<ScriptedServerTest::Received> ScriptedServerTest::exchange(RequestManager* manager,
                                                                         const std::string& key,
                                                                         const std::function<void()>& send) {
    lumen::RefPtr<ReplyProbe> ear = probe();
    ear->listen(manager, key);
    const size_t index = server_.requests().size();
    send();
    // The whole dispatch runs in the frame that brings the reply.
    if (!ear->waitFor(1)) return std::nullopt;
    return server_.waitForRequest(index);
}

void ScriptedServerTest::expectSent(const std::optional<Received>& request, uint32_t frameType, int kind,
                                    const std::string& params) {
    ASSERT_TRUE(request.has_value()) << "no reply came";
    EXPECT_EQ(request->frameType, frameType);
    EXPECT_EQ(request->json["action_type"].asInt(), kind);
    EXPECT_EQ(request->json["params"], json(params)) << request->text;
}

Json::Value ScriptedServerTest::json(const std::string& text) {
    Json::Value value;
    NodexJson::parse(text, value);
    return value;
}

GameLayer* ScriptedServerTest::showGame() {
    lumen::RefPtr<ReplyProbe> ear = probe();
    ear->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_IN_BATTLE));
    GameLayer* game = GameLayer::create();
    root()->replayerLayer(game);
    EXPECT_TRUE(ear->waitFor(1).has_value()) << "the in-game root's in-battle query was not answered";
    // What follows from the answer (the guide value, the task list) is
    // answered too, so that a test's own requests are the next the server sees.
    SocketManager* sockets = SocketManager::getInstance();
    EXPECT_TRUE(pumpNetworkUntil([sockets] { return sockets->overlayCount() == 0; }))
        << "the in-game root's entry requests were not answered";
    return game;
}

std::vector<std::string> ScriptedServerTest::alertTexts() const {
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
