#include <cstring>
#include <string>
#include <vector>

#include "ServiceBaseLib/CServiceBase.h"
#include "support/EngineTest.h"

namespace {

// A service without a thread that records what reaches its handler.
class Recording : public CServiceBase {
public:
    Recording() : CServiceBase(0, false) {}
    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override {
        handled = event.type != EVENT_TEST;
        if (handled) seen.push_back(event.type * 100 + event.p1);
    }
    std::vector<int> seen;
};

}  // namespace

TEST(EventPumpTest, PayloadAndQueueLimits) {
    CInternalEventPump pump(2);
    ASSERT_TRUE(pump.Open());
    EXPECT_FALSE(pump.Open());
    std::vector<uint8_t> payload(ST_EVENT::kPayloadMax + 1, 7);
    EXPECT_TRUE(pump.Push(2, 3, ST_EVENT::kPayloadMax, payload.data(), 1, 2, 3));
    EXPECT_FALSE(pump.Push(2, 3, ST_EVENT::kPayloadMax + 1, payload.data(), 0, 0, 0));
    EXPECT_FALSE(pump.Push(2, 3, -1, payload.data(), 0, 0, 0));
    ST_EVENT out;
    ASSERT_TRUE(pump.Pop(out));
    EXPECT_EQ(out.length, ST_EVENT::kPayloadMax);
    EXPECT_EQ(out.p3, 3);
    EXPECT_EQ(out.payload[ST_EVENT::kPayloadMax - 1], 7);

    // The 50001st event is refused; after one pop there is room again.
    for (size_t i = 0; i < CInternalEventPump::kMaxEvents; ++i) ASSERT_TRUE(pump.Push(2, 4, 0, nullptr, 0, 0, 0));
    EXPECT_FALSE(pump.Push(2, 4, 0, nullptr, 0, 0, 0));
    ASSERT_TRUE(pump.Pop(out));
    EXPECT_TRUE(pump.Push(2, 4, 0, nullptr, 0, 0, 0));
    EXPECT_EQ(pump.GetSize(), CInternalEventPump::kMaxEvents);
    pump.Close();
    EXPECT_FALSE(pump.Push(2, 4, 0, nullptr, 0, 0, 0));
    EXPECT_EQ(pump.GetSize(), 0u);
}

TEST(EventPumpTest, ATestEventEndsTheDrainAndTheRestWaitInOrder) {
    Recording service;
    service.StartService(false);
    int32_t word = 42;
    service.PostEvent(2, 5, 0, nullptr, 1);
    service.PostEvent(2, EVENT_TEST, sizeof word, &word, 9, 8, 7);
    service.PostEvent(2, 6, 0, nullptr, 2);
    service.PostEvent(2, 6, 0, nullptr, 3);
    service.ProcessEventPump(0);
    EXPECT_EQ(service.seen, std::vector<int>{501});
    service.ProcessEventPump(0);
    EXPECT_EQ(service.seen, (std::vector<int>{501, 602, 603}));
}

TEST(EventPumpTest, AServiceNotStartedDoesNoWork) {
    Recording service;
    service.PostEvent(2, 5, 0, nullptr, 1);
    EXPECT_FALSE(service.ProcessEventPump(0));
    EXPECT_TRUE(service.seen.empty());
    EXPECT_EQ(service.Pump().GetSize(), 1u);
}
