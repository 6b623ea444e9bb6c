#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/RefPtr.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"
#include "support/ReplyProbe.h"

class GameLayer;
class RequestManager;

// The game launched and connected over loopback to the test-mode game
// server, which answers every kind with its fixed answer unless the test
// scripts the kind's reply data. For the logic objects: a request sent, the
// reply through the real endpoints and managers, the handlers run.
class ScriptedServerTest : public GameTest {
protected:
    using Received = gameserver::TestGameServer::Received;

    void SetUp() override;

    // The manager of a frame type's requests.
    static RequestManager* managerFor(uint32_t frameType);
    // The kind is answered with this "data" from now on.
    void script(uint32_t frameType, int kind, const Json::Value& data) { server_.scriptReply(frameType, kind, data); }
    // A probe that waits with this fixture's pumpNetworkUntil.
    lumen::RefPtr<ReplyProbe> probe();
    // Sends with `send` and runs frames until a reply under the manager's
    // key has been dispatched to every handler registered there; the request
    // the server received for it (nothing when no reply came).
    std::optional<Received> exchange(RequestManager* manager, const std::string& key,
                                     const std::function<void()>& send);
    // Expects the request the server received to be of that frame type and
    // kind, with these params (JSON text).
    static void expectSent(const std::optional<Received>& request, uint32_t frameType, int kind,
                           const std::string& params);
    // The JSON value of a text (null when it is no JSON).
    static Json::Value json(const std::string& text);

    // The in-game root made the current screen, its entry road walked: the
    // in-battle query answered with no battle, and every request that
    // follows from it answered too.
    GameLayer* showGame();
    // The texts of the one-button alerts shown or waiting, in queue order.
    std::vector<std::string> alertTexts() const;

    gameserver::TestGameServer server_;
};

// One request of a logic object: the sender called with the arguments of a
// case, and what the server must receive.
template <class Logic>
struct LogicRequest {
    uint32_t frame;
    int kind;
    const char* key;  // the reply key, KIND_KEY(...)
    void (*send)(Logic*);
    const char* params;  // JSON text
};

// The tests of one logic object: the object made before any probe listens
// (so its handlers have run when a probe hears a reply) and a recorder of
// the notifications a test names.
template <class Logic>
class LogicTest : public ScriptedServerTest {
protected:
    using Request = LogicRequest<Logic>;

    void SetUp() override {
        ScriptedServerTest::SetUp();
        logic_ = Logic::share();
        recorder_ = lumen::make<NotificationRecorder>();
    }
    void record(const std::vector<std::string>& names) {
        for (const std::string& name : names) recorder_->listen(name);
    }
    // Sends the request and waits for its reply to be dispatched.
    std::optional<Received> send(const Request& request) {
        return exchange(managerFor(request.frame), request.key, [&] { request.send(logic_); });
    }
    // Expects the request the server received to be this one.
    static void expectSent(const std::optional<Received>& sent, const Request& request) {
        ScriptedServerTest::expectSent(sent, request.frame, request.kind, request.params);
    }
    using ScriptedServerTest::expectSent;

    Logic* logic_ = nullptr;
    lumen::RefPtr<NotificationRecorder> recorder_;
};
