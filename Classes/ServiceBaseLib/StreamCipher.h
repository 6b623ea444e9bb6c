#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// One direction of the connection's stream cipher. Each byte is XORed with
// A[i] ^ B[j]; i counts bytes and carries into j every 256 bytes, so the
// keystream repeats every 65536 bytes. Enciphering and deciphering are the
// same operation. The tables come from the shared protocol values; the
// whole period of the keystream is worked out once, and a cipher keeps
// only its place in it.
class StreamCipher {
public:
    static constexpr size_t kPeriod = 65536;

    StreamCipher();

    // Both counters back to 0 (a new connection).
    void reset() { offset_ = 0; }
    // The next `length` bytes of the stream, in place.
    void apply(uint8_t* bytes, size_t length) { applyTo(bytes, bytes, length); }
    // The same, from `in` to `out` (which may be `in` itself).
    void applyTo(uint8_t* out, const uint8_t* in, size_t length) {
        if (offset_ + length > kPeriod) return applyAcross(out, in, length);
        if (length <= 256) {
            xorWords(out, in, stream_ + offset_, length);
        } else {
            xorWith(out, in, stream_ + offset_, length);
        }
        offset_ = (offset_ + length) % kPeriod;
    }
    // What applyTo would make of a byte, and of four bytes read as a
    // little-endian word, `ahead` bytes further on, without moving on.
    uint8_t peekByte(const uint8_t* in, size_t ahead) const {
        return static_cast<uint8_t>(*in ^ stream_[(offset_ + ahead) % kPeriod]);
    }
    uint32_t peekWord(const uint8_t* in, size_t ahead) const {
        const size_t at = (offset_ + ahead) % kPeriod;
        if (at + 4 > kPeriod) return peekWordAcross(in, at);
        uint32_t word;
        uint32_t mask;
        std::memcpy(&word, in, 4);
        std::memcpy(&mask, stream_ + at, 4);
        return fromLittleEndian(word ^ mask);
    }

    // out[k] = in[k] ^ key[k] for `length` bytes, eight at a time (`out`
    // may be `in`). Inline for a short run; a long one goes to a copy of
    // it built as wide as the processor allows.
    static inline __attribute__((always_inline)) void xorWords(uint8_t* out, const uint8_t* in, const uint8_t* key,
                                                               size_t length) {
        const size_t words = length / 8;
        for (size_t w = 0; w < words; ++w) {
            uint64_t word;
            uint64_t mask;
            std::memcpy(&word, in + 8 * w, 8);
            std::memcpy(&mask, key + 8 * w, 8);
            word ^= mask;
            std::memcpy(out + 8 * w, &word, 8);
        }
        for (size_t k = words * 8; k < length; ++k) out[k] = static_cast<uint8_t>(in[k] ^ key[k]);
    }

    unsigned i() const { return offset_ & 0xFF; }
    unsigned j() const { return offset_ >> 8; }
    const uint8_t* tableA() const;
    const uint8_t* tableB() const;

private:
    // xorWords for a long run.
    static void xorWith(uint8_t* out, const uint8_t* in, const uint8_t* key, size_t length);
    // applyTo for bytes that run past the end of the period.
    void applyAcross(uint8_t* out, const uint8_t* in, size_t length);
    // peekWord for a word whose bytes straddle the end of the period.
    uint32_t peekWordAcross(const uint8_t* in, size_t at) const;
    static uint32_t fromLittleEndian(uint32_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        return __builtin_bswap32(word);
#else
        return word;
#endif
    }

    const uint8_t* stream_;  // the keystream of one period, shared by all
    size_t offset_ = 0;      // 256 * j + i, the place in it
};
