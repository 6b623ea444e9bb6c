// The gate's test mode: scripted answers per path over real loopback, the
// ways an answer can go wrong (a short body, a pause, a stall, a drop), the
// requests it records, and an end that never waits on a stalled transfer.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "server/gate/TestGateServer.h"
#include "support/ServerThreadTest.h"

using gameserver::TestGateServer;
using Answer = gameserver::TestGateServer::Answer;
using Clock = std::chrono::steady_clock;

namespace {

// The letters a to z over and over, so a part from a wrong place can be told apart: offset 30
// holds 'e', since 30 % 26 is 4.
std::string bytes(size_t count) {
    std::string text;
    for (size_t k = 0; k < count; ++k) text += static_cast<char>('a' + k % 26);
    return text;
}

// The gate is held by pointer so that a test can destroy it while the fixture lives on. It is
// declared before the client, which needs its port.
class TestGateServerTest : public ServerThreadTest {
protected:
    // One second without data ends a read, so the stalled and silent answers fail fast and do not
    // wait for the gate.
    TestGateServerTest() { client_.set_read_timeout(1, 0); }

    // A GET that counts what arrived, whether or not it ended well.
    bool get(const std::string& path, std::string& body) {
        body.clear();
        // The bytes are collected as they come, because a transfer that fails gives no response to
        // take a body from. Returning true asks for more.
        auto result = client_.Get(path.c_str(), [&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        return result && result.error() == httplib::Error::Success;
    }

    std::unique_ptr<TestGateServer> gate_ = std::make_unique<TestGateServer>();
    httplib::Client client_{"127.0.0.1", gate_->port()};
};

}  // namespace

TEST_F(TestGateServerTest, AScriptedPathGetsItsAnswerAndEveryRequestIsRecorded) {
    Answer unavailable;
    unavailable.status = 503;
    unavailable.body = "busy";
    // The script goes by the path alone: the request below adds a query and still gets this
    // answer.
    gate_->script("/get_version", unavailable);

    auto scripted = client_.Get("/get_version?c_app_ver=1&c_res_ver=2&c_platform_type=3&c_platform_id=4");
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->status, 503);
    EXPECT_EQ(scripted->body, "busy");

    gate_->unscript("/get_version");
    auto gate = client_.Get("/get_version?c_app_ver=1&c_res_ver=2&c_platform_type=3&c_platform_id=4");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->status, 200);
    // With the script gone the gate answers for itself again. It was built without a root, so it
    // has no packages to list.
    EXPECT_NE(gate->body.find("\"res_ver_list\":[]"), std::string::npos) << gate->body;

    // Nothing is scripted for this path. The test asks for an answer of whatever status, since
    // what counts is that the request is recorded.
    ASSERT_TRUE(client_.Head("/packages/a.zip", {{"Range", "bytes=5-"}}));
    const auto requests = gate_->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/get_version");
    // The name is counted before it is looked up, because find would otherwise return the end,
    // which must not be dereferenced.
    ASSERT_EQ(requests[0].query.count("c_res_ver"), 1u);
    EXPECT_EQ(requests[0].query.find("c_res_ver")->second, "2");
    EXPECT_EQ(requests[2].method, "HEAD");
    EXPECT_EQ(requests[2].path, "/packages/a.zip");
    EXPECT_EQ(requests[2].range, "bytes=5-");
    // A request without a Range header is recorded with an empty range.
    EXPECT_EQ(requests[0].range, "");
}

TEST_F(TestGateServerTest, TheAnnouncedSizeIsWhatHeadAndGetSee) {
    const std::string body = bytes(300);
    struct Case {
        const char* why;
        long long size;
        const char* length;  // the Content-Length that HEAD sees
        bool whole;          // GET ends well with the whole body
    } cases[] = {{"the body's own", Answer::kBodySize, "300", true},
                 {"none, chunked", Answer::kNoSize, "", true},
                 {"more than the body", 400, "400", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Answer answer;
        answer.body = body;
        answer.size = c.size;
        // The 300 bytes go out as four pieces of 64 and one of 44, so the cases also cover a body
        // sent in several steps.
        answer.piece = 64;
        gate_->script("/packages/p.zip", answer);
        auto head = client_.Head("/packages/p.zip");
        ASSERT_TRUE(head);
        // A header that is absent reads as an empty text, which is what the chunked case expects.
        EXPECT_EQ(head->get_header_value("Content-Length"), c.length);
        std::string received;
        // With 400 announced and 300 sent, the client still misses 100 bytes when the answer ends.
        // The GET fails, yet the 300 bytes that came are all there.
        EXPECT_EQ(get("/packages/p.zip", received), c.whole);
        EXPECT_EQ(received, body);
    }
}

TEST_F(TestGateServerTest, AScriptedBodyHonoursARangeAndComesInPausedPieces) {
    Answer answer;
    answer.body = bytes(50);
    // Fifty bytes in pieces of 10 make five pieces with four pauses between them, at least 160 ms.
    // The test sets no upper limit, so a slow machine does not fail it.
    answer.piece = 10;
    answer.pauseBetween = std::chrono::milliseconds(40);
    gate_->script("/packages/p.zip", answer);

    const auto start = Clock::now();
    std::string received;
    ASSERT_TRUE(get("/packages/p.zip", received));
    EXPECT_EQ(received, answer.body);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(4 * 40));  // a pause after each piece but the last

    auto rest = client_.Get("/packages/p.zip", {{"Range", "bytes=30-"}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    // The range applies to the scripted body as it would to a file: bytes 30 to 49 come, 20 in
    // all.
    EXPECT_EQ(rest->body, answer.body.substr(30));
}

TEST_F(TestGateServerTest, ADroppedOrStalledTransferEndsShortAndAPausedGateSaysNothing) {
    // A drop and a stall both deliver the first 400 of 1000 bytes, but a stall leaves the client
    // waiting until its own timeout. The silent case pauses for 3000 ms, longer than the client's
    // one second, so not a single byte arrives.
    struct Case {
        const char* why;
        Answer::End end;
        std::chrono::milliseconds pause;
        size_t received;
    } cases[] = {{"dropped", Answer::End::Drop, std::chrono::milliseconds(0), 400},
                 {"stalled", Answer::End::Stall, std::chrono::milliseconds(0), 400},
                 {"silent", Answer::End::Whole, std::chrono::milliseconds(3000), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Answer answer;
        answer.body = bytes(1000);
        answer.end = c.end;
        answer.endAt = 400;
        answer.pause = c.pause;
        gate_->script("/packages/p.zip", answer);
        const auto start = Clock::now();
        std::string received;
        EXPECT_FALSE(get("/packages/p.zip", received));
        EXPECT_EQ(received, answer.body.substr(0, c.received));
        // The limit lies between the client's 1 s and the silent answer's 3 s, so a client that
        // sat out the whole pause would fail here.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2500));  // the client's 1 s, not the gate's hold
    }
}

TEST_F(TestGateServerTest, DestroyingTheGateEndsItsStallsAndPausesAtOnce) {
    Answer stall;
    stall.body = bytes(100);
    stall.end = Answer::End::Stall;
    stall.endAt = 10;
    gate_->script("/stall", stall);
    Answer pause;
    // The pause and the client's read timeout below are both 60 s, so neither can end the wait
    // within the 3 s allowed. Only the gate's destruction can.
    pause.pause = std::chrono::seconds(60);
    gate_->script("/pause", pause);

    const uint16_t port = gate_->port();
    // The port is copied because the gate is destroyed while the threads still run. Each call
    // makes its own client, so the two requests can hang side by side.
    auto ask = [port](const char* path) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        client.Get(path);
    };
    std::thread stalled(ask, "/stall");
    std::thread paused(ask, "/pause");
    // The gate must be busy with requests before it is destroyed, or there would be no transfer to
    // break off.
    ASSERT_TRUE(gate_->waitForRequest(1).has_value());

    const auto start = Clock::now();
    // The destructor runs inside this call, so the time measured is how long it takes to end what
    // is still open.
    gate_.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // The joins return once the clients see their connections end. Both are needed, since
    // destroying a thread that is still joinable terminates the program.
    stalled.join();
    paused.join();
}
