#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/gate/GateServer.h"

namespace gameserver {

// The gate inside a test: it listens on a free loopback port on its own
// thread from construction until destruction. A path can be scripted with
// an answer of its own (status, body, announced size, a pause before it,
// the body in pieces with pauses between them, and an end that stalls or
// drops the connection); the other paths get what the gate of `root` gives
// (no root: a gate with an empty catalog and no packages). Every request
// is recorded before it is answered. Pauses and stalls end early when the
// gate is destroyed, so a test never waits on them at its end.
class TestGateServer {
public:
    struct Answer {
        enum class End { Whole, Stall, Drop };
        static constexpr long long kBodySize = -1;  // announce the body's own length
        static constexpr long long kNoSize = -2;    // send the body chunked, with no length

        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        // The length announced to GET and HEAD; one above the body makes
        // the connection close after the body, short of it.
        long long size = kBodySize;
        std::chrono::milliseconds pause{0};  // before anything is sent
        size_t piece = 0;                    // body bytes per write (0: all at once)
        std::chrono::milliseconds pauseBetween{0};
        End end = End::Whole;
        size_t endAt = 0;  // body bytes sent before a stall or a drop
    };

    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> query;
        std::string range;  // the Range header, empty when none
    };

    static constexpr std::chrono::milliseconds kWait{5000};

    explicit TestGateServer(const std::string& root = "");
    ~TestGateServer();
    TestGateServer(const TestGateServer&) = delete;
    TestGateServer& operator=(const TestGateServer&) = delete;

    uint16_t port() const { return gate_->port(); }
    // "http://127.0.0.1:N/": the gate host a client is given.
    std::string address() const { return gate_->baseAddress(); }
    // False when the root's "gate.json" could not be read.
    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }

    // `path` as it arrives, with its leading "/" and without the query.
    void script(const std::string& path, Answer answer);
    void unscript(const std::string& path);

    std::optional<Received> waitForRequest(size_t index, std::chrono::milliseconds limit = kWait);
    std::vector<Received> requests() const;

private:
    bool answer(const httplib::Request& request, httplib::Response& response);
    void serve(const std::shared_ptr<const Answer>& answer, httplib::Response& response);
    // Waits `span`, or less when the gate is being destroyed; false then.
    bool pause(std::chrono::milliseconds span);
    // Holds until the gate is being destroyed.
    void stall();

    bool loaded_ = true;
    std::string error_;
    std::unique_ptr<GateServer> gate_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<const Answer>> scripts_;
    std::vector<Received> requests_;
    bool closing_ = false;
};

}  // namespace gameserver
