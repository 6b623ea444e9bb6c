#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 message digest of RFC 1321. The login request carries the password
// only as this digest, so nothing here ever logs the data or the digest.
//
//   std::string sent = MD5::hex(password);       // 32 lowercase hex digits
//
// or, for data that arrives in pieces:
//
//   MD5 md5;
//   md5.update(chunk, chunkSize);                // any number of times
//   std::array<uint8_t, 16> sum = md5.digest();
//
// digest() finishes the computation: calling it (or hexDigest()) again gives
// the same digest, but update() after it is a broken contract — it logs a
// failed check and the data is ignored. So is update(nullptr, n) with n > 0.
class MD5 {
public:
    using Digest = std::array<uint8_t, 16>;

    static std::string hex(const std::string& bytes);

    MD5();
    void update(const void* data, size_t size);
    Digest digest();
    std::string hexDigest();

private:
    void addBlock(const uint8_t* block);

    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes taken in so far
    uint8_t pending_[64];  // the start of a block not yet full
    size_t pendingSize_ = 0;
    bool finished_ = false;
    Digest digest_{};
};
