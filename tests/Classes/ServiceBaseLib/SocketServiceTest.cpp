// The socket service's steps run by the test itself, its thread not
// started: a frame to send leaves while its event is handled, and the wait
// between ticks ends as soon as the socket or the queue has something.
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/CSocketService.h"
#include "ServiceBaseLib/LHSSocket.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "support/EngineTest.h"
#include "support/RawPeer.h"

class SocketServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        service_ = CSocketService::CreateNew();
        logic_ = CFSocketConnectLog::CreateNew();
        connectTo(peer_);
    }
    void connectTo(RawPeer& peer) {
        ST_SOCKET_CONNECT_INFO order;
        std::memset(&order, 0, sizeof order);
        std::strcpy(order.host, peer.host().c_str());
        order.port = peer.port();
        ASSERT_EQ(service_->ConnectToServer(order), 0);
        ASSERT_TRUE(peer.accept());
        ASSERT_EQ(logicEvent()->type, EVENT_CONNECT_STATUS);
    }
    // Hands the service an event of the logic service's, as its pump does.
    void handle(int type, const std::vector<uint8_t>& payload = {}) {
        auto event = std::make_unique<ST_EVENT>();
        event->type = type;
        event->length = static_cast<int32_t>(payload.size());
        if (!payload.empty()) std::memcpy(event->payload, payload.data(), payload.size());
        bool handled = false;
        service_->OnProcessEventPump(*event, handled);
        EXPECT_TRUE(handled);
    }
    void send(const std::vector<uint8_t>& frame) { handle(EVENT_SEND_FRAME, frame); }
    // The next event on the logic service's queue (null when none).
    std::unique_ptr<ST_EVENT> logicEvent() {
        auto event = std::make_unique<ST_EVENT>();
        return logic_->Pump().Pop(*event) ? std::move(event) : nullptr;
    }
    // How long the service's wait took, with a limit far beyond a tick.
    double timedWait() {
        const auto start = std::chrono::steady_clock::now();
        service_->WaitForEvents(10000);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    RawPeer peer_;
    CSocketService* service_ = nullptr;
    CFSocketConnectLog* logic_ = nullptr;
};

TEST_F(SocketServiceTest, AFrameToSendLeavesAsItsEventIsHandled) {
    const std::vector<uint8_t> frame = RawPeer::frame(wire::kFrameAction, 4, R"({"action_type":1,"params":{}})");
    send(frame);
    // No tick runs in this test: the frame went out there and then.
    EXPECT_EQ(peer_.readFrame(), frame);
}

TEST_F(SocketServiceTest, ANewConnectionsFirstFrameLeavesThoughTheLastOneSpentTheTicksSends) {
    for (int k = 0; k < LHSSocket::kSendsPerTick; ++k) {
        const std::vector<uint8_t> frame = RawPeer::frame(wire::kFrameQuery, k + 1, "{}");
        send(frame);
        ASSERT_EQ(peer_.readFrame(), frame);
    }
    handle(EVENT_DISCONNECT);
    while (logicEvent() != nullptr) {
    }
    RawPeer next;
    connectTo(next);
    const std::vector<uint8_t> frame = RawPeer::frame(wire::kFrameAction, 20, R"({"action_type":1,"params":{}})");
    send(frame);
    EXPECT_EQ(next.readFrame(), frame);
}

TEST_F(SocketServiceTest, AReplyThatArrivesDuringTheWaitIsPostedByIt) {
    const std::vector<uint8_t> reply = RawPeer::frame(wire::kFrameQuery, 4, R"({"data":{"ret":0}})");
    peer_.write(reply);
    EXPECT_LT(timedWait(), 5.0);
    std::unique_ptr<ST_EVENT> event = logicEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->type, EVENT_RECV_FRAME);
    EXPECT_EQ(std::vector<uint8_t>(event->payload, event->payload + event->length), reply);
}

TEST_F(SocketServiceTest, AnEventQueuedForTheServiceEndsItsWait) {
    service_->PostEvent(2, EVENT_DISCONNECT, 0, nullptr);
    EXPECT_LT(timedWait(), 5.0);
    EXPECT_EQ(service_->Pump().GetSize(), 1u);  // the wait only wakes; the drain takes it
}
