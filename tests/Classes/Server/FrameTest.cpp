/*
 * Pins down the byte layout of client messages by building them with Create and looking at the raw
 * buffer. One test compares a whole frame byte by byte, and another fills the payload to its limit
 * and then goes one byte past it. The last feeds built bytes back through the builder, first
 * intact and then with one thing spoiled at a time, where the builder must return null.
 */
#include <cstring>
#include <string>
#include <vector>

#include "Server/CFNetMsgBuilder.h"
#include "Server/CNetMsgAction.h"
#include "Server/CNetMsgUniveralqueryInfo.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "support/EngineTest.h"

TEST(FrameTest, AnActionOfAnEmptyObjectIsTheTwentyThreeByteFrame) {
    CNetMsgAction frame;
    ASSERT_TRUE(frame.Create(3, "{}"));
    // Words are little-endian: size 23, type 1003 (0xEB + 3 * 256), a zero word, number 3 and
    // payload length 2. Those 20 bytes, the two characters and the closing zero give 20 + 2 + 1 =
    // 23.
    const std::vector<uint8_t> expected = {23, 0, 0, 0, 0xEB, 0x03, 0, 0, 0,   0,   0, 0,
                                           3,  0, 0, 0, 2,    0,    0, 0, '{', '}', 0};
    ASSERT_EQ(frame.GetSize(), 23u);
    EXPECT_EQ(std::vector<uint8_t>(frame.GetBuf(), frame.GetBuf() + frame.GetSize()), expected);

    CNetMsgUniveralqueryInfo query;
    ASSERT_TRUE(query.Create(5, ""));
    EXPECT_EQ(query.GetSize(), 21u);  // an empty payload
    EXPECT_EQ(wire::readWord(query.GetBuf() + 4), wire::kFrameQuery);
}

TEST(FrameTest, TextsTooLargeForAFrameAreRefused) {
    CNetMsgAction frame;
    EXPECT_TRUE(frame.Create(1, std::string(wire::kPayloadMax, 'x')));
    EXPECT_EQ(frame.GetSize(), wire::kFrameMax);
    CNetMsgAction tooLarge;
    EXPECT_FALSE(tooLarge.Create(1, std::string(wire::kPayloadMax + 1, 'x')));
    EXPECT_EQ(tooLarge.GetSize(), 21u);  // the header keeps an empty payload
    EXPECT_EQ(wire::readWord(tooLarge.GetBuf() + 16), 0u);
}

TEST(FrameTest, ReceivedFramesAreCheckedAndReadByLength) {
    CNetMsgAction source;
    ASSERT_TRUE(source.Create(7, std::string("{\"a\":\"x\0y\"}", 11)));
    std::vector<uint8_t> frame(source.GetBuf(), source.GetBuf() + source.GetSize());
    CFNetMsgBuilder builder(nullptr);
    auto message = builder.CreateClientMsg(wire::kFrameAction, frame.data(), static_cast<uint32_t>(frame.size()));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetMsgNumber(), 7u);
    EXPECT_EQ(message->GetPayload().size(), 11u);  // an inner zero byte does not cut the text

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The good frame is 20 + 11 + 1 = 32 bytes long, so a size word of 99 or a payload length of 3
    // contradicts it.
    const Case cases[] = {
        {"size word too large", [](std::vector<uint8_t>& f) { wire::writeWord(f.data(), 99); }},
        {"payload length disagrees", [](std::vector<uint8_t>& f) { wire::writeWord(f.data() + 16, 3); }},
        {"no trailing zero", [](std::vector<uint8_t>& f) { f.back() = '!'; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = frame;
        c.spoil(bad);
        EXPECT_EQ(builder.CreateClientMsg(wire::kFrameAction, bad.data(), static_cast<uint32_t>(bad.size())), nullptr);
    }
    // The bytes are intact here, but their type word holds 1003 and not the 1004 asked for.
    EXPECT_EQ(builder.CreateClientMsg(1004, frame.data(), static_cast<uint32_t>(frame.size())), nullptr);
}
