#pragma once
#include <cstddef>
#include <cstdint>

// One direction of the connection's stream cipher. Each byte is XORed with
// A[i] ^ B[j]; i counts bytes and carries into j every 256 bytes, so the
// keystream repeats every 65536 bytes. Enciphering and deciphering are the
// same operation. The tables come from the shared protocol values.
class StreamCipher {
public:
    StreamCipher() { reset(); }

    // Tables built again, both counters back to 0 (a new connection).
    void reset();
    void apply(uint8_t* bytes, size_t length);

    unsigned i() const { return i_; }
    unsigned j() const { return j_; }
    const uint8_t* tableA() const { return a_; }
    const uint8_t* tableB() const { return b_; }

private:
    uint8_t a_[256];
    uint8_t b_[256];
    unsigned i_ = 0;
    unsigned j_ = 0;
};
