// The server over real loopback TCP, driven by a bare client of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Server/CNetMsgAction.h"
#include "Server/CNetMsgUniveralqueryInfo.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "server/JsonTesting.h"
#include "server/LoopbackClient.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/network/ConnectionState.h"
#include "server/testmode/TestGameServer.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {
// The params go in as raw text, so they must be valid JSON themselves: request(1, {"n":5}) gives
// {"action_type":1,"params":{"n":5}}.
std::string request(int kind, const std::string& params = "{}") {
    return R"({"action_type":)" + std::to_string(kind) + R"(,"params":)" + params + "}";
}

// Puts frames end to end so that one send() carries them all and the server has to find the
// borders itself.
std::vector<uint8_t> join(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives each test its own server with kind 1 registered for both frame types. Tests that need
// other kinds add them to the same registry before they send the requests.
class GameServerLoopbackTest : public ServerThreadTest {
protected:
    void SetUp() override {
        // Kind 1 answers with its params, so a reply shows what the server read.
        server.handlers().add(kAction, 1, [](const Json::Value& params, ConnectionState&) {
            Json::Value data(Json::objectValue);
            data["ret"] = kRetOk;
            data["echo"] = params;
            return data;
        });
        // The query of kind 1 answers with a fixed "q" and no echo, so a request routed to the
        // wrong frame type's handler shows in the data.
        server.handlers().add(kQuery, 1,
                              [](const Json::Value&, ConnectionState&) { return parsed(R"({"ret":0,"q":1})"); });
    }

    // Sends one request and reads its reply.
    static std::optional<LoopbackClient::Frame> ask(LoopbackClient& client, uint32_t type, uint32_t number,
                                                    const std::string& json) {
        // No value means that either the send or the read failed. A caller that sends several
        // requests before reading must not use this, since it takes the very next frame as the
        // reply.
        if (!client.request(type, number, json)) return std::nullopt;
        return client.readFrame();
    }
    // The reply's "data", null when no reply came.
    static Json::Value dataOf(LoopbackClient& client, uint32_t type, uint32_t number, const std::string& json) {
        auto reply = ask(client, type, number, json);
        return reply ? reply->json["data"] : Json::Value();
    }

    TestGameServer server;
};
}  // namespace

// The reply repeats the request's kind and params beside the handler's data. The query carries
// number 2 after the action's 3, so a reply takes its number from the request and not from a
// counter.
TEST_F(GameServerLoopbackTest, ARequestIsAnsweredWithItsTypeAndNumber) {
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.connected());

    auto action = ask(client, kAction, 3, request(1, R"({"card_id":12})"));
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->type, kAction);
    EXPECT_EQ(action->number, 3u);
    EXPECT_EQ(action->json, parsed(R"({"action_type":1,"params":{"card_id":12},
                                       "data":{"ret":0,"echo":{"card_id":12}}})"));

    auto query = ask(client, kQuery, 2, request(1));
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->type, kQuery);
    EXPECT_EQ(query->number, 2u);
    EXPECT_EQ(query->json, parsed(R"({"action_type":1,"params":{},"data":{"ret":0,"q":1}})"));
}

TEST_F(GameServerLoopbackTest, RequestsMergedInOneWriteAreAnsweredInOrder) {
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.send(
        join({LoopbackClient::frame(kAction, 5, request(1, R"({"n":5})")), LoopbackClient::frame(kQuery, 6, request(1)),
              LoopbackClient::frame(kAction, 7, request(1, R"({"n":7})"))})));
    // Indexed by number - 5, because the three merged requests are numbered 5 to 7. Mixing the
    // frame types shows that actions and queries share one order.
    const uint32_t types[] = {kAction, kQuery, kAction};
    for (uint32_t number = 5; number <= 7; ++number) {
        auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value()) << number;
        EXPECT_EQ(reply->number, number);
        EXPECT_EQ(reply->type, types[number - 5]);
    }
    EXPECT_EQ(server.requests().size(), 3u);
}

// Each round uses the same connection, so bytes left over or lost in one round would spoil the
// next one too.
TEST_F(GameServerLoopbackTest, ARequestSplitOverTwoWritesIsAnsweredOnce) {
    LoopbackClient client(server.port());
    // Needed for its length alone. The number sits in the header and not in the text, so the frame
    // of every round has this length: 34 bytes of text + 21 = 55, which makes the last split 54.
    const std::vector<uint8_t> sample = LoopbackClient::frame(kAction, 1, request(1, R"({"n":1})"));
    // Before the size word is complete, before and after the 16 bytes at
    // which it is read, inside the header, just before the zero byte.
    const size_t splits[] = {1, 3, 15, 16, 19, 20, 24, sample.size() - 1};
    uint32_t number = 1;
    for (size_t at : splits) {
        SCOPED_TRACE("split at " + std::to_string(at));
        const std::vector<uint8_t> whole = LoopbackClient::frame(kAction, number, request(1, R"({"n":1})"));
        // TCP keeps no borders between writes, so the server may see these two parts as one read
        // or as two; the expected reply is the same either way.
        ASSERT_TRUE(client.send(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(at))));
        ASSERT_TRUE(client.send(std::vector<uint8_t>(whole.begin() + static_cast<long>(at), whole.end())));
        auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->number, number);
        ++number;
    }
    // No reply was doubled: the next one is the next request's.
    auto last = ask(client, kQuery, 99, request(1));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->number, 99u);
    // Eight splits and the closing query make nine requests. A frame handled twice would raise the
    // count even if its second reply had not been read yet.
    EXPECT_EQ(server.requests().size(), std::size(splits) + 1);
}

// A stream cipher's output depends on how many bytes went before, so one byte too many or too few
// on either side garbles everything after it. Comparing the echo in each round catches the first
// slip.
TEST_F(GameServerLoopbackTest, BothCiphersStayInStepPastAWholeKeystreamPeriod) {
    LoopbackClient client(server.port());
    // About 80 KiB each way: every block of table B, and the wrap of j.
    const std::string filler(900, 'k');
    // Each request frame has about 967 bytes: 900 of filler, the JSON around it and 21 of framing.
    // Ninety of them make about 87,000 bytes.
    for (uint32_t number = 1; number <= 90; ++number) {
        const std::string params = R"({"filler":")" + filler + R"(","n":)" + std::to_string(number) + "}";
        auto reply = ask(client, kAction, number, request(1, params));
        ASSERT_TRUE(reply.has_value()) << number;
        // The test stops at the first difference, since after a lost step the later rounds would
        // fail as well and hide where it began.
        ASSERT_EQ(reply->json["data"]["echo"], parsed(params)) << number;
    }
    // A push that follows the ninety replies must continue the same outgoing stream, so it is
    // readable only if pushes and replies advance one shared position.
    ASSERT_TRUE(server.push(2, parsed(R"({"n_n":1})")));
    auto push = client.readFrame();
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->json["action_type"].asInt(), 2);
}

// The first client's 700-byte text moves its ciphers well away from the start. If the positions
// were shared between connections, the second client's first frame would be unreadable, and so
// would the first client's next one.
TEST_F(GameServerLoopbackTest, EachConnectionStartsItsCiphersAtZero) {
    LoopbackClient first(server.port());
    ASSERT_TRUE(ask(first, kAction, 1, request(1, R"({"s":")" + std::string(700, 's') + R"("})")).has_value());
    LoopbackClient second(server.port());
    auto reply = ask(second, kAction, 1, request(1, R"({"t":1})"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->json["data"]["echo"], parsed(R"({"t":1})"));
    EXPECT_TRUE(ask(first, kQuery, 2, request(1)).has_value());
}

TEST_F(GameServerLoopbackTest, FramesNoClientSendsCloseTheConnection) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto sized = [](uint32_t size) {
        std::vector<uint8_t> bytes(16, 0);  // no more: the server must not wait for the rest
        wire::writeWord(bytes.data(), size);
        return bytes;
    };
    // The text of request(1) has 29 bytes, so a length word of 3 contradicts a size word that is
    // still right.
    std::vector<uint8_t> lengthOff = LoopbackClient::frame(kAction, 1, request(1));
    wire::writeWord(lengthOff.data() + 16, 3);
    std::vector<uint8_t> noZero = LoopbackClient::frame(kAction, 1, request(1));
    noZero.back() = ' ';
    // Here the announced bytes really are sent, unlike in the case with just the header. The
    // server has to close in both, whether or not the rest arrives.
    std::vector<uint8_t> huge(600000, 0);
    wire::writeWord(huge.data(), 600000);
    // The last two cases are well formed as frames and are refused for their type alone: a push
    // goes from server to client, and 1004 is no type that the server accepts.
    const Case cases[] = {
        {"size 0", sized(0)},
        {"size 20", sized(20)},
        {"size 16385", sized(16385)},
        {"size 600000, header only", sized(600000)},
        {"size 600000, all of it", huge},
        {"payload length disagrees", lengthOff},
        {"no trailing zero", noZero},
        {"a push from the client", LoopbackClient::frame(kPush, 0, request(1))},
        {"an unknown frame type", LoopbackClient::frame(1004, 1, request(1))},
    };
    // Counts closings over the whole loop, because the server's own count is not reset between the
    // cases: the first case waits for 1, the ninth for 9.
    size_t closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackClient client(server.port());
        // A good request first shows that the connection was open and working, so the closing that
        // follows is due to the bad bytes.
        ASSERT_TRUE(ask(client, kAction, 1, request(1)).has_value());  // served until now
        client.send(c.bytes);                                          // may fail once the server has closed
        EXPECT_TRUE(client.waitForClose());
        EXPECT_TRUE(server.waitForClosed(++closed));
    }
    // The server goes on serving.
    LoopbackClient after(server.port());
    EXPECT_TRUE(ask(after, kAction, 1, request(1)).has_value());
    // Nine connections were closed by now, so just the one named "after" may remain; a higher
    // number would mean that a refused connection still holds its place.
    EXPECT_EQ(server.openConnections(), 1u);
}

TEST_F(GameServerLoopbackTest, AClientThatNeverReadsIsDisconnectedBeforeItsQueuedOutputPassesOneMebibyte) {
    ServerLog::setQuiet(true);
    LoopbackClient client(server.port());
    // The queue is asked for in the loop below, so the connection must be known to the server
    // before the first request goes out.
    ASSERT_TRUE(server.waitForConnections(1));
    // Each reply echoes the request's 16,000 bytes of params; the client
    // reads none of them, so once the system's buffers are full they queue
    // up in the server.
    const std::string padded = request(1, R"({"pad":")" + std::string(16000, 'p') + R"("})");
    size_t most = 0;
    for (uint32_t number = 1; number <= 4096; ++number) {     // 64 MB at the most
        if (!client.request(kAction, number, padded)) break;  // the server has closed
        const std::optional<size_t> queued = server.queuedBytes();
        if (!queued) break;
        // Keeps the highest of the samples taken after each request, as the queue may shrink again
        // between two of them.
        most = std::max(most, *queued);
    }
    EXPECT_TRUE(server.waitForClosed(1));
    // Without this check the upper bound would also hold if nothing had ever been queued, and the
    // test would prove nothing.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, size_t{1} << 20);
    EXPECT_TRUE(client.waitForClose());
    ServerLog::setQuiet(false);

    // Disconnecting the slow reader must leave the server able to accept and answer others.
    LoopbackClient other(server.port());
    EXPECT_TRUE(ask(other, kAction, 1, request(1)).has_value());
}

// Builds its own server because the limit, here 2, is given to the constructor, while the fixture
// takes the default.
TEST(GameServerLimitTest, AConnectionPastTheLimitIsClosedAtOnceAndAFreedPlaceIsTakenAgain) {
    ServerLog::setQuiet(true);
    TestGameServer server(2);
    // No handler is registered here, so the content of the reply is not looked at. Any frame that
    // comes back proves that the connection is being served.
    auto ask = [](LoopbackClient& client) {
        return client.request(kAction, 1, request(1)) && client.readFrame().has_value();
    };
    // Held by pointer so that it can be closed in the middle of the test, while the other clients
    // stay connected.
    auto first = std::make_unique<LoopbackClient>(server.port());
    LoopbackClient second(server.port());
    // Both places must be taken before the third client connects; otherwise the third could get
    // one, and one of the first two would be turned away.
    ASSERT_TRUE(server.waitForConnections(2));
    LoopbackClient third(server.port());
    EXPECT_TRUE(third.waitForClose());
    EXPECT_EQ(server.openConnections(), 2u);
    EXPECT_TRUE(ask(*first));
    EXPECT_TRUE(ask(second));

    first.reset();
    // The server must have noticed the closing before the fourth client connects, or the limit of
    // two would still be reached.
    ASSERT_TRUE(server.waitForClosed(1));
    LoopbackClient fourth(server.port());
    EXPECT_TRUE(ask(fourth));
    EXPECT_TRUE(ask(second));
    ServerLog::setQuiet(false);
}

TEST_F(GameServerLoopbackTest, RepliesBeforeABadFrameAreStillSent) {
    LoopbackClient client(server.port());
    std::vector<uint8_t> bad(16, 0);
    wire::writeWord(bad.data(), 7);
    // One write carries both frames, so the server can meet the bad one while the reply to the
    // good one is still waiting to go out. Closing at once would lose that reply.
    ASSERT_TRUE(client.send(join({LoopbackClient::frame(kAction, 8, request(1)), bad})));
    auto reply = client.readFrame();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->number, 8u);
    EXPECT_TRUE(client.waitForClose());
}

TEST_F(GameServerLoopbackTest, RequestsThatCannotBeAnsweredGetAnErrorAndTheConnectionGoesOn) {
    LoopbackClient client(server.port());
    auto unknown = ask(client, kAction, 4, request(777, R"({"a":1})"));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->number, 4u);
    EXPECT_EQ(unknown->json, parsed(R"({"action_type":777,"params":{"a":1},"data":{"ret":100022}})"));

    // The length is given because the text holds a zero byte: 17 characters, the zero and 0xFF
    // make 19. Without it the string would end at 17 and the odd bytes would never be sent.
    const std::string garbage("{\"action_type\":1,\0\xff", 19);
    auto bad = ask(client, kQuery, 5, garbage);
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->type, kQuery);
    EXPECT_EQ(bad->json, parsed(R"({"action_type":0,"params":{},"data":{"ret":100022}})"));

    // An empty text still makes a valid frame of 21 bytes, so it fails as a request and not as a
    // frame. That is why the connection stays open, unlike after a malformed frame.
    auto empty = ask(client, kAction, 6, "");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->json["action_type"].asInt(), 0);

    auto good = ask(client, kAction, 7, request(1));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->json["data"]["ret"].asInt(), kRetOk);
}

TEST_F(GameServerLoopbackTest, PushesArriveAsPushFramesAfterTheRepliesBeforeThem) {
    // The pushes are queued while the handler runs, before its reply exists. The client must still
    // get the reply first, since it carries the battle_id.
    server.handlers().add(kAction, 103, [](const Json::Value&, ConnectionState& state) {
        state.queuePush(1, parsed(R"({"step":1})"));
        state.queuePush(2, parsed(R"({"step":2})"));
        return parsed(R"({"ret":0,"battle_id":77})");
    });
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.request(kAction, 9, request(103)));
    auto reply = client.readFrame();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, kAction);
    EXPECT_EQ(reply->json["data"]["battle_id"].asInt(), 77);
    for (int step = 1; step <= 2; ++step) {
        auto push = client.readFrame();
        ASSERT_TRUE(push.has_value()) << step;
        EXPECT_EQ(push->type, kPush);
        // A push answers no request, so its number is 0, and its JSON has no "params" either.
        EXPECT_EQ(push->number, 0u);
        EXPECT_EQ(push->json, parsed(R"({"action_type":)" + std::to_string(step) + R"(,"data":{"step":)" +
                                     std::to_string(step) + "}}"));
    }

    // This push comes from outside any handler and reaches a client that has no request pending.
    ASSERT_TRUE(server.push(6, parsed(R"({"damage":12,"n_n":3})")));
    auto push = client.readFrame();
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->type, kPush);
    EXPECT_EQ(push->json, parsed(R"({"action_type":6,"data":{"damage":12,"n_n":3}})"));
}

TEST_F(GameServerLoopbackTest, EachConnectionKeepsItsOwnState) {
    server.handlers().add(kAction, 2, [](const Json::Value& params, ConnectionState& state) {
        state.setAccountId(params["account"].asInt64());
        return parsed(R"({"ret":0})");
    });
    // Reports what the connection remembers: ret 0 once an account was set, 1 before that. The two
    // kinds numbered 2 differ by frame type and do not replace each other.
    server.handlers().add(kQuery, 2, [](const Json::Value&, ConnectionState& state) {
        Json::Value data(Json::objectValue);
        data["ret"] = state.loggedIn() ? kRetOk : 1;
        data["account"] = static_cast<Json::Int64>(state.accountId());
        return data;
    });
    LoopbackClient first(server.port());
    LoopbackClient second(server.port());
    ASSERT_TRUE(ask(first, kAction, 1, request(2, R"({"account":5})")).has_value());
    ASSERT_TRUE(ask(second, kAction, 1, request(2, R"({"account":6})")).has_value());
    // Read only after both accounts are set. With shared state the first client would see 6, the
    // value written last.
    EXPECT_EQ(dataOf(first, kQuery, 2, request(2)), parsed(R"({"ret":0,"account":5})"));
    EXPECT_EQ(dataOf(second, kQuery, 2, request(2)), parsed(R"({"ret":0,"account":6})"));
    LoopbackClient third(server.port());
    // A new connection starts without an account, even though two others are logged in on the same
    // server.
    EXPECT_EQ(dataOf(third, kQuery, 1, request(2)), parsed(R"({"ret":1,"account":0})"));
}

TEST_F(GameServerLoopbackTest, FramesBuiltByTheGameAreUnderstood) {
    LoopbackClient client(server.port());
    // Frames made by the game's own message classes guard against the test client and the server
    // agreeing on a layout that the game does not use. These texts also end in a line break, which
    // the parser must accept.
    CNetMsgAction action;
    ASSERT_TRUE(action.Create(1, "{\"action_type\":1,\"params\":{\"card_id\":12}}\n"));
    CNetMsgUniveralqueryInfo query;
    ASSERT_TRUE(query.Create(2, "{\"action_type\":1,\"params\":{}}\n"));
    ASSERT_TRUE(client.send(join({std::vector<uint8_t>(action.GetBuf(), action.GetBuf() + action.GetSize()),
                                  std::vector<uint8_t>(query.GetBuf(), query.GetBuf() + query.GetSize())})));
    for (uint32_t number = 1; number <= 2; ++number) {
        auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->number, number);
        EXPECT_EQ(reply->type, number == 1 ? kAction : kQuery);
        EXPECT_EQ(reply->json["data"]["ret"].asInt(), kRetOk);
    }
}
