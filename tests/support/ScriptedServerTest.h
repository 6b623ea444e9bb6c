#pragma once
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"

// The game launched and connected over loopback to the test server, whose
// replies a test scripts kind by kind (server_.scriptReply) and whose
// received requests it reads. No login: every kind is answered as it comes.
class ScriptedServerTest : public GameTest {
protected:
    void SetUp() override;

    gameserver::TestGameServer server_;
};
