/*
 * Computes an MD5 digest over data given in pieces of any size. update() passes full 64-byte
 * blocks to addBlock(), which mixes them into state_, and keeps the remainder in pending_.
 * digest() pads that remainder, writes the state out and stores the result for later calls.
 * Between calls pendingSize_ stays below 64, and both the copying and the padding rely on that.
 */
#include "Util/MD5.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Guard.h"

namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kLengthOffset = 56;  // where the bit count goes in the last block

// T[i] = floor(2^32 * |sin(i + 1)|), i in radians.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts: four per round, repeating over its sixteen steps.
constexpr unsigned kShifts[4][4] = {
    {7, 12, 17, 22},
    {5, 9, 14, 20},
    {4, 11, 16, 23},
    {6, 10, 15, 21},
};

// n must be 1 to 31, as a shift by 32 is undefined; the table's amounts run from 4 to 23.
uint32_t rotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

// Built byte by byte, so neither the machine's byte order nor the block's alignment matters. The
// casts come before the shifts to keep the arithmetic unsigned.
uint32_t readLittleEndian(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLittleEndian(uint32_t value, uint8_t* p) {
    // Lowest byte first: 0x67452301 is written as 01 23 45 67.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

std::string toHex(const MD5::Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(2 * digest.size(), '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        // High half first, so the byte 0x1f gives "1f".
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return out;
}

}  // namespace

std::string MD5::hex(const std::string& bytes) {
    MD5 md5;
    md5.update(bytes.data(), bytes.size());
    return md5.hexDigest();
}

MD5::MD5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, pending_{} {}

void MD5::update(const void* data, size_t size) {
    LM_GUARD(!finished_);
    // Tested before the pointer, so an empty piece may come with a null pointer.
    if (size == 0) return;
    LM_GUARD(data != nullptr);

    const auto* bytes = static_cast<const uint8_t*>(data);
    length_ += size;

    // Fill the started block first, as bytes must be hashed in order. With 60 bytes pending and 10
    // arriving, 4 complete the block and 6 go on to the code below.
    if (pendingSize_ > 0) {
        size_t take = std::min(size, kBlockSize - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, take);
        pendingSize_ += take;
        bytes += take;
        size -= take;
        // Still short of a block: all input is stored, and the count must stay as it is.
        if (pendingSize_ < kBlockSize) return;
        addBlock(pending_);
        pendingSize_ = 0;
    }
    // Full blocks are hashed straight from the caller's memory, without a copy.
    for (; size >= kBlockSize; bytes += kBlockSize, size -= kBlockSize) addBlock(bytes);
    if (size > 0) {
        // Writes at the start of pending_, which is free because a block begun earlier was either
        // completed above or returned early.
        std::memcpy(pending_, bytes, size);
        pendingSize_ = size;
    }
}

// Changes the object: the padding goes through pending_ and state_, so the finished flag keeps a
// second call from padding again.
MD5::Digest MD5::digest() {
    if (finished_) return digest_;

    // Padding: a single 1 bit, zeros up to 56 bytes into a block, then the
    // message length in bits as a 64-bit little-endian number (modulo 2^64).
    const uint64_t bits = length_ * 8;
    // There is room for this byte because a full block is never left pending.
    pending_[pendingSize_++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes pending the marker makes 56 and one block
    // is enough; with 56 it makes 57, so this block is zero-filled and the length goes into a
    // second one.
    if (pendingSize_ > kLengthOffset) {
        std::memset(pending_ + pendingSize_, 0, kBlockSize - pendingSize_);
        addBlock(pending_);
        pendingSize_ = 0;
    }
    std::memset(pending_ + pendingSize_, 0, kLengthOffset - pendingSize_);
    writeLittleEndian(uint32_t(bits), pending_ + kLengthOffset);
    writeLittleEndian(uint32_t(bits >> 32), pending_ + kLengthOffset + 4);
    addBlock(pending_);
    pendingSize_ = 0;

    for (size_t i = 0; i < 4; ++i) writeLittleEndian(state_[i], digest_.data() + 4 * i);
    finished_ = true;
    return digest_;
}

std::string MD5::hexDigest() { return toHex(digest()); }

// Mixes exactly 64 bytes into state_. The unsigned sums wrap modulo 2^32, as the algorithm
// requires.
void MD5::addBlock(const uint8_t* block) {
    uint32_t x[16];
    for (size_t i = 0; i < 16; ++i) x[i] = readLittleEndian(block + 4 * i);

    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned round = i / 16;
        uint32_t f;
        unsigned word;
        switch (round) {
            case 0:  // F(b, c, d)
                f = (b & c) | (~b & d);
                word = i;
                break;
            case 1:  // G(b, c, d)
                f = (b & d) | (c & ~d);
                // Each later round reads the 16 words in another order. i keeps counting from 16
                // here, so the first steps take word 1 (81 % 16) and word 6 (86 % 16).
                word = (5 * i + 1) % 16;
                break;
            case 2:  // H(b, c, d)
                f = b ^ c ^ d;
                word = (3 * i + 5) % 16;
                break;
            default:  // I(b, c, d)
                f = c ^ (b | ~d);
                word = (7 * i) % 16;
                break;
        }
        // a = b + ((a + f + X[k] + T[i]) <<< s), then the registers turn
        // round: (a, b, c, d) becomes (d, a, b, c).
        const uint32_t sum = a + f + x[word] + kSines[i];
        // The order matters: each register takes its neighbour's old value, and b is updated last
        // because c needs it first.
        a = d;
        d = c;
        c = b;
        b = b + rotateLeft(sum, kShifts[round][i % 4]);
    }
    // The block's result is added to the state instead of replacing it, so each block builds on
    // those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
