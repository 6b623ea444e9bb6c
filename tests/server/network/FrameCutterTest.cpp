/*
 * Feeds byte streams to a FrameCutter in chosen pieces and checks which frames come out. Bytes go
 * in through feed(), then next() is called until it stops giving frames, since one feed may
 * complete several frames or none. A frame here is a 20-byte header, the text and a zero byte,
 * with the size word at offset 0, the number at 12 and the text length at 16. The tests cover
 * merging and splitting, waiting for missing bytes, and the lasting failure that a malformed frame
 * causes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/LoopbackClient.h"
#include "server/network/FrameCutter.h"

using gameserver::FrameCutter;
using Result = FrameCutter::Result;

namespace {
std::vector<uint8_t> frame(uint32_t number, const std::string& text) {
    return LoopbackClient::frame(wire::kFrameAction, number, text);
}

// Every frame the cutter gives for the stream fed in the given pieces.
std::vector<std::vector<uint8_t>> cut(const std::vector<uint8_t>& stream, const std::vector<size_t>& pieces,
                                      FrameCutter& cutter) {
    std::vector<std::vector<uint8_t>> frames;
    size_t at = 0;
    // Draining after each piece, not once at the end, makes the cutter stop and resume at the
    // piece boundary. The pieces must not add up to more than the stream, because nothing here
    // checks the bound.
    for (size_t piece : pieces) {
        cutter.feed(stream.data() + at, piece);
        at += piece;
        std::vector<uint8_t> one;
        while (cutter.next(one) == Result::Frame) frames.push_back(one);
    }
    return frames;
}
}  // namespace

// The first text has 29 bytes, so its frame has 29 + 21 = 50; the empty second one has 21. Of the
// 71 bytes, a split at 50 falls exactly between the frames.
TEST(ServerFrameCutterTest, MergedFramesAreSeparatedAndSplitFramesJoined) {
    const std::vector<uint8_t> first = frame(1, R"({"action_type":1,"params":{}})");
    const std::vector<uint8_t> second = frame(2, "");
    std::vector<uint8_t> stream = first;
    stream.insert(stream.end(), second.begin(), second.end());

    FrameCutter merged;
    auto frames = cut(stream, {stream.size()}, merged);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);
    EXPECT_EQ(merged.buffered(), 0u);

    // Split at every point: before the size is known, inside the header,
    // inside the text, before the zero byte, and across the two frames.
    for (size_t at = 1; at < stream.size(); ++at) {
        SCOPED_TRACE("split at " + std::to_string(at));
        FrameCutter split;
        frames = cut(stream, {at, stream.size() - at}, split);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], first);
        EXPECT_EQ(frames[1], second);
    }

    FrameCutter byteByByte;
    frames = cut(stream, std::vector<size_t>(stream.size(), 1), byteByByte);
    EXPECT_EQ(frames.size(), 2u);
}

TEST(ServerFrameCutterTest, ItWaitsForTheSizeWordAndTheWholeFrame) {
    // 20 header bytes + 16363 of text + the zero byte make 16384, one less than the smallest size
    // refused for being too large below.
    const std::vector<uint8_t> whole = frame(4, std::string(16363, 'x'));  // the largest frame
    FrameCutter cutter;
    std::vector<uint8_t> out;
    cutter.feed(whole.data(), 15);
    EXPECT_EQ(cutter.next(out), Result::NeedMore);
    // Leaves exactly one byte out, so a cutter that gave the frame without its closing zero byte
    // would be caught here.
    cutter.feed(whole.data() + 15, whole.size() - 16);
    EXPECT_EQ(cutter.next(out), Result::NeedMore);
    EXPECT_EQ(cutter.buffered(), whole.size() - 1);
    cutter.feed(whole.data() + whole.size() - 1, 1);
    ASSERT_EQ(cutter.next(out), Result::Frame);
    EXPECT_EQ(out, whole);
    EXPECT_EQ(cutter.next(out), Result::NeedMore);
}

TEST(ServerFrameCutterTest, FramesNoClientCanSendAreProtocolErrors) {
    struct Case {
        const char* name;
        // The bytes come from a function, so each frame is built inside the loop, under its own
        // trace name.
        std::function<std::vector<uint8_t>()> bytes;
    };
    auto sized = [](uint32_t size) {
        std::vector<uint8_t> header(16, 0);  // the size word is judged at 16 bytes
        wire::writeWord(header.data(), size);
        return header;
    };
    const Case cases[] = {
        {"size 0", [&] { return sized(0); }},
        {"size 20, no room for the zero byte", [&] { return sized(20); }},
        {"size 16385, past a frame buffer", [&] { return sized(16385); }},
        {"size 600000", [&] { return sized(600000); }},
        {"size 0xFFFFFFFF", [&] { return sized(0xFFFFFFFFu); }},
        {"payload length larger than the size",
         [] {
             // The text "{}" makes a frame of 23 bytes with a length word of 2. The length does
             // not count the zero byte, so 3 is already one too many.
             auto f = frame(1, "{}");
             wire::writeWord(f.data() + 16, 3);
             return f;
         }},
        {"payload length smaller than the size",
         [] {
             auto f = frame(1, "{}");
             wire::writeWord(f.data() + 16, 1);
             return f;
         }},
        {"no trailing zero",
         [] {
             auto f = frame(1, "{}");
             // Both lengths still agree here, which leaves the last byte as the sole reason for
             // refusal.
             f.back() = '}';
             return f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameCutter cutter;
        const std::vector<uint8_t> bytes = c.bytes();
        cutter.feed(bytes.data(), bytes.size());
        std::vector<uint8_t> out;
        EXPECT_EQ(cutter.next(out), Result::Error);
        EXPECT_TRUE(cutter.failed());
        EXPECT_FALSE(cutter.error().empty());
        // Nothing is taken after an error, not even a good frame.
        const std::vector<uint8_t> good = frame(2, "{}");
        cutter.feed(good.data(), good.size());
        EXPECT_EQ(cutter.next(out), Result::Error);
        EXPECT_EQ(cutter.buffered(), 0u);
    }
}

TEST(ServerFrameCutterTest, AGoodFrameBeforeABadOneIsStillDelivered) {
    std::vector<uint8_t> stream = frame(1, "{}");
    std::vector<uint8_t> bad(16, 0);
    // A size of 5 is less than the header itself. The error must wait for the second next() call,
    // after the good frame has been handed out.
    wire::writeWord(bad.data(), 5);
    stream.insert(stream.end(), bad.begin(), bad.end());
    FrameCutter cutter;
    cutter.feed(stream.data(), stream.size());
    std::vector<uint8_t> out;
    ASSERT_EQ(cutter.next(out), Result::Frame);
    EXPECT_EQ(wire::readWord(out.data() + 12), 1u);
    EXPECT_EQ(cutter.next(out), Result::Error);
}
