#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ServiceBaseLib/StreamCipher.h"

// The far end of the client's connection, written by hand for tests: it
// listens on a free port of a loopback address of its own, accepts one connection and speaks the
// enciphered byte stream directly, so a test can send whatever it likes
// (good frames, merged or split frames, broken sizes) and read what the
// client sent. Every wait has a real-time limit; none sleeps.
class RawPeer {
public:
    RawPeer();
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // The loopback address and port the peer listens on.
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // Waits for the client to connect (false after `ms`).
    bool accept(int ms = 5000);
    // Enciphers and writes the bytes.
    void write(const std::vector<uint8_t>& bytes);
    // Reads and deciphers one whole frame (empty after `ms`).
    std::vector<uint8_t> readFrame(int ms = 5000);
    void close();

    // A frame of a type, a message number and a JSON text.
    static std::vector<uint8_t> frame(uint32_t type, uint32_t number, const std::string& json);
    // A port nobody listens on.
    static int closedPort();

private:
    std::string host_;
    int listener_ = -1;
    int connection_ = -1;
    int port_ = 0;
    StreamCipher send_;
    StreamCipher recv_;
    std::vector<uint8_t> pending_;
};
