// The client's network road against the bundled game server over real
// loopback TCP: connect, an action and a query out, their replies back
// through the socket thread and the reply pump, and a push.
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"
#include "support/NetworkRecorders.h"

namespace {

using Endpoint = RecordingEndpoint;
using Receiver = RecordingReceiver;

// Returns the tree by value so that a check can index straight into it.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    NodexJson::parse(text, root);
    return root;
}

}  // namespace

// Starts the game and joins it to server_. The server is a member, so it is built before SetUp
// runs and its port is known when the connect order is given.
class ServerRoundTripTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        setAsideLoginScreen();
        manager_ = SocketManager::getInstance();
        manager_->connectionIPAndPort("127.0.0.1", server_.port());
        // The connect call only starts the work. The flag turns true while the network is pumped,
        // so it has to be waited for before a test sends anything.
        ASSERT_TRUE(pumpNetworkUntil([&] { return manager_->get_is_connection(); }));
        // The client is connected once the system has the connection; the
        // server takes it a moment later.
        ASSERT_TRUE(server_.waitForConnections(1));
        // An endpoint gets its number when it is made. Requests carry that number, and the reply
        // finds its way back by it.
        endpoint_ = lumen::make<Endpoint>();
    }
    gameserver::TestGameServer server_;
    SocketManager* manager_ = nullptr;
    lumen::RefPtr<Endpoint> endpoint_;
};

TEST_F(ServerRoundTripTest, RequestsAndRepliesTakeTheWholeRoad) {
    Json::Value data;
    data["ret"] = 0;
    data["battle_id"] = 77;
    // The reply wraps the scripted data: it repeats action_type 100 and the params of the request,
    // and puts battle_id 77 under data.
    server_.scriptReply(gameserver::kAction, 100, data);
    manager_->sendActionMessage(endpoint_->getDwNetMsgNumber(), R"({"action_type":100,"params":{"battle_type":2}})");
    ASSERT_TRUE(pumpNetworkUntil([&] { return endpoint_->replies.size() == 1; }));
    Json::Value reply = parsed(endpoint_->replies[0]);
    EXPECT_EQ(reply["action_type"].asInt(), 100);
    EXPECT_EQ(reply["params"]["battle_type"].asInt(), 2);
    EXPECT_EQ(reply["data"]["battle_id"].asInt(), 77);
    EXPECT_EQ(manager_->overlayCount(), 0);

    // Requests are indexed in order of arrival, so 0 is the action above and 1 is the query sent
    // below.
    auto request = server_.waitForRequest(0);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->frameType, gameserver::kAction);
    EXPECT_EQ(request->number, endpoint_->getDwNetMsgNumber());

    // A kind the server does not know is answered with the parameter error.
    manager_->sendQueryInfoMessage(endpoint_->getDwNetMsgNumber(), R"({"action_type":999,"params":{}})");
    ASSERT_TRUE(pumpNetworkUntil([&] { return endpoint_->replies.size() == 2; }));
    EXPECT_EQ(parsed(endpoint_->replies[1])["data"]["ret"].asInt(), 100022);
    EXPECT_EQ(server_.waitForRequest(1)->frameType, gameserver::kQuery);
}

TEST_F(ServerRoundTripTest, PushesReachTheReceivers) {
    lumen::RefPtr<Receiver> receiver = lumen::make<Receiver>();
    Json::Value data;
    data["n_n"] = 3;
    ASSERT_TRUE(server_.push(6, data));
    ASSERT_TRUE(pumpNetworkUntil([&] { return receiver->pushes.size() == 1; }));
    EXPECT_EQ(parsed(receiver->pushes[0])["action_type"].asInt(), 6);
    EXPECT_EQ(parsed(receiver->pushes[0])["data"]["n_n"].asInt(), 3);
}

TEST_F(ServerRoundTripTest, AConnectionTheServerClosesIsLost) {
    // Nothing is sent first: the client has to notice the close without a request under way.
    ASSERT_TRUE(server_.closeConnection());
    ASSERT_TRUE(pumpNetworkUntil([&] { return !manager_->get_is_connection(); }));
}

TEST_F(ServerRoundTripTest, DeeplyNestedPushesAndRepliesAreDroppedAndTheClientGoesOn) {
    // Balanced brackets are valid JSON, here nested 1200 deep, so the depth and not the syntax is
    // what gets the text refused.
    const std::string deep = std::string(1200, '[') + std::string(1200, ']');  // 2.4 KB
    ASSERT_EQ(deep.size(), 2400u);
    CoreData* core = CoreData::shareCoreData();
    // Key "9" is what get_gold reads. It goes from 100 to 5 with the push and to 7 with the reply,
    // which shows which messages were applied.
    core->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "9": 100})"));
    lumen::RefPtr<Receiver> receiver = lumen::make<Receiver>();

    // A push: no endpoint is needed.
    ASSERT_TRUE(server_.sendFrame(gameserver::kPush, 0, deep));
    // A dropped push reaches no receiver, so the log line is the sign to wait on.
    ASSERT_TRUE(pumpNetworkUntil([&] { return log_.contains("push dropped"); }));
    EXPECT_TRUE(log_.contains("JSON text not read (2400 bytes)"));
    EXPECT_TRUE(receiver->pushes.empty());
    EXPECT_EQ(core->get_my_role_info()->get_gold(), 100);
    Json::Value change;
    change["game_role"]["9"] = 5;
    // A good push over the same connection shows that the dropped one did not stop the reading.
    ASSERT_TRUE(server_.push(2, change));
    ASSERT_TRUE(pumpNetworkUntil([&] { return receiver->pushes.size() == 1; }));
    EXPECT_EQ(core->get_my_role_info()->get_gold(), 5);

    // The same text as the reply of an action.
    ActionManage* actions = ActionManage::shareManager();
    // The server sends both frames below unasked. The number of the action logic is enough to
    // route them to it.
    const uint32_t number = static_cast<uint32_t>(actions->get_logic()->getDwNetMsgNumber());
    lumen::RefPtr<CountingTarget> screen = lumen::make<CountingTarget>();
    actions->register_target_action_upgrade_card_level(screen.get(), sinvocation_selector(CountingTarget::count));
    // Emptied so that the next wait can only be met by lines logged after this point.
    log_.clear();
    ASSERT_TRUE(server_.sendFrame(gameserver::kAction, number, deep));
    ASSERT_TRUE(pumpNetworkUntil([&] { return log_.contains("reply dropped"); }));
    EXPECT_EQ(screen->calls, 0);
    ASSERT_TRUE(server_.sendFrame(gameserver::kAction, number,
                                  R"({"action_type": 9, "data": {"ret": 0, "game_role": {"9": 7}}})"));
    ASSERT_TRUE(pumpNetworkUntil([&] { return screen->calls == 1; }));
    EXPECT_EQ(core->get_my_role_info()->get_gold(), 7);
    EXPECT_TRUE(manager_->get_is_connection());
}
