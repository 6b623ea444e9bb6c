/*
 * Checks MD5 against known digests, then against itself with the same message fed in different
 * pieces. Data goes in through update(), and the first call for the digest finishes the sum, after
 * which more data is refused. The one-call MD5::hex serves as the reference for the streamed
 * forms. Most lengths sit around multiples of the 64-byte block, where buffering and padding
 * change course.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Util/MD5.h"
#include "support/LogCapture.h"

namespace {

struct Case {
    // A std::string and not a C string, because some messages contain zero bytes.
    std::string message;
    const char* digest;
};

// The first n bytes of "0123456789" repeated: bytes that differ from their
// neighbours, so a word read out of order changes the digest.
std::string digits(size_t n) {
    std::string out(n, '0');
    for (size_t i = 0; i < n; ++i) out[i] = char('0' + i % 10);
    return out;
}

std::string toHex(const MD5::Digest& digest) {
    std::string out;
    // Two hex digits and the terminator that snprintf writes.
    char pair[3];
    for (uint8_t byte : digest) {
        // The zero padding matters: the digest of "a" starts with the byte 0x0c, which has to give
        // "0c" and not "c".
        std::snprintf(pair, sizeof pair, "%02x", byte);
        out += pair;
    }
    return out;
}

// A split of 0 or of the full size makes one of the two updates empty, which must not change the
// digest.
std::string inTwoPieces(const std::string& message, size_t split) {
    MD5 md5;
    md5.update(message.data(), split);
    md5.update(message.data() + split, message.size() - split);
    return md5.hexDigest();
}

}  // namespace

TEST(MD5, GivesTheDigestsOfTheStandardTestSuite) {
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.message + "\"");
        EXPECT_EQ(MD5::hex(c.message), c.digest);

        MD5 md5;
        md5.update(c.message.data(), c.message.size());
        EXPECT_EQ(toHex(md5.digest()), c.digest);  // the bytes, in order
    }
}

// Lengths where the padding either fits in the last block or needs another:
// 55 bytes leave room for the 0x80 and the bit count, 56..63 do not, 64 is a
// full block, and the same again one block later.
TEST(MD5, PadsMessagesAtTheBlockEdges) {
    const std::pair<size_t, const char*> cases[] = {
        {55, "6e7a4fc92eb1c3f6e652425bcc8d44b5"},  {56, "8af270b2847610e742b0791b53648c09"},
        {57, "c620bace4cde41bc45a14cfa62ee3487"},  {63, "c5e256437e758092dbfe06283e489019"},
        {64, "7f7bfd348709deeaace19e3f535f8c54"},  {65, "beb9f48bc802ca5ca043bcc15e219a5a"},
        {119, "42eec8502cb0ed8f0d05aa5a24463b6a"}, {120, "71877a6051c58e0e9246babc177ca5f2"},
        {128, "1f7d0dad0e987e87a084268b8aaaf77b"},
    };
    for (const auto& [length, digest] : cases) {
        SCOPED_TRACE(length);
        EXPECT_EQ(MD5::hex(digits(length)), digest);
    }
}

TEST(MD5, GivesTheSameDigestHoweverTheDataIsSplit) {
    const size_t lengths[] = {54, 55, 56, 57, 62, 63, 64, 65, 66, 118, 119, 120, 127, 128, 129, 130};
    for (size_t length : lengths) {
        const std::string message = digits(length);
        const std::string whole = MD5::hex(message);

        // Tries each split, so the first piece leaves the block partly filled, exactly full or
        // overflowing. For 65 bytes split at 63, the second piece completes a block with one byte
        // and starts the next with the other.
        for (size_t split = 0; split <= length; ++split) {
            SCOPED_TRACE(std::to_string(length) + " bytes split at " + std::to_string(split));
            EXPECT_EQ(inTwoPieces(message, split), whole);
        }

        MD5 byByte;
        for (char byte : message) byByte.update(&byte, 1);
        EXPECT_EQ(byByte.hexDigest(), whole) << length << " bytes one at a time";
    }
}

TEST(MD5, HashesAMillionBytesFedInOddChunks) {
    // 997 is not a multiple of 64, so the chunks start at shifting offsets within a block. A
    // million bytes make 1003 full chunks and a last one of 9 bytes.
    const std::string chunk(997, 'a');
    MD5 md5;
    size_t left = 1000000;
    while (left > 0) {
        size_t size = std::min(left, chunk.size());
        md5.update(chunk.data(), size);
        left -= size;
    }
    EXPECT_EQ(md5.hexDigest(), "7707d6ae4e027c70eea2a935c2296f21");
}

// Zero bytes are data like any other (no stopping at the first), and bytes
// above 0x7f are taken as unsigned.
TEST(MD5, HashesBinaryData) {
    std::string everyByte(256, '\0');
    for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = char(i);

    const Case cases[] = {
        {std::string(1, '\0'), "93b885adfe0da089cdf634904fd59f71"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {everyByte, "e2c865db4162bed963bfaa9ef6ac18f0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.message.size()) + " bytes");
        EXPECT_EQ(MD5::hex(c.message), c.digest);
        // Halving gives splits at 0, 1 and 128, so the three-byte message is cut just before its
        // zero byte.
        EXPECT_EQ(inTwoPieces(c.message, c.message.size() / 2), c.digest);
    }
}

TEST(MD5, KeepsTheFinishedDigestAndRefusesMoreData) {
    // Set up before the hashing, so that the failed check is captured and can be counted.
    LogCapture log;
    MD5 md5;
    md5.update("abc", 3);
    const MD5::Digest first = md5.digest();

    md5.update("def", 3);
    EXPECT_EQ(log.checks(), 1u);
    // Asking again returns the stored result. Padding a second time would change it.
    EXPECT_EQ(md5.digest(), first);
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, IgnoresAMissingBuffer) {
    LogCapture log;
    MD5 md5;
    md5.update(nullptr, 0);  // nothing to read: fine
    EXPECT_EQ(log.checks(), 0u);

    // A null buffer with a length is reported and adds nothing, so the digest is still that of the
    // empty message.
    md5.update(nullptr, 3);
    EXPECT_EQ(log.checks(), 1u);
    EXPECT_EQ(md5.hexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}
