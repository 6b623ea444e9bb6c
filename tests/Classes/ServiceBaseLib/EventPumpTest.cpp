/*
 * Exercises the event queue on its own and through a service that has no thread, so that every
 * drain happens when the test calls for it. The queue tests push events and take them back singly
 * or as a block, comparing bytes, order and size. The service tests post events, call
 * ProcessEventPump and read from the recorded numbers which events were handled and in which
 * order. A final test checks that a descriptor for poll signals each way of waking the queue's
 * owner.
 */
#include <poll.h>

#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/EventFiller.h"
#include "support/EngineTest.h"

namespace {

// A service without a thread that records what reaches its handler.
class Recording : public CServiceBase {
public:
    Recording() : CServiceBase(0, false) {}
    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override {
        // A test event is left unhandled, so it goes unrecorded and the base class deals with it.
        handled = event.type != EVENT_TEST;
        // Packs type and p1 into one number: type 5 with p1 1 becomes 501.
        if (handled) seen.push_back(event.type * 100 + event.p1);
        // Runs inside the drain, after the event has been recorded, so that a test can post more
        // events at that moment.
        if (handled && during) during(event);
    }
    std::vector<int> seen;
    std::function<void(const ST_EVENT&)> during;
};

// What an event must read as when it is taken.
struct Expected {
    int32_t type;
    int32_t p1;
    std::vector<uint8_t> payload;
};

// The assertions leave this helper but not the caller. The length is checked before the bytes, so
// the comparison stays within both buffers.
void expectRecord(const ST_EVENT& event, const Expected& expected) {
    ASSERT_EQ(event.type, expected.type);
    ASSERT_EQ(event.p1, expected.p1);
    ASSERT_EQ(event.length, static_cast<int32_t>(expected.payload.size()));
    EXPECT_TRUE(std::equal(expected.payload.begin(), expected.payload.end(), event.payload));
}

}  // namespace

TEST(EventPumpTest, PayloadAndQueueLimits) {
    CInternalEventPump pump(2);
    ASSERT_TRUE(pump.Open());
    EXPECT_FALSE(pump.Open());
    // One byte more than the limit, so the oversized push below still points at real memory and is
    // refused for its length alone.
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
    // Closing drops the 50000 events still queued and makes later pushes fail.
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
    // The drain stops at the test event, so the two events behind it stay queued until the second
    // call.
    EXPECT_EQ(service.seen, std::vector<int>{501});
    service.ProcessEventPump(0);
    EXPECT_EQ(service.seen, (std::vector<int>{501, 602, 603}));
}

TEST(EventPumpTest, AServiceNotStartedDoesNoWork) {
    Recording service;
    service.PostEvent(2, 5, 0, nullptr, 1);
    EXPECT_FALSE(service.ProcessEventPump(0));
    EXPECT_TRUE(service.seen.empty());
    // Posting works before the start, but the drain returns false and leaves the event in the
    // queue.
    EXPECT_EQ(service.Pump().GetSize(), 1u);
}

TEST(EventPumpTest, EventsKeepTheirBytesWhateverTheMixOfPushesAndTakes) {
    // Pushes of every length, popped one at a time, taken all at once and
    // partly put back or all handled and the memory given back, events
    // arriving meanwhile, in a random mix: each event reads as it was
    // pushed, in order, while the queue's memory grows and is reused.
    CInternalEventPump pump(1);
    ASSERT_TRUE(pump.Open());
    // A fixed seed gives the same mix on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::deque<Expected> model;
    auto push = [&](int step) {
        // About a quarter of the events have the largest payload; the others have 0 to 699 bytes,
        // so empty ones occur too.
        const size_t length = random() % 4 == 0 ? ST_EVENT::kPayloadMax : random() % 700;
        Expected event{static_cast<int32_t>(random() % 11), step, std::vector<uint8_t>(length)};
        for (auto& byte : event.payload) byte = static_cast<uint8_t>(random());
        ASSERT_TRUE(pump.Push(2, event.type, static_cast<int32_t>(length), event.payload.data(), event.p1, 0, 0));
        model.push_back(std::move(event));
    };
    EventBlock taken;
    ST_EVENT out;
    for (int step = 0; step < 3000; ++step) {
        const unsigned what = random() % 10;
        // Out of ten draws, six push, two pop a single event and two take the whole queue.
        if (what < 6) {
            push(step);
        } else if (what < 8) {
            ASSERT_EQ(pump.Pop(out), !model.empty());
            // With an empty model the call has just been checked to return false, and there is
            // nothing to compare.
            if (model.empty()) continue;
            expectRecord(out, model.front());
            model.pop_front();
        } else {
            ASSERT_EQ(pump.TakeAll(taken), !model.empty());
            if (model.empty()) continue;
            // The first few are handled; the rest go back, ahead of what
            // came in meanwhile.
            const size_t queued = model.size();
            const size_t handled = random() % (queued + 1);
            size_t at = taken.begin();
            for (size_t k = 0; k < handled; ++k, at = taken.next(at)) {
                SCOPED_TRACE(testing::Message() << "step " << step << ", event " << k);
                expectRecord(taken.record(at), model[k]);
            }
            if (random() % 2 == 0) push(step);
            if (handled == queued) {
                pump.GiveBack(taken);
            } else {
                // `at` is the offset of the first event not handled, and everything from there on
                // goes back to the front.
                pump.PutBack(taken, at);
            }
            // With 5 queued, 2 handled and 1 pushed meanwhile, the model goes from 6 to 4: the
            // three put back, then the new one.
            model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(handled));
        }
        ASSERT_EQ(pump.GetSize(), model.size());
    }
}

TEST(EventPumpTest, EventsPostedWhileADrainRunsAreHandledInItAfterTheOthers) {
    Recording service;
    service.StartService(false);
    service.during = [&](const ST_EVENT& event) {
        if (event.type == 5) service.PostEvent(2, 7, 0, nullptr, event.p1);
    };
    service.PostEvent(2, 5, 0, nullptr, 1);
    service.PostEvent(2, 6, 0, nullptr, 2);
    service.ProcessEventPump(0);
    // Event 5 posts a type 7 event while 6 is still waiting, so 701 comes last but within the same
    // call.
    EXPECT_EQ(service.seen, (std::vector<int>{501, 602, 701}));
}

TEST(EventPumpTest, ATestEventShorterThanAWordReadsZeroPastItsLength) {
    // Longer events go first, so that their bytes are where the test
    // event's payload will be, whichever memory the queue takes it in.
    Recording service;
    service.StartService(false);
    const std::vector<uint8_t> filler(64, 0xFF);
    for (int round = 0; round < 3; ++round) {
        service.PostEvent(2, 5, static_cast<int32_t>(filler.size()), filler.data());
        service.ProcessEventPump(0);
    }
    const uint8_t one = 5;
    service.PostEvent(2, EVENT_TEST, 1, &one, 1, 2, 3);
    // Capturing starts after the filler rounds, so the text holds just what this last drain
    // prints.
    testing::internal::CaptureStdout();
    service.ProcessEventPump(0);
    // The single byte 5 must read as the number 5. Had the next three bytes kept the filler's
    // 0xFF, a little-endian word would read as -251.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CServiceBase::ProcessEventPump receive test msg, int:5, p1:1, p2:2, p3:3\n");
}

TEST(EventPumpTest, TheWakeDescriptorIsReadableUntilClearedAfterEachWayOfWaking) {
    CInternalEventPump pump(2);
    ASSERT_TRUE(pump.Open());
    const int fd = pump.EnableWakeFd();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pump.EnableWakeFd(), fd);  // made once
    auto readable = [fd] {
        // A timeout of 0 makes poll report the present state without waiting.
        pollfd ready{fd, POLLIN, 0};
        return ::poll(&ready, 1, 0) == 1;
    };
    EXPECT_FALSE(readable());
    struct Case {
        const char* name;
        std::function<void()> wake;
    };
    const Case cases[] = {
        {"an event pushed", [&] { pump.Push(2, EVENT_SEND_FRAME, 0, nullptr, 0, 0, 0); }},
        {"events filled in",
         [&] {
             EventFiller events(&pump);
             // Writes an event without payload straight into the queue's space; commit then states
             // how many bytes and how many events were added.
             EventBlock::write(events.space(EventBlock::bytesFor(0)), 2, EVENT_RECV_FRAME, 0, 0, 0, 0);
             events.commit(EventBlock::bytesFor(0), 1);
         }},
        {"the owner woken", [&] { pump.Wake(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.wake();
        EXPECT_TRUE(readable());
        // Nothing is popped here, so the first two cases leave their events queued. The descriptor
        // still turns unreadable, since it follows the wake signal and not the queue's content.
        pump.ClearWakeFd();
        EXPECT_FALSE(readable());
    }
}
