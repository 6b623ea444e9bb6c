// The receiving side of the connection without a socket: enciphered bytes
// handed over as receives would bring them, frames taken off the queue
// they were posted to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/FrameReceiver.h"
#include "ServiceBaseLib/StreamCipher.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "support/RawPeer.h"

namespace {

using Frame = std::vector<uint8_t>;

// The logic service's stand-in: its queue is where the frames go.
class Sink : public CServiceBase {
public:
    Sink() : CServiceBase(0, false) {}

    // Every frame event queued so far, in order; other events fail.
    std::vector<Frame> frames() {
        std::vector<Frame> out;
        auto event = std::make_unique<ST_EVENT>();
        // The same event object is filled again by every Pop, so the payload is copied out before
        // the next turn. Popping also empties the queue: a second call returns only what has been
        // posted since the first.
        while (Pump().Pop(*event)) {
            EXPECT_EQ(event->type, EVENT_RECV_FRAME);
            EXPECT_EQ(event->sender, SERVICE_SOCKET);
            out.emplace_back(event->payload, event->payload + event->length);
        }
        return out;
    }
};

// Frames of many sizes, from an empty one to the largest.
std::vector<Frame> sampleFrames(size_t count) {
    // The fixed seed makes a shorter sample the beginning of a longer one: sampleFrames(3) gives
    // the first three frames of sampleFrames(70).
    std::mt19937 random(5);
    std::vector<Frame> frames;
    for (size_t k = 0; k < count; ++k) {
        // Indexes 0, 9, 18 and so on get the largest payload, the other multiples of 3 up to 3999
        // bytes, and the rest up to 299.
        size_t length = k % 9 == 0 ? wire::kPayloadMax : random() % (k % 3 == 0 ? 4000 : 300);
        if (k == 1) length = 0;
        // Neighbouring frames are filled with different letters (k = 27 gives 'b', k = 28 gives
        // 'c'), so bytes that slip from one frame into the next show up in a comparison.
        std::string json(length, 'a' + static_cast<char>(k % 26));
        frames.push_back(
            RawPeer::frame(k % 2 == 0 ? wire::kFrameAction : wire::kFrameQuery, static_cast<uint32_t>(k), json));
    }
    return frames;
}

Frame joined(const std::vector<Frame>& frames) {
    Frame bytes;
    for (const Frame& frame : frames) bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

// The bytes as the server sends them (a fresh cipher).
Frame enciphered(Frame bytes) {
    // The keystream starts over with each call, so a stream has to be enciphered in one go and cut
    // afterwards. Enciphering its frames one by one would not give what a single connection
    // carries.
    StreamCipher server;
    server.apply(bytes.data(), bytes.size());
    return bytes;
}

// Hands the bytes to the receiver, `piece(k)` bytes at a time; false when
// a receive reports a broken stream.
bool receive(FrameReceiver& receiver, Sink& sink, const Frame& bytes, const std::function<size_t()>& piece) {
    for (size_t done = 0; done < bytes.size();) {
        // Each turn must move at least one byte or the loop would not end, so neither the piece
        // nor the receiver's room may be 0 here. With 20 bytes left and pieces of 15, the turns
        // take 15 and then 5.
        const size_t n = std::min({piece(), bytes.size() - done, receiver.room()});
        std::memcpy(receiver.space(), bytes.data() + done, n);
        done += n;
        if (!receiver.received(n, true, &sink, SERVICE_SOCKET)) return false;
    }
    return true;
}

bool receiveAll(FrameReceiver& receiver, Sink& sink, const Frame& bytes) {
    // The piece is as large as the whole stream, which leaves the receiver's room as the only
    // thing that cuts it.
    return receive(receiver, sink, bytes, [&] { return bytes.size(); });
}

}  // namespace

TEST(FrameReceiverTest, FramesArriveWholeAndInOrderHoweverTheStreamIsCut) {
    // More than two periods of the keystream, so that frames cross its end.
    const std::vector<Frame> frames = sampleFrames(70);
    const Frame stream = joined(frames);
    // Guards the sample itself: with fewer or smaller frames the test would still pass, but
    // without crossing the keystream's end twice.
    ASSERT_GT(stream.size(), 2 * StreamCipher::kPeriod);
    const Frame wire = enciphered(stream);

    std::mt19937 random(9);
    struct Case {
        const char* name;
        std::function<size_t()> piece;
    };
    // The random pieces run from 1 to 3000 bytes; the added 1 keeps them from being 0, which would
    // hang the loop in receive.
    const Case cases[] = {
        {"in one receive", [] { return FrameReceiver::kBufferSize; }},
        {"a byte at a time", [] { return size_t{1}; }},
        {"15 bytes at a time, short of a size word", [] { return size_t{15}; }},
        {"in random pieces", [&] { return size_t{1} + random() % 3000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sink sink;
        // The receiver has to be new for each case, because the stream was enciphered from the
        // keystream's start and the receiver's cipher moves on with what it reads.
        FrameReceiver receiver;
        ASSERT_TRUE(receive(receiver, sink, wire, c.piece));
        EXPECT_EQ(receiver.fill(), 0u);
        EXPECT_EQ(sink.frames(), frames);
        const StreamCipher& cipher = receiver.cipher();
        // The cipher's place is j * 256 + i, so j = 2 and i = 3 mean place 515. It must have moved
        // by exactly the bytes received, with none skipped or deciphered twice.
        EXPECT_EQ(cipher.j() * 256 + cipher.i(), stream.size() % StreamCipher::kPeriod);
    }
}

TEST(FrameReceiverTest, AFrameNoStreamHoldsStopsTheStreamThere) {
    const std::vector<Frame> good = sampleFrames(3);
    struct Case {
        const char* name;
        std::function<void(Frame&)> spoil;
    };
    // Each case spoils one thing in the plain frame before it is enciphered. The third claims a
    // payload of 1 byte where the JSON has 9; the last leaves both lengths right and overwrites
    // only the closing zero.
    const Case cases[] = {
        {"a size word below an empty frame", [](Frame& f) { wire::writeWord(f.data(), 20); }},
        {"a size word above a message", [](Frame& f) { wire::writeWord(f.data(), wire::kFrameMax + 1); }},
        {"a payload length that disagrees", [](Frame& f) { wire::writeWord(f.data() + 16, 1); }},
        {"a last byte that is not zero", [](Frame& f) { f.back() = '}'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame bad = RawPeer::frame(wire::kFrameAction, 9, R"({"ret":0})");
        c.spoil(bad);
        Sink sink;
        FrameReceiver receiver;
        // GoogleTest allows one capture of stdout at a time, so each case has to fetch its output
        // before the next one starts.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(receiveAll(receiver, sink, enciphered(joined({good[0], good[1], bad, good[2]}))));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("protocol error"), std::string::npos);
        // The frames ahead of the bad one are delivered although the receive failed, and the good
        // one behind it is not.
        EXPECT_EQ(sink.frames(), (std::vector<Frame>{good[0], good[1]}));
    }
}

TEST(FrameReceiverTest, FramesNobodyTakesAreLeftOutAndTheStreamGoesOn) {
    const std::vector<Frame> frames = sampleFrames(5);
    const Frame wire = enciphered(joined(frames));
    const Frame first(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(frames[0].size() + frames[1].size() +
                                                                               frames[2].size()));
    // These bytes continue the keystream where the first three frames ended, so they decipher only
    // if the receiver's cipher also moved past the frames that were refused.
    const Frame rest(wire.begin() + static_cast<std::ptrdiff_t>(first.size()), wire.end());
    struct Case {
        const char* name;
        bool full;  // a full logic queue, else no logic service at all
    };
    for (const Case& c : {Case{"the logic queue is full", true}, Case{"there is no logic service", false}}) {
        SCOPED_TRACE(c.name);
        Sink sink;
        FrameReceiver receiver;
        if (c.full) {
            for (size_t k = 0; k < CInternalEventPump::kMaxEvents; ++k) sink.PostEvent(2, EVENT_RECV_FRAME, 0, nullptr);
        }
        // Copied in by hand rather than through receive, which has no way to pass a null service.
        std::memcpy(receiver.space(), first.data(), first.size());
        testing::internal::CaptureStdout();
        // A frame that nobody takes is no protocol error: the receive still reports a sound
        // stream.
        EXPECT_TRUE(receiver.received(first.size(), true, c.full ? &sink : nullptr, SERVICE_SOCKET));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("a received frame of " + std::to_string(frames[2].size()) +
                               " bytes was refused by the logic queue"),
                  std::string::npos);
        EXPECT_EQ(receiver.fill(), 0u);
        sink.Pump().Close();  // what the full queue held goes
        sink.Pump().Open();
        // In the case without a service the sink is handed over only now, so the same receiver
        // goes from having no taker to having one in mid-stream.
        ASSERT_TRUE(receiveAll(receiver, sink, rest));
        EXPECT_EQ(sink.frames(), (std::vector<Frame>{frames[3], frames[4]}));
    }
}
