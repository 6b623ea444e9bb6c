/*
 * XORs data with one fixed keystream, so the same operation enciphers and deciphers. The keystream
 * is built on first use and shared by all ciphers, each advancing its own offset_ through it. Data
 * that crosses the end of the period is handled in runs, and a word can be peeked at without
 * advancing.
 */
#include "ServiceBaseLib/StreamCipher.h"

#include <algorithm>
#include <cstring>

#include "ServiceBaseLib/WireProtocol.h"

namespace {

// Tables A and B, and the keystream of one period they make.
struct Keystream {
    uint8_t a[256];
    uint8_t b[256];
    uint8_t stream[StreamCipher::kPeriod];

    Keystream() {
        for (auto& fill : a) fill = wire::kCipherFill;
        b[0] = wire::kCipherSeed;
        for (int k = 0; k < 255; ++k) {
            unsigned x = b[k];
            // Each byte of B follows from the one before by a quadratic step modulo 256.
            b[k + 1] = static_cast<uint8_t>((x * (x * wire::kCipherM + wire::kCipherN) + wire::kCipherQ) & 0xFF);
        }
        // The low byte of the position picks from A and the rest from B: position 515 gives a[3] ^
        // b[2]. B has 256 entries, so the period cannot exceed 65536.
        for (size_t k = 0; k < StreamCipher::kPeriod; ++k) stream[k] = static_cast<uint8_t>(a[k & 0xFF] ^ b[k >> 8]);
    }
};

const Keystream& keystream() {
    static const Keystream built;  // the same for both directions and every connection
    return built;
}

}  // namespace

StreamCipher::StreamCipher() : stream_(keystream().stream) {}

const uint8_t* StreamCipher::tableA() const { return keystream().a; }

const uint8_t* StreamCipher::tableB() const { return keystream().b; }

namespace {

using XorKernel = void (*)(uint8_t*, const uint8_t*, const uint8_t*, size_t);

void xorNarrow(uint8_t* out, const uint8_t* in, const uint8_t* key, size_t length) {
    StreamCipher::xorWords(out, in, key, length);
}

// On x86-64 the same loop built for AVX2 is taken where the processor has
// it: twice the bytes per load and store.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void xorWide(uint8_t* out, const uint8_t* in, const uint8_t* key, size_t length) {
    StreamCipher::xorWords(out, in, key, length);
}
#endif

XorKernel pickKernel() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    // The wide loop may run only after this check, as a processor without AVX2 would stop on its
    // instructions.
    if (__builtin_cpu_supports("avx2")) return xorWide;
#endif
    return xorNarrow;
}

}  // namespace

void StreamCipher::xorWith(uint8_t* out, const uint8_t* in, const uint8_t* key, size_t length) {
    static const XorKernel kernel = pickKernel();
    kernel(out, in, key, length);
}

void StreamCipher::applyAcross(uint8_t* out, const uint8_t* in, size_t length) {
    while (length > 0) {
        // With 10 bytes left in the period and 25 to do, the runs are 10 and then 15 from offset
        // 0.
        const size_t run = std::min(length, kPeriod - offset_);
        xorWith(out, in, stream_ + offset_, run);
        out += run;
        in += run;
        length -= run;
        offset_ = (offset_ + run) % kPeriod;
    }
}

uint32_t StreamCipher::peekWordAcross(const uint8_t* in, size_t at) const {
    uint8_t word[4];
    // `at` is a position in the keystream itself, not relative to offset_; each byte wraps
    // separately because the word may straddle the period's end.
    for (size_t k = 0; k < 4; ++k) word[k] = static_cast<uint8_t>(in[k] ^ stream_[(at + k) % kPeriod]);
    return wire::readWord(word);
}
