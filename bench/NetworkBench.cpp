// The network's costs on the client.
//
// Received frames: what the socket thread does with 512 KiB of received
// bytes (decipher, cut into frames, post each to the logic queue) and what
// the logic side does to take them, against a memcpy of the same buffer.
//
// Request latency: queries sent one at a time from a launched client to
// the bundled server over loopback, timed from the send to the handler's
// call, with the frames (and the 0.5 s reply pump among them) run in real
// time.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameStartup.h"
#include "Goals.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/EventBlock.h"
#include "ServiceBaseLib/FrameReceiver.h"
#include "ServiceBaseLib/StreamCipher.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "Util/Singletons.h"
#include "engine/lumen.h"
#include "server/network/ServerFrame.h"
#include "server/testmode/TestGameServer.h"

namespace {

constexpr size_t kStreamBytes = FrameReceiver::kBufferSize;

// A reply frame of exactly `size` bytes, its JSON padded to fit.
std::vector<uint8_t> replyFrame(uint32_t number, size_t size) {
    std::string json = R"({"action_type":5,"data":{"ret":0,"pad":""}})";
    const size_t bare = wire::kFrameMin + json.size();
    if (size >= bare) {
        json.insert(json.size() - 3, std::string(size - bare, 'x'));
    } else {
        json = std::string(size - wire::kFrameMin, ' ');
    }
    return *gameserver::ServerFrame::Build(wire::kFrameAction, number, json);
}

// 512 KiB of whole frames as the server enciphers them, the sizes taken in
// turn from `sizes`; the last frame fills the buffer exactly, so the
// receive cipher ends where it began (the keystream repeats every 64 KiB).
struct Stream {
    std::vector<uint8_t> bytes;
    size_t frames = 0;
};

Stream enciphered(const std::vector<size_t>& sizes) {
    Stream stream;
    for (size_t k = 0; stream.bytes.size() < kStreamBytes; ++k) {
        size_t left = kStreamBytes - stream.bytes.size();
        size_t size = sizes[k % sizes.size()];
        if (left < size + wire::kFrameMin) {
            // No room for a frame after this one: the last frame takes the
            // rest, or, when the rest is more than a frame, leaves one.
            size = left <= wire::kFrameMax ? left : size - wire::kFrameMin;
        }
        std::vector<uint8_t> frame = replyFrame(static_cast<uint32_t>(k + 1), size);
        stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
        ++stream.frames;
    }
    StreamCipher server;
    server.apply(stream.bytes.data(), stream.bytes.size());
    return stream;
}

// A service that stands for the logic service: frames are posted to its
// queue.
class LogicQueue : public CServiceBase {
public:
    LogicQueue() : CServiceBase(-1, false) {}
};

const std::vector<size_t> kMixedSizes = {64, 200, 350, 800, 2000, 5000, 11000, 16384};
const std::vector<size_t> kSmallSizes = {200};

void receiveFrames(benchmark::State& state, const std::vector<size_t>& sizes) {
    const Stream stream = enciphered(sizes);
    LogicQueue logic;
    FrameReceiver receiver;
    EventBlock events;
    for (auto _ : state) {
        // The bytes as a receive leaves them; not timed.
        std::memcpy(receiver.space(), stream.bytes.data(), stream.bytes.size());
        auto start = std::chrono::steady_clock::now();
        receiver.received(stream.bytes.size(), true, &logic, SERVICE_SOCKET);
        // The logic side takes the events and steps through them.
        size_t taken = 0;
        logic.Pump().TakeAll(events);
        for (size_t at = events.begin(); at != events.end(); at = events.next(at)) {
            taken += events.record(at).type == EVENT_RECV_FRAME ? 1 : 0;
        }
        logic.Pump().GiveBack(events);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (taken != stream.frames || receiver.fill() != 0) {
            state.SkipWithError("the frames did not all reach the logic queue");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(stream.frames);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
}

void copyFrames(benchmark::State& state, const std::vector<size_t>& sizes) {
    const Stream stream = enciphered(sizes);
    std::vector<uint8_t> target(stream.bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.bytes.data(), stream.bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
}

// Frames at 60 a second, each stepped by the real time since the one
// before, as a device's renderer runs them.
class RealTimeFrames {
public:
    // Runs frames until `done` holds (true) or `seconds` pass (false).
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            frame();
        }
        return true;
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kFrame{16667};

    void frame() {
        std::this_thread::sleep_until(last_ + kFrame);
        const auto now = Clock::now();
        GameStartup::drawFrame(std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }

    Clock::time_point last_ = Clock::now();
};

// The query's reply handler: when it was called.
class ReplyClock : public lumen::Ref {
public:
    void heard(lumen::Ref*, lumen::Ref*) {
        heardAt = std::chrono::steady_clock::now();
        ++calls;
    }
    std::chrono::steady_clock::time_point heardAt;
    int calls = 0;
};

constexpr int kLatencySamples = 200;

void BM_RequestLatency(benchmark::State& state) {
    lumen::setLogSink([](const lumen::LogRecord&) {});
    gameserver::TestGameServer server;
    Json::Value ok(Json::objectValue);
    ok["ret"] = 0;
    server.scriptReply(gameserver::kQuery, 1, ok);

    char folder[] = "/tmp/latency-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no writable folder");
        return;
    }
    GameStartup::setPaths(GAME_RESOURCES_DIR, std::string(folder) + "/");
    GameStartup::surfaceCreated(320, 480);
    RealTimeFrames frames;
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server.port());
    std::vector<double> samples;
    {
        lumen::RefPtr<ReplyClock> handler = lumen::make<ReplyClock>();
        QueryActionManage* queries = QueryActionManage::shareManager();
        queries->register_target_query_test(handler.get(), sinvocation_selector(ReplyClock::heard));
        if (!frames.runUntil([&] { return sockets->get_is_connection(); }, 10)) state.SkipWithError("no connection");
        for (auto _ : state) {
            for (int k = 0; k < kLatencySamples && !state.error_occurred(); ++k) {
                // Each send at another place between two runs of the reply
                // pump, spread evenly over its 0.5 s.
                frames.runFor(std::fmod(k * 0.6180339887, 1.0) * SocketManager::kPumpSeconds);
                const int before = handler->calls;
                const auto sent = std::chrono::steady_clock::now();
                queries->query_send_logic_test();
                if (!frames.runUntil([&] { return handler->calls > before; }, 5)) {
                    state.SkipWithError("a reply did not come");
                    break;
                }
                samples.push_back(std::chrono::duration<double>(handler->heardAt - sent).count());
            }
        }
        queries->un_register_target_query_test(handler.get());
    }
    if (lumen::Engine* engine = lumen::Engine::current()) engine->drainPool();
    Singletons::resetAll();
    lumen::setLogSink(nullptr);
    std::filesystem::remove_all(folder);
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["max_s"] = samples.back();
    state.counters["median_s"] = samples[samples.size() / 2];
    state.counters["over_0.55s"] =
        static_cast<double>(samples.end() - std::upper_bound(samples.begin(), samples.end(), 0.55));
}

void BM_ReceiveFrames_Mixed(benchmark::State& state) { receiveFrames(state, kMixedSizes); }
void BM_ReceiveFrames_Small(benchmark::State& state) { receiveFrames(state, kSmallSizes); }
void BM_CopyFrames_Mixed(benchmark::State& state) { copyFrames(state, kMixedSizes); }
void BM_CopyFrames_Small(benchmark::State& state) { copyFrames(state, kSmallSizes); }

}  // namespace

BENCHMARK(BM_ReceiveFrames_Mixed)->UseManualTime();
BENCHMARK(BM_CopyFrames_Mixed);
BENCHMARK(BM_ReceiveFrames_Small)->UseManualTime();
BENCHMARK(BM_CopyFrames_Small);
BENCHMARK(BM_RequestLatency)->Iterations(1)->Unit(benchmark::kSecond);

BENCH_GOAL("received frames of mixed sizes: memcpy vs. decipher, cut, post, take",
           bench::ratioOf("BM_CopyFrames_Mixed", "BM_ReceiveFrames_Mixed/manual_time"), bench::atLeast(0.3));
BENCH_GOAL("received 200-byte frames: memcpy vs. decipher, cut, post, take",
           bench::ratioOf("BM_CopyFrames_Small", "BM_ReceiveFrames_Small/manual_time"), bench::atLeast(0.3));
BENCH_GOAL("request to handler, max of 200 (socket, server, 0.5 s pump) vs. 0.55 s",
           bench::ratioTo("BM_RequestLatency/iterations:1:max_s", 0.55), bench::atMost(1.0));
