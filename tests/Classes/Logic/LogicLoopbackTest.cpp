/*
 * Plays requests and replies between the game's protocol managers and a test server over loopback,
 * and checks what the logic objects make of each reply. A table of cases runs through
 * expectReplies, which hands each one to exchange: script the answer, listen on the reply key,
 * send, then run frames until the reply has arrived. Alerts and message boxes pile up over a
 * table, so each case is measured against the counts taken just before it. The connection made in
 * SetUp has to stand before anything is sent.
 */
#include "LogicLoopbackTest.h"

#include <gtest/gtest.h>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "support/NotificationRecorder.h"
#include "support/ReplyProbe.h"

namespace {
// The query the server answers as it is, whatever the test scripted.
constexpr int kTestQuery = 1;
}  // namespace

void LogicLoopbackTest::SetUp() {
    GameTest::SetUp();
    launch();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    // Both ends are waited for: first the client's own flag, then the connection as the server
    // counts it.
    ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    ASSERT_TRUE(server_.waitForConnections(1));
}

RequestManager* LogicLoopbackTest::managerOf(bool action) {
    if (action) return ActionManage::shareManager();
    return QueryActionManage::shareManager();
}

LogicLoopbackTest::Received LogicLoopbackTest::exchange(const Exchange& exchange) {
    const uint32_t frame = exchange.action ? gameserver::kAction : gameserver::kQuery;
    // Scripted before sending, since the server may answer at once. Without data the server keeps
    // its fixed answer for the kind.
    if (exchange.data != nullptr) server_.scriptReply(frame, exchange.kind, parsed(exchange.data));
    lumen::RefPtr<ReplyProbe> probe =
        ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
    probe->listen(managerOf(exchange.action), exchange.key);
    // The number of requests so far is the index the next one will get: after three requests,
    // index 3 is the one sent below.
    const size_t index = server_.requests().size();
    exchange.send();
    EXPECT_TRUE(probe->waitFor(1).has_value()) << "no reply under " << exchange.key;
    const auto request = server_.waitForRequest(index);
    EXPECT_TRUE(request.has_value());
    // An empty request lets the caller's checks fail instead of reading a missing value.
    if (!request) return Received{};
    EXPECT_EQ(request->frameType, frame);
    EXPECT_EQ(request->json["action_type"].asInt(), exchange.kind);
    return *request;
}

std::vector<LogicLoopbackTest::Received> LogicLoopbackTest::sentSince(size_t from) {
    // Serves as an end mark. Requests arrive in the order they were sent, so once this one is in,
    // those sent before it are in as well, and the loop needs no waiting time to know that nothing
    // more follows.
    QueryActionManage::shareManager()->query_send_logic_test();
    std::vector<Received> sent;
    for (size_t at = from;; ++at) {
        auto request = server_.waitForRequest(at);
        EXPECT_TRUE(request.has_value()) << "the closing request did not come";
        if (!request || request->json["action_type"].asInt() == kTestQuery) break;
        sent.push_back(*request);
    }
    return sent;
}

std::vector<int> LogicLoopbackTest::kindsOf(const std::vector<Received>& requests) {
    std::vector<int> kinds;
    for (const Received& request : requests) kinds.push_back(request.json["action_type"].asInt());
    return kinds;
}

Json::Value LogicLoopbackTest::parsed(const char* text) {
    Json::Value value;
    EXPECT_TRUE(NodexJson::parse(text, value)) << text;
    return value;
}

std::vector<std::string> LogicLoopbackTest::alertTexts() {
    std::vector<std::string> texts;
    AlertManager* alerts = AlertManager::existingInstance();
    if (alerts == nullptr || alerts->getQueue() == nullptr) return texts;
    for (lumen::Ref* item : *alerts->getQueue()) {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(item);
        // An alert of another class or without a label gives an empty text, so the number of texts
        // still equals the length of the queue.
        texts.push_back(alert != nullptr && alert->contextLabel() != nullptr ? alert->contextLabel()->getString()
                                                                             : std::string());
    }
    return texts;
}

std::string LogicLoopbackTest::errorText() { return StringConfig::shareConfig()->getString(kErrorCode); }

void LogicLoopbackTest::expectReplies(const std::vector<ReplyCase>& cases, NotificationRecorder* posts) {
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        posts->clear();
        if (c.before) c.before();
        // The total expected after the exchange: with two alerts queued, a case that shows an
        // alert must end with 3 and any other with 2.
        const size_t alerts = alertTexts().size() + (c.shown == Shown::alert ? 1 : 0);
        const size_t boxes = host().messageBoxes().size() + (c.shown == Shown::messageBox ? 1 : 0);
        std::vector<size_t> alertsAtPosts;
        // Notes how many alerts were there at the moment of each post, which shows afterwards
        // whether the alert came first. The hook refers to a local of this loop, so it is taken
        // off again right after the exchange.
        posts->onPost = [&](const std::string&, lumen::Ref*) { alertsAtPosts.push_back(alertTexts().size()); };
        const Received request = exchange(c.exchange);
        posts->onPost = nullptr;
        EXPECT_EQ(request.json["params"], parsed(c.params));
        EXPECT_EQ(posts->names(), c.posts);
        for (size_t at : alertsAtPosts) EXPECT_EQ(at, alerts);
        const std::vector<std::string> texts = alertTexts();
        // A wrong count ends the whole table, as the later cases build on it.
        ASSERT_EQ(texts.size(), alerts);
        ASSERT_EQ(host().messageBoxes().size(), boxes);
        // A new alert goes in below the one on the screen, so every alert is checked.
        for (const std::string& text : texts) EXPECT_EQ(text, errorText());
        if (c.shown == Shown::messageBox) {
            EXPECT_EQ(host().messageBoxes().back().text, errorText());
            EXPECT_EQ(host().messageBoxes().back().title, "");
        }
        if (c.check) c.check(*posts);
    }
}
