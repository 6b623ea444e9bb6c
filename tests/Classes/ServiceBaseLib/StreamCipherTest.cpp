// The cipher's word-at-a-time paths, at every kind of place in the
// keystream, against the keystream worked out a byte at a time from the
// protocol's tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "ServiceBaseLib/StreamCipher.h"
#include "ServiceBaseLib/WireProtocol.h"

namespace {

// Byte k of a direction's keystream: A[k mod 256] ^ B[(k / 256) mod 256].
uint8_t keyByte(size_t k) {
    static const std::array<uint8_t, 256> b = [] {
        std::array<uint8_t, 256> table{};
        table[0] = wire::kCipherSeed;
        for (size_t n = 0; n + 1 < table.size(); ++n) {
            const unsigned x = table[n];
            table[n + 1] = static_cast<uint8_t>(x * (x * wire::kCipherM + wire::kCipherN) + wire::kCipherQ);
        }
        return table;
    }();
    return static_cast<uint8_t>(wire::kCipherFill ^ b[(k >> 8) & 0xFF]);
}

std::vector<uint8_t> randomBytes(size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(length);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

// A cipher moved on by `skip` bytes.
StreamCipher cipherAt(size_t skip) {
    StreamCipher cipher;
    std::vector<uint8_t> scratch(skip);
    cipher.apply(scratch.data(), scratch.size());
    return cipher;
}

size_t placeOf(const StreamCipher& cipher) { return cipher.j() * 256 + cipher.i(); }

struct Stretch {
    const char* name;
    size_t skip;
    size_t length;
};

const Stretch kStretches[] = {
    {"one byte at the start", 0, 1},
    {"less than a word", 3, 5},
    {"a word and a tail", 1, 13},
    {"across a carry into j", 250, 20},
    {"up to the end of the period", StreamCipher::kPeriod - 40, 40},
    {"across the end of the period", StreamCipher::kPeriod - 6, 300},
    {"a frame, unaligned", 77, 16384},
    {"more than two periods", 5, 2 * StreamCipher::kPeriod + 999},
};

}  // namespace

TEST(StreamCipherTest, EveryPlaceAndLengthMatchesTheByteAtATimeKeystream) {
    for (const Stretch& run : kStretches) {
        SCOPED_TRACE(run.name);
        const std::vector<uint8_t> plain = randomBytes(run.length, static_cast<unsigned>(run.skip + run.length));
        std::vector<uint8_t> expected(run.length);
        for (size_t k = 0; k < run.length; ++k) expected[k] = plain[k] ^ keyByte(run.skip + k);

        StreamCipher inPlace = cipherAt(run.skip);
        std::vector<uint8_t> bytes = plain;
        inPlace.apply(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, expected);

        // Into another buffer: the same bytes, the source left as it was.
        StreamCipher across = cipherAt(run.skip);
        std::vector<uint8_t> out(run.length, 0);
        across.applyTo(out.data(), plain.data(), plain.size());
        EXPECT_EQ(out, expected);

        const size_t end = (run.skip + run.length) % StreamCipher::kPeriod;
        EXPECT_EQ(placeOf(inPlace), end);
        EXPECT_EQ(placeOf(across), end);
    }
}

TEST(StreamCipherTest, PeeksReadAheadWithoutMovingOn) {
    const std::vector<uint8_t> bytes = randomBytes(8, 3);
    // The word and the byte as the cipher would turn them, at places where
    // the word lies inside the period, ends on it or straddles its end.
    for (size_t place : {size_t{0}, size_t{300}, StreamCipher::kPeriod - 4, StreamCipher::kPeriod - 2}) {
        for (size_t ahead : {size_t{0}, size_t{1}, size_t{16}}) {
            SCOPED_TRACE(testing::Message() << "place " << place << ", ahead " << ahead);
            const StreamCipher cipher = cipherAt(place);
            uint8_t plain[4];
            for (size_t k = 0; k < 4; ++k) plain[k] = bytes[k] ^ keyByte(place + ahead + k);
            EXPECT_EQ(cipher.peekWord(bytes.data(), ahead), wire::readWord(plain));
            EXPECT_EQ(cipher.peekByte(bytes.data(), ahead), plain[0]);
            EXPECT_EQ(placeOf(cipher), place % StreamCipher::kPeriod);
        }
    }
}
