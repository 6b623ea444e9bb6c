#include "LogicLoopbackTest.h"

#include <gtest/gtest.h>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "support/ReplyProbe.h"

void LogicLoopbackTest::SetUp() {
    GameTest::SetUp();
    launch();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    ASSERT_TRUE(server_.waitForConnections(1));
}

RequestManager* LogicLoopbackTest::managerOf(bool action) {
    if (action) return ActionManage::shareManager();
    return QueryActionManage::shareManager();
}

LogicLoopbackTest::Received LogicLoopbackTest::exchange(const Exchange& exchange) {
    const uint32_t frame = exchange.action ? gameserver::kAction : gameserver::kQuery;
    if (exchange.data != nullptr) {
        Json::Value data;
        EXPECT_TRUE(NodexJson::parse(exchange.data, data)) << exchange.data;
        server_.scriptReply(frame, exchange.kind, data);
    }
    lumen::RefPtr<ReplyProbe> probe =
        ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
    probe->listen(managerOf(exchange.action), exchange.key);
    const size_t index = server_.requests().size();
    exchange.send();
    EXPECT_TRUE(probe->waitFor(1).has_value()) << "no reply under " << exchange.key;
    const auto request = server_.waitForRequest(index);
    EXPECT_TRUE(request.has_value());
    if (!request) return Received{};
    EXPECT_EQ(request->frameType, frame);
    EXPECT_EQ(request->json["action_type"].asInt(), exchange.kind);
    return *request;
}

std::vector<LogicLoopbackTest::Received> LogicLoopbackTest::requestsFrom(size_t from, size_t count) {
    if (count > 0) server_.waitForRequest(from + count - 1);
    const std::vector<Received> all = server_.requests();
    if (from >= all.size()) return {};
    return std::vector<Received>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

std::vector<std::string> LogicLoopbackTest::alertTexts() {
    std::vector<std::string> texts;
    AlertManager* alerts = AlertManager::existingInstance();
    if (alerts == nullptr || alerts->getQueue() == nullptr) return texts;
    for (lumen::Ref* item : *alerts->getQueue()) {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(item);
        texts.push_back(alert != nullptr && alert->contextLabel() != nullptr ? alert->contextLabel()->getString()
                                                                             : std::string());
    }
    return texts;
}

std::string LogicLoopbackTest::errorText() { return StringConfig::shareConfig()->getString(kErrorCode); }
