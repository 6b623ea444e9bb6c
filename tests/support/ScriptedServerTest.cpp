#include "support/ScriptedServerTest.h"

#include "Protocol/SocketManager.h"

void ScriptedServerTest::SetUp() {
    GameTest::SetUp();
    launch();
    SocketManager* sockets = SocketManager::getInstance();
    sockets->connectionIPAndPort("127.0.0.1", server_.port());
    ASSERT_TRUE(pumpNetworkUntil([&] { return sockets->get_is_connection(); }));
    ASSERT_TRUE(server_.waitForConnections(1));
}
