#pragma once
// The logic objects' tests against the bundled game server in its test
// mode, over loopback: every kind has its fixed answer, and a test scripts
// the reply data a case needs (errors, lists) before sending.
#include <functional>
#include <string>
#include <vector>

#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"

class RequestManager;

class LogicLoopbackTest : public GameTest {
protected:
    // A return code with a text in the string table.
    static constexpr int kErrorCode = 100002;

    using Received = gameserver::TestGameServer::Received;

    // One request and its reply: how to send it, the kind's reply key and
    // manager, and the reply "data" the server gives (its fixed answer
    // when null).
    struct Exchange {
        std::function<void()> send;
        bool action;  // the action manager, else the query manager
        int kind;     // the number the request goes out with
        const char* key;
        const char* data;
    };

    void SetUp() override;

    // Scripts the reply, sends, and runs frames until the reply has been
    // handed to the handlers of its key; the request as the server got it.
    Received exchange(const Exchange& exchange);
    // The requests received from `from` on (at least `count` once they came).
    std::vector<Received> requestsFrom(size_t from, size_t count = 0);
    // The texts of the one-button alerts queued or shown, oldest last.
    std::vector<std::string> alertTexts();
    static std::string errorText();
    static RequestManager* managerOf(bool action);

    gameserver::TestGameServer server_;
};
