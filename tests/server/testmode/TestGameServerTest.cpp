// The test mode that the client's own tests drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/JsonTesting.h"
#include "server/LoopbackClient.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/testmode/TestGameServer.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {
// A client connected to the server, with the server having seen it.
struct Connected {
    // `count` is how many connections the server must have seen by then, this one included, so a
    // second client passes 2. The wait matters because a connect can succeed on the client's side
    // before the server has taken the connection up, and a send right after it would find nobody
    // to send to.
    explicit Connected(TestGameServer& server, size_t count = 1) : client(server.port()) {
        EXPECT_TRUE(client.connected());
        EXPECT_TRUE(server.waitForConnections(count));
    }
    LoopbackClient client;
};
}  // namespace

using GameServerTestModeTest = ServerThreadTest;

TEST_F(GameServerTestModeTest, RequestsAreRecordedInOrderAndCanBeWaitedFor) {
    TestGameServer server;
    // With nothing recorded and no time to wait, the answer is empty at once instead of blocking.
    EXPECT_FALSE(server.waitForRequest(0, std::chrono::milliseconds(0)).has_value());
    Connected one(server);
    ASSERT_TRUE(one.client.request(kAction, 1, R"({"action_type":9,"params":{"add_exp":500,"card_id":12}})"));
    ASSERT_TRUE(one.client.request(kQuery, 2, R"({"action_type":4,"params":{}})"));
    ASSERT_TRUE(one.client.request(kAction, 3, "not json"));

    // The index counts from 0, so 2 is the third request. Once it is there the two before it are
    // recorded as well, and requests() below can be read without another wait.
    auto third = server.waitForRequest(2);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->number, 3u);
    EXPECT_EQ(third->text, "not json");
    // Text that does not parse is still recorded as it came, with a null json beside it.
    EXPECT_TRUE(third->json.isNull());

    const auto all = server.requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].frameType, kAction);
    EXPECT_EQ(all[0].number, 1u);
    EXPECT_EQ(all[0].json, parsed(R"({"action_type":9,"params":{"add_exp":500,"card_id":12}})"));
    EXPECT_EQ(all[1].frameType, kQuery);
    EXPECT_EQ(all[1].json, parsed(R"({"action_type":4,"params":{}})"));
    EXPECT_EQ(all[0].connection, all[2].connection);
}

TEST_F(GameServerTestModeTest, ScriptedKindsAreAnsweredWithTheirDataOrNotAtAll) {
    TestGameServer server;
    server.scriptReply(kAction, 4, parsed(R"({"ret":0,"role":{"level":3}})"));
    server.scriptNoReply(kAction, 5);
    Connected one(server);
    // The silent kind is asked first, so that a reply to it would be the first frame read. Getting
    // number 2 from the single read below shows that number 1 was passed over.
    ASSERT_TRUE(one.client.request(kAction, 1, R"({"action_type":5,"params":{}})"));
    ASSERT_TRUE(one.client.request(kAction, 2, R"({"action_type":4,"params":{"x":1}})"));
    auto reply = one.client.readFrame();  // the silent kind's reply never comes
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->number, 2u);
    // The reply repeats the request's number, action type and params, and puts the scripted data
    // under "data".
    EXPECT_EQ(reply->json, parsed(R"({"action_type":4,"params":{"x":1},"data":{"ret":0,"role":{"level":3}}})"));
    // A request that gets no answer is recorded all the same.
    EXPECT_EQ(server.requests().size(), 2u);

    // Scripting a reply ends the silence; a second script replaces the first.
    server.scriptReply(kAction, 5, parsed(R"({"ret":1})"));
    // Scripts for one kind do not queue up: if they did, the next reply would carry the earlier
    // ret of 1.
    server.scriptReply(kAction, 5, parsed(R"({"ret":100086})"));
    ASSERT_TRUE(one.client.request(kAction, 3, R"({"action_type":5,"params":{}})"));
    reply = one.client.readFrame();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->number, 3u);
    EXPECT_EQ(reply->json["data"], parsed(R"({"ret":100086})"));
}

TEST_F(GameServerTestModeTest, RawBytesGoOutEncipheredOrAsTheyAre) {
    TestGameServer server;
    Connected one(server);
    const std::vector<uint8_t> frame = LoopbackClient::frame(kAction, 7, R"({"action_type":1})");

    // A frame in two writes, then two frames in one.
    ASSERT_TRUE(server.sendRaw(std::vector<uint8_t>(frame.begin(), frame.begin() + 10)));
    // The second write has to carry on the cipher from where the first left it after 10 bytes, or
    // the client could not decipher the rest of the frame.
    ASSERT_TRUE(server.sendRaw(std::vector<uint8_t>(frame.begin() + 10, frame.end())));
    std::vector<uint8_t> two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    ASSERT_TRUE(server.sendRaw(two));
    // One frame from the two split writes and two from the joined write, all with the same
    // content, so where the writes begin and end makes no difference to the reader.
    for (int k = 0; k < 3; ++k) {
        auto got = one.client.readFrame();
        ASSERT_TRUE(got.has_value()) << k;
        EXPECT_EQ(got->number, 7u);
        EXPECT_EQ(got->payload, R"({"action_type":1})");
    }

    // Bytes sent as they are leave the send cipher where it was.
    const std::vector<uint8_t> plain = {0, 0, 0, 0, 0xEA, 3};
    ASSERT_TRUE(server.sendRaw(plain, TestGameServer::Cipher::Off));
    // The false reads the bytes without deciphering, so the client's receive cipher stays where it
    // was, in step with the server's send cipher.
    EXPECT_EQ(one.client.readBytes(plain.size(), false), plain);
    // The next enciphered frame is the proof: had either side's cipher moved over the plain bytes,
    // this one would arrive garbled.
    ASSERT_TRUE(server.sendFrame(kQuery, 12, R"({"any":"text"})"));
    auto after = one.client.readFrame();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->type, kQuery);
    EXPECT_EQ(after->number, 12u);
    EXPECT_EQ(after->payload, R"({"any":"text"})");

    // Sizes no frame can have go out as given.
    for (uint32_t size : {0u, 20u, 16385u, 600000u}) {
        // All zero but for the size word. It is read back as bytes, not as a frame, because no
        // frame of that size could follow.
        std::vector<uint8_t> header(20, 0);
        wire::writeWord(header.data(), size);
        ASSERT_TRUE(server.sendRaw(header));
        EXPECT_EQ(one.client.readBytes(header.size()), header) << size;
    }
}

TEST_F(GameServerTestModeTest, AConnectionClosedInTheMiddleOfAFrameEndsAfterTheHalfFrame) {
    TestGameServer server;
    Connected one(server);
    const std::vector<uint8_t> frame = LoopbackClient::frame(kPush, 0, R"({"action_type":1,"data":{}})");
    const std::vector<uint8_t> half(frame.begin(), frame.begin() + 12);
    ASSERT_TRUE(server.sendRaw(half));
    ASSERT_TRUE(server.closeConnection());
    // Bytes sent before the close must still arrive, so the client sees the half frame first and
    // the end after it.
    EXPECT_EQ(one.client.readBytes(half.size()), half);
    EXPECT_TRUE(one.client.waitForClose());
    // The client can notice the close before the server has counted it, so the count of open
    // connections is read only after this wait.
    EXPECT_TRUE(server.waitForClosed(1));
    EXPECT_EQ(server.openConnections(), 0u);
    // With no connection open, both calls report failure through their result.
    EXPECT_FALSE(server.push(1, parsed(R"({})")));
    EXPECT_FALSE(server.closeConnection());
}

TEST_F(GameServerTestModeTest, ItActsOnTheNewestOpenConnection) {
    TestGameServer server;
    // The order of these two lines decides which connection is the newest, and the counts 1 and 2
    // make sure the server saw them in that order.
    Connected older(server, 1);
    Connected newer(server, 2);
    ASSERT_TRUE(server.push(5, parsed(R"({"to":"newer"})")));
    auto got = newer.client.readFrame();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->json["data"]["to"].asString(), "newer");

    // Only the newest connection closes. The older one then becomes the newest still open, so the
    // same push call reaches it.
    ASSERT_TRUE(server.closeConnection());
    EXPECT_TRUE(newer.client.waitForClose());
    ASSERT_TRUE(server.push(5, parsed(R"({"to":"older"})")));
    got = older.client.readFrame();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->json["data"]["to"].asString(), "older");
}

TEST_F(GameServerTestModeTest, TheServerSeesTheClientClose) {
    TestGameServer server;
    {
        // The inner block ends the client's life, which closes its socket while the server lives
        // on to see it.
        Connected one(server);
        ASSERT_TRUE(one.client.request(kAction, 1, R"({"action_type":1,"params":{}})"));
        // Once the request is in, the server has surely read from this connection, so the close
        // that follows ends one that was in use.
        ASSERT_TRUE(server.waitForRequest(0).has_value());
    }
    EXPECT_TRUE(server.waitForClosed(1));
    EXPECT_EQ(server.openConnections(), 0u);
}

TEST_F(GameServerTestModeTest, StoppingClosesConnectedClientsMidFrame) {
    // Held outside the block so that the client outlives the server, whose destruction at the end
    // of the block is what should close the connection.
    std::unique_ptr<LoopbackClient> left;
    {
        TestGameServer server;
        left = std::make_unique<LoopbackClient>(server.port());
        ASSERT_TRUE(server.waitForConnections(1));
        const std::vector<uint8_t> frame = LoopbackClient::frame(kAction, 1, R"({"action_type":1,"params":{}})");
        // Eighteen bytes leave the server in the middle of reading a request, and the three bytes
        // below leave the client in the middle of a frame. Stopping must not wait for the rest of
        // either.
        ASSERT_TRUE(left->send(std::vector<uint8_t>(frame.begin(), frame.begin() + 18)));
        ASSERT_TRUE(server.sendRaw({1, 2, 3}));
    }
    EXPECT_TRUE(left->waitForClose());
}
