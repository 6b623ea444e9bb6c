/*
 * Brings the game up against a local test server before each test, and gives the test ways to
 * script replies and read back what was sent and shown. SetUp() connects, scripts the guide value,
 * swaps in the in-game root and then waits for its entry requests; the guide value must be
 * scripted before the root asks for it.
 */
#include "support/ScriptedGameTest.h"

#include "Alert/AlertManager.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "MainScene.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "engine/base/Integer.h"
#include "server/rules/KindNumbers.h"

void ScriptedGameTest::SetUp() {
    GameTest::SetUp();
    launch();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    // A failed assertion leaves SetUp() at once, so the root is not built without a connection.
    ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    script(gameserver::kQuery, gameserver::kinds::query("query_new_guide_value"),
           R"({"ret": 0, "new_guide_value": 801})");
    root()->replayerLayer(GameLayer::create());
    ASSERT_EQ(root()->getCurrLayer(), GameLayer::shareScene());
    ASSERT_TRUE(settle());
}

void ScriptedGameTest::script(uint32_t frameType, int kind, const std::string& data) {
    Json::Value parsed;
    // On text that is not JSON this returns from script() only: nothing is scripted and the caller
    // runs on in a test already marked failed.
    ASSERT_TRUE(NodexJson::parse(data, parsed)) << data;
    server_.scriptReply(frameType, kind, parsed);
}

bool ScriptedGameTest::settle() {
    // A request holds this up only through the overlay it adds.
    return pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; });
}

std::vector<Json::Value> ScriptedGameTest::paramsOf(uint32_t frameType, int kind) const {
    std::vector<Json::Value> out;
    for (const auto& request : server_.requests()) {
        // The frame type is compared too, so the same number sent under another frame type is left
        // out.
        if (request.frameType == frameType && request.json["action_type"].asInt() == kind)
            out.push_back(request.json["params"]);
    }
    return out;
}

size_t ScriptedGameTest::alerts() {
    AlertManager* manager = AlertManager::existingInstance();
    return manager != nullptr && manager->getQueue() != nullptr ? manager->getQueue()->count() : 0;
}

std::vector<std::pair<int, size_t>> ScriptedGameTest::rewardPopups() {
    std::vector<std::pair<int, size_t>> out;
    // Needs a live in-game root and looks at its direct children only. A popup with no drop list
    // is still listed, for example as (5, 0).
    for (lumen::Node* child : GameLayer::shareScene()->children()) {
        if (auto* popup = dynamic_cast<DropShowViewLayer*>(child)) {
            lumen::Array* drops = popup->get_drop_object_list();
            out.emplace_back(child->z(), drops != nullptr ? drops->count() : 0);
        }
    }
    return out;
}

std::string ScriptedGameTest::describe(lumen::Ref* payload) {
    if (payload == nullptr) return "-";
    if (auto* number = lumen::as<lumen::Integer>(payload)) return std::to_string(number->value());
    return "object";
}
