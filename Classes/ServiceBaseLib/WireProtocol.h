#pragma once
// The values of the game-server protocol that both ends must share: the
// stream cipher's tables and the frame layout. The bundled game server uses
// this same header; a server team needs exactly these numbers.
#include <cstddef>
#include <cstdint>

namespace wire {

// The stream cipher (one per direction): table A is 256 copies of the fill
// byte; table B starts at the seed and B[k + 1] = (B[k] * (B[k] * M + N) + Q)
// mod 256.
constexpr uint8_t kCipherFill = 0x9C;  // even: table B holds only odd bytes, so A ^ B is never 0
constexpr uint8_t kCipherSeed = 0x3B;
constexpr uint8_t kCipherM = 0x4D;
constexpr uint8_t kCipherN = 0x35;
constexpr uint8_t kCipherQ = 0x61;

// Frames: a 20-byte little-endian header (size, type, zero, message number,
// payload length), the JSON payload and one zero byte.
constexpr uint32_t kFrameQuery = 1001;
constexpr uint32_t kFramePush = 1002;
constexpr uint32_t kFrameAction = 1003;
constexpr size_t kFrameHeader = 20;
constexpr size_t kFrameMin = kFrameHeader + 1;  // an empty payload
constexpr size_t kFrameMax = 16384;             // a message's frame buffer
constexpr size_t kPayloadMax = kFrameMax - kFrameMin;

inline uint32_t readWord(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void writeWord(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace wire
