/*
 * Drives SocketManager from both ends: directly, by handing it replies and pushes as if they had
 * arrived, and over loopback TCP against a RawPeer that reads and writes raw frames. The direct
 * tests cover the count behind the waiting overlay, the numbering of endpoints and the order and
 * lifetime of the two registration lists. The TCP tests cover connecting, cutting the byte stream
 * into frames and the alerts shown when a connection fails or ends. Results of the socket work
 * show up only while the network is pumped, so those tests wait on a condition before they check.
 */
#include <cerrno>
#include <string>
#include <vector>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "ControllScene/GuideTags.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "support/GameTest.h"
#include "support/NetworkRecorders.h"
#include "support/NotificationRecorder.h"
#include "support/RawPeer.h"

namespace {

using Endpoint = RecordingEndpoint;
using Receiver = RecordingReceiver;

}  // namespace

// Starts the game without opening a connection. Tests that need one call connectTo with their own
// peer, and the others use the manager as it is.
class SocketManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Written before launch so that the game has these texts when it builds an alert. 200005
        // is the title, 200006 begins the text of a failed connect and 200007 that of a lost
        // connection; the error number follows the colon.
        writeWritable("Json/string.json", R"([{"id": 200005, "desc": "网络"}, {"id": 200006, "desc": "连接失败:"},
            {"id": 200007, "desc": "连接断开:"}])");
        launch();
        setAsideLoginScreen();
        manager_ = SocketManager::getInstance();
        // Made before any test connects, so the first status post is recorded too.
        status_ = NotificationRecorder::create({SERVICE_CONNECTION_STATUS});
    }
    // Finds the overlay by its z of 99999 among the children of the root, and gives null when none
    // is up.
    lumen::Node* overlayOnRoot() {
        for (lumen::Node* child : root()->children()) {
            if (child->z() == 99999) return child;
        }
        return nullptr;
    }
    // Null both when no child has the tag and when the child is of another type.
    AlertOneButtonNode* shownAlert() { return dynamic_cast<AlertOneButtonNode*>(root()->childByTag(kOpenAlertTag)); }
    // The order matters: the connect order goes out first, the peer then takes the connection, and
    // pumping lets the manager learn of it. A failed accept ends the call without the wait.
    bool connectTo(RawPeer& peer) {
        manager_->connectionIPAndPort(peer.host(), peer.port());
        return peer.accept() && pumpNetworkUntil([&] { return manager_->get_is_connection(); });
    }
    SocketManager* manager_ = nullptr;
    lumen::RefPtr<NotificationRecorder> status_;
};

TEST_F(SocketManagerTest, TheOverlayStaysUntilEveryRequestHasItsReply) {
    // The count goes up with each request even though this test opens no connection.
    manager_->sendActionMessage(1, "{}");
    manager_->sendQueryInfoMessage(1, "{}");
    ASSERT_NE(overlayOnRoot(), nullptr);
    EXPECT_NE(dynamic_cast<ConnectionToServerLayer*>(overlayOnRoot()), nullptr);
    EXPECT_EQ(manager_->overlayCount(), 2);
    // The requests went out under number 1 and this reply names 9, yet it counts: the overlay goes
    // by how many replies came, not by whose they are. The count runs 2, 1, 0, and the overlay
    // leaves at 0.
    manager_->returnActionMessage(9, "{}");
    EXPECT_NE(overlayOnRoot(), nullptr);
    manager_->returnActionMessage(9, "{}");
    EXPECT_EQ(overlayOnRoot(), nullptr);
    manager_->returnActionMessage(9, "{}");  // never below 0
    EXPECT_EQ(manager_->overlayCount(), 0);

    // Hides the overlay for the next request only. The send after that one raises it again.
    manager_->cancel_one_animition();
    manager_->sendActionMessage(1, "{}");
    EXPECT_EQ(overlayOnRoot(), nullptr);
    manager_->returnActionMessage(1, "{}");
    EXPECT_EQ(manager_->overlayCount(), 0);
    manager_->sendActionMessage(1, "{}");
    EXPECT_NE(overlayOnRoot(), nullptr);

    // A request too large for one frame is not sent and raises nothing.
    manager_->sendActionMessage(1, std::string(wire::kPayloadMax + 1, ' '));
    // The 1 is left from the request before. The payload was one byte over kPayloadMax, so it
    // added nothing.
    EXPECT_EQ(manager_->overlayCount(), 1);
    EXPECT_TRUE(log_.contains("do not fit one frame"));
}

TEST_F(SocketManagerTest, EndpointNumbersAndReplyRouting) {
    // The login screen's reply registration numbered the action endpoint
    // when the game started.
    const int given = static_cast<int>(manager_->endpoints()->count());
    lumen::RefPtr<Endpoint> first = lumen::make<Endpoint>();  // registered when made
    lumen::RefPtr<Endpoint> second = lumen::make<Endpoint>();
    manager_->registerInvocation(first.get());  // keeps its number
    // Reading the count as the last number given holds only while no endpoint has been removed
    // since the start.
    EXPECT_EQ(first->getDwNetMsgNumber(), given + 1);
    EXPECT_EQ(second->getDwNetMsgNumber(), given + 2);
    first->removeInvocation();
    // The list is one shorter after the removal, so a number taken from its length would give
    // second's number out again.
    lumen::RefPtr<Endpoint> third = lumen::make<Endpoint>();
    EXPECT_EQ(third->getDwNetMsgNumber(), given + 3);  // numbers are never reused

    manager_->returnActionMessage(second->getDwNetMsgNumber(), R"({"ret":0})");
    manager_->returnActionMessage(first->getDwNetMsgNumber(), R"({"ret":1})");  // removed: dropped
    EXPECT_EQ(second->replies, std::vector<std::string>{R"({"ret":0})"});
    EXPECT_TRUE(first->replies.empty());
}

TEST_F(SocketManagerTest, PushesReachEveryReceiverInOrderAndLeaveTheOverlay) {
    // Both receivers write to this one list, which makes the order between them visible. b is made
    // before a, so sorting by name would not pass.
    std::vector<std::string> heard;
    lumen::RefPtr<Receiver> b = lumen::make<Receiver>(&heard, "b");  // on the list when made
    lumen::RefPtr<Receiver> a = lumen::make<Receiver>(&heard, "a");
    manager_->registerPushNotification(b->logic());  // already there: keeps its place
    manager_->sendActionMessage(1, "{}");
    manager_->returnPushMessage(R"({"action_type": 5, "data": {"n_n": 17}})");
    const std::string push = R"({"action_type":5,"data":{"n_n":17}})";
    EXPECT_EQ(heard, (std::vector<std::string>{"b " + push, "a " + push}));
    // The request is still waiting: a push is not a reply and takes nothing off the count.
    EXPECT_EQ(manager_->overlayCount(), 1);
    EXPECT_TRUE(log_.contains("push(5), number(17)"));
}

namespace {

// Copies the bare pointers, without retaining them, so that lists can be compared by identity and
// order.
std::vector<lumen::Ref*> items(lumen::Array* array) { return std::vector<lumen::Ref*>(array->begin(), array->end()); }

}  // namespace

TEST_F(SocketManagerTest, EndpointsAndReceiversFreedWithoutReleaseLogicLeaveTheLists) {
    std::vector<lumen::Ref*> listed = items(manager_->endpoints());  // the game's own
    lumen::RefPtr<Endpoint> kept = lumen::make<Endpoint>();
    listed.push_back(kept.get());
    lumen::RefPtr<Endpoint> dropped = lumen::make<Endpoint>();
    const int number = dropped->getDwNetMsgNumber();
    lumen::WeakPtr<Endpoint> watch = dropped.get();
    stepFrames(1);  // the pool lets go of both
    // With the pool drained this is the last reference, so the endpoint is freed here unless the
    // list holds one of its own.
    dropped.reset();
    EXPECT_EQ(watch.get(), nullptr) << "the list kept a freed endpoint alive";
    EXPECT_EQ(items(manager_->endpoints()), listed);
    manager_->returnActionMessage(number, "{}");  // reaches nobody
    lumen::RefPtr<Endpoint> next = lumen::make<Endpoint>();
    EXPECT_EQ(next->getDwNetMsgNumber(), number + 1) << "numbers are never reused";
    EXPECT_TRUE(kept->replies.empty());

    std::vector<std::string> heard;
    lumen::RefPtr<Receiver> a = lumen::make<Receiver>(&heard, "a");
    // Registered between a and b, so its going must close a gap in the middle of the list without
    // disturbing the order. The retain keeps it alive when the pool is drained below.
    BattPushLogic* orphan = BattPushLogic::create();
    orphan->retain();
    lumen::RefPtr<CountingTarget> counter = lumen::make<CountingTarget>();
    orphan->addTargetWithActionFor(counter.get(), sinvocation_selector(CountingTarget::count));
    lumen::RefPtr<Receiver> b = lumen::make<Receiver>(&heard, "b");
    stepFrames(1);
    orphan->release();  // its owner lets go without releaseLogic
    EXPECT_EQ(items(manager_->get_pushList()), (std::vector<lumen::Ref*>{a->logic(), b->logic()}));
    manager_->returnPushMessage(R"({"action_type": 5, "data": {}})");
    const std::string push = R"({"action_type":5,"data":{}})";
    EXPECT_EQ(heard, (std::vector<std::string>{"a " + push, "b " + push}));
    EXPECT_EQ(counter->calls, 0);

    // The push-list setter takes the receivers of an array in its order,
    // and not the array itself.
    lumen::Array* order = lumen::Array::create();
    order->append(b->logic());
    order->append(a->logic());
    manager_->set_pushList(order);
    // Takes b out of the caller's array. Had the manager kept that array, only a would hear the
    // next push.
    order->removeAt(0);
    heard.clear();
    manager_->returnPushMessage(R"({"action_type": 5, "data": {}})");
    EXPECT_EQ(heard, (std::vector<std::string>{"b " + push, "a " + push}));
    EXPECT_EQ(items(manager_->get_pushList()), (std::vector<lumen::Ref*>{b->logic(), a->logic()}));
    EXPECT_EQ(log_.checks(), 0u);
}

TEST_F(SocketManagerTest, AFailedConnectShowsItsAlertWithTheErrorNumber) {
    // Nothing listens on this port, so the system refuses the connection with ECONNREFUSED.
    manager_->connectionIPAndPort("127.0.0.1", RawPeer::closedPort());
    ASSERT_TRUE(pumpNetworkUntil([&] { return status_->posts().size() == 1; }));
    // The status posted is 0 for a failed connect and 1 for one that succeeded.
    EXPECT_EQ(lumen::as<lumen::Integer>(status_->posts()[0].object.get())->value(), 0);
    ASSERT_TRUE(pumpNetworkUntil([&] { return shownAlert() != nullptr; }));
    EXPECT_EQ(shownAlert()->titleLabel()->getString(), "网络");
    EXPECT_EQ(shownAlert()->contextLabel()->getString(), "连接失败:" + std::to_string(ECONNREFUSED));
    EXPECT_TRUE(press(shownAlert(), "on_one_button_click"));
    EXPECT_EQ(host().exitRequests(), 0);  // a failed connect only informs
}

TEST_F(SocketManagerTest, AnAddressTooLongForTheConnectRecordIsRefused) {
    // The order is turned down for its 29-character host name, but the player sees the same alert
    // as for a network failure, with EINVAL as its number.
    manager_->connectionIPAndPort("a-very-long-host-name.example", 80);
    ASSERT_TRUE(pumpNetworkUntil([&] { return shownAlert() != nullptr; }));
    EXPECT_EQ(shownAlert()->contextLabel()->getString(), "连接失败:" + std::to_string(EINVAL));
    EXPECT_TRUE(log_.contains("too long for a connect order"));
}

TEST_F(SocketManagerTest, RepliesComeBackThroughTheCutterAndThePump) {
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    EXPECT_EQ(lumen::as<lumen::Integer>(status_->posts().back().object.get())->value(), 1);
    lumen::RefPtr<Endpoint> endpoint = lumen::make<Endpoint>();
    manager_->registerInvocation(endpoint.get());

    const std::string json = R"({"action_type":1,"params":{}})";
    manager_->sendActionMessage(endpoint->getDwNetMsgNumber(), json);
    std::vector<uint8_t> request = peer.readFrame();
    // A frame is 20 bytes of header, the JSON and one closing byte. The header holds the frame
    // type at offset 4 and the endpoint number at offset 12.
    ASSERT_EQ(request.size(), 21u + json.size());
    EXPECT_EQ(std::string(request.begin() + 20, request.end() - 1), json);
    EXPECT_EQ(wire::readWord(request.data() + 4), wire::kFrameAction);
    EXPECT_EQ(wire::readWord(request.data() + 12), endpoint->getDwNetMsgNumber());

    auto reply = [&](const std::string& json) {
        return RawPeer::frame(wire::kFrameAction, endpoint->getDwNetMsgNumber(), json);
    };
    // Two frames in one write arrive as two replies, in order.
    std::vector<uint8_t> two = reply(R"({"n":1})");
    std::vector<uint8_t> second = reply(R"({"n":2})");
    two.insert(two.end(), second.begin(), second.end());
    peer.write(two);
    ASSERT_TRUE(pumpNetworkUntil([&] { return endpoint->replies.size() == 2; }));
    EXPECT_EQ(endpoint->replies, (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));
    EXPECT_EQ(overlayOnRoot(), nullptr);

    // A frame split over two writes arrives once, after its second half.
    std::vector<uint8_t> split = reply(R"({"n":3})");
    // Ten bytes end inside the 20-byte header, so the cutter has to keep even an unfinished header
    // until more arrives.
    peer.write(std::vector<uint8_t>(split.begin(), split.begin() + 10));
    // The condition is never true, so this pumps for the full 0.2 s and gives a wrong early reply
    // time to show.
    pumpNetworkUntil([] { return false; }, 0.2);
    EXPECT_EQ(endpoint->replies.size(), 2u);
    peer.write(std::vector<uint8_t>(split.begin() + 10, split.end()));
    ASSERT_TRUE(pumpNetworkUntil([&] { return endpoint->replies.size() == 3; }));
    EXPECT_EQ(endpoint->replies.back(), R"({"n":3})");
}

class BrokenFrameTest : public SocketManagerTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(BrokenFrameTest, ASizeWordNoFrameCanHaveClosesTheConnection) {
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    // 24 bytes are more than a whole header, so the manager is not left waiting for the rest of
    // one. Only the size word at the front varies.
    std::vector<uint8_t> bytes(24, 0);
    wire::writeWord(bytes.data(), GetParam());
    peer.write(bytes);
    ASSERT_TRUE(pumpNetworkUntil([&] { return !manager_->get_is_connection(); }));
    ASSERT_TRUE(pumpNetworkUntil([&] { return shownAlert() != nullptr; }));
    EXPECT_EQ(shownAlert()->contextLabel()->getString(), "连接断开:" + std::to_string(EPROTO));
}

// An empty payload already makes a frame of 21 bytes, so 0 and 20 are too small; 16385 and 600000
// are too large.
INSTANTIATE_TEST_SUITE_P(Sizes, BrokenFrameTest, testing::Values(0u, 20u, 16385u, 600000u));

TEST_F(SocketManagerTest, AServerThatClosesEndsTheGameThroughItsAlert) {
    RawPeer peer;
    ASSERT_TRUE(connectTo(peer));
    peer.close();
    ASSERT_TRUE(pumpNetworkUntil([&] { return shownAlert() != nullptr; }));
    // An orderly close is no system error, so the number is 0, unlike the EPROTO of a broken
    // frame.
    EXPECT_EQ(shownAlert()->contextLabel()->getString(), "连接断开:0");
    EXPECT_FALSE(manager_->get_is_connection());
    EXPECT_TRUE(press(shownAlert(), "on_one_button_click"));
    // Losing an open connection ends the game once the alert is answered, while a failed connect
    // leaves it running.
    EXPECT_EQ(host().exitRequests(), 1);
}
