// Known answers of the wire format, worked out by hand from the protocol's
// layout and cipher recurrence rather than read back from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "ServiceBaseLib/StreamCipher.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "server/base/ServerCodes.h"
#include "server/network/ServerFrame.h"

using gameserver::ServerFrame;

namespace {
// The keystream a fresh cipher produces: enciphering zeros shows it.
std::vector<uint8_t> keystream(size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    StreamCipher cipher;
    cipher.apply(bytes.data(), bytes.size());
    return bytes;
}
}  // namespace

TEST(ServerWireFormatTest, AnEmptyObjectWithNumberThreeIsTheTwentyThreeByteFrame) {
    const std::vector<uint8_t> expected = {
        23,   0,    0, 0,  // size
        0xEB, 0x03, 0, 0,  // type 1003
        0,    0,    0, 0,  // zero
        3,    0,    0, 0,  // message number
        2,    0,    0, 0,  // payload length
        '{',  '}',  0,     // the text and its zero byte
    };
    auto frame = ServerFrame::Build(gameserver::kAction, 3, "{}");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, expected);
}

TEST(ServerWireFormatTest, PushesAndQueriesCarryTheirTypeAndTooLongTextsAreRefused) {
    auto push = ServerFrame::Build(gameserver::kPush, 0, "");
    ASSERT_TRUE(push.has_value());
    const std::vector<uint8_t> emptyPush = {21, 0, 0, 0, 0xEA, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(*push, emptyPush);

    auto largest = ServerFrame::Build(gameserver::kQuery, 9, std::string(16363, 'x'));
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(largest->size(), 16384u);
    EXPECT_EQ(wire::readWord(largest->data() + 4), 1001u);
    EXPECT_EQ(largest->back(), 0);
    EXPECT_FALSE(ServerFrame::Build(gameserver::kQuery, 9, std::string(16364, 'x')).has_value());
}

TEST(ServerCipherTest, TheKeystreamIsTheFillByteAgainstOneTableBEntryPerBlock) {
    // B[0] is the seed 0x3B; B[1] = (0x3B * (0x3B * 0x4D + 0x35) + 0x61) mod 256
    // = 271261 mod 256 = 0x9D; B[2] = 0xD7. Table A is all fill (0x9C).
    const std::vector<uint8_t> stream = keystream(1024);
    for (size_t k = 0; k < 256; ++k) ASSERT_EQ(stream[k], 0x9C ^ 0x3B) << "byte " << k;
    EXPECT_EQ(stream[0], 0xA7);
    EXPECT_EQ(stream[255], 0xA7);
    EXPECT_EQ(stream[256], 0x9C ^ 0x9D);  // never 0: the fill is even, table B odd
    EXPECT_EQ(stream[511], 0x01);
    EXPECT_EQ(stream[512], 0x9C ^ 0xD7);
    EXPECT_EQ(stream[512], 0x4B);
}

TEST(ServerCipherTest, TheKeystreamFollowsTheRecurrenceForAWholePeriod) {
    std::array<uint8_t, 256> b{};
    b[0] = wire::kCipherSeed;
    for (size_t k = 0; k + 1 < b.size(); ++k) {
        const unsigned x = b[k];
        b[k + 1] = static_cast<uint8_t>(x * (x * wire::kCipherM + wire::kCipherN) + wire::kCipherQ);
    }
    const std::vector<uint8_t> stream = keystream(65536);
    for (size_t k = 0; k < stream.size(); ++k) {
        ASSERT_EQ(stream[k], wire::kCipherFill ^ b[k / 256]) << "byte " << k;
    }
}

TEST(ServerCipherTest, CountersCarryEvery256BytesAndWrapAfter65536) {
    StreamCipher cipher;
    std::vector<uint8_t> bytes(65536, 0);
    cipher.apply(bytes.data(), 255);
    EXPECT_EQ(cipher.i(), 255u);
    EXPECT_EQ(cipher.j(), 0u);
    cipher.apply(bytes.data(), 1);
    EXPECT_EQ(cipher.i(), 0u);
    EXPECT_EQ(cipher.j(), 1u);
    cipher.apply(bytes.data(), 65536 - 256);
    EXPECT_EQ(cipher.i(), 0u);
    EXPECT_EQ(cipher.j(), 0u);

    std::vector<uint8_t> twoPeriods(2 * 65536, 0);
    StreamCipher fresh;
    fresh.apply(twoPeriods.data(), twoPeriods.size());
    EXPECT_TRUE(std::equal(twoPeriods.begin(), twoPeriods.begin() + 65536, twoPeriods.begin() + 65536));
}

TEST(ServerCipherTest, DecipheringInAnyPiecesUndoesEnciphering) {
    std::mt19937 random(7);
    std::vector<uint8_t> plain(70000);
    for (auto& byte : plain) byte = static_cast<uint8_t>(random());

    std::vector<uint8_t> wire = plain;
    StreamCipher sender;
    sender.apply(wire.data(), wire.size());
    ASSERT_NE(wire, plain);

    // The receiver deciphers what each read brings, whatever its length.
    StreamCipher receiver;
    size_t done = 0;
    while (done < wire.size()) {
        const size_t piece = std::min<size_t>(wire.size() - done, 1 + random() % 700);
        receiver.apply(wire.data() + done, piece);
        done += piece;
    }
    EXPECT_EQ(wire, plain);
}
