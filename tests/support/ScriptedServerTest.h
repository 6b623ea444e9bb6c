#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "engine/base/Array.h"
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
public:
    // The reward popups open on the in-game root: (z, drop objects shown).
    static std::vector<std::pair<int, size_t>> rewardPopups();
    // What `get` (a function of an element or a member of it) reads of each
    // element of a list: -1 for an element of another class, nothing when
    // it is no list.
    template <class Element, class Get>
    static std::vector<int> valuesOf(lumen::Ref* list, Get get) {
        std::vector<int> values;
        auto* array = dynamic_cast<lumen::Array*>(list);
        if (array == nullptr) return values;
        for (lumen::Ref* item : *array) {
            auto* element = dynamic_cast<Element*>(item);
            values.push_back(element != nullptr ? std::invoke(get, element) : -1);
        }
        return values;
    }
    template <class Element>
    static std::vector<int> valuesOf(lumen::Ref* list, int (Element::*get)() const) {
        return valuesOf<Element, int (Element::*)() const>(list, get);
    }

protected:
    using Received = gameserver::TestGameServer::Received;

    // A return code with a text in the string table, and reply data.
    static constexpr int kErrorCode = 100002;
    static constexpr const char* kOk = R"({"ret": 0})";
    static constexpr const char* kFailed = R"({"ret": 100002})";
    // The description of an instance battle on a packaged node, for the
    // battle pages a test opens.
    static constexpr const char* kBattleInfo = R"({"ret": 0, "b_f_d": {"tp": 2, "toi": 1011}})";

    // One request and its reply: how to send it, the frame type and number
    // it goes out with, the kind's reply key, and the reply "data" the
    // server gives (its fixed answer when null).
    struct Exchange {
        std::function<void()> send;
        uint32_t frame;
        int kind;
        const char* key;
        const char* data;
    };
    // How a case's reply error is shown.
    enum class Shown { nothing, alert, messageBox };
    // One exchange and what follows from it.
    struct ReplyCase {
        const char* name;
        Exchange exchange;
        const char* params;              // as the server received them
        std::vector<std::string> posts;  // the notifications, in order
        Shown shown;
        std::function<void()> before = {};  // sets the case up
        // Reads what was posted (the recorder holds the case's posts only).
        std::function<void(const NotificationRecorder&)> check = {};
    };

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
    // Scripts the reply, sends, and runs frames until the reply has been
    // handed to the handlers of its key; the request as the server got it,
    // expected of the exchange's frame type and number.
    Received exchange(const Exchange& call);
    // Runs each case's exchange and checks the request's params, the posts
    // the recorder heard and the error shown: its text that of the code,
    // an alert in place before any post that follows it.
    void expectReplies(const std::vector<ReplyCase>& cases, NotificationRecorder* posts);
    // Expects the request the server received to be of that frame type and
    // kind, with these params (JSON text).
    static void expectSent(const std::optional<Received>& request, uint32_t frameType, int kind,
                           const std::string& params);
    // Runs frames until every request sent has its reply handled; false
    // when one stays unanswered.
    bool settle();
    // The "params" of the requests of the kind the server received, in order.
    std::vector<Json::Value> paramsOf(uint32_t frameType, int kind) const;
    // The requests received from `from` on that came before a request sent
    // now, which the server answers as it is: with it, whatever was sent
    // before has arrived.
    std::vector<Received> sentSince(size_t from);
    static std::vector<int> kindsOf(const std::vector<Received>& requests);
    // The JSON value of a text, expected to be JSON (null when it is not).
    static Json::Value json(const std::string& text);
    // The string table's text of kErrorCode.
    static std::string errorText();

    // showGame() for a player past the newbie guide: the guide value
    // answered as finished, so that no guide lies over the screens, and the
    // in-game root expected to be the current screen.
    void showGamePastTheGuide();
    // The in-game root made the current screen, its entry road walked: the
    // in-battle query answered with no battle, and every request that
    // follows from it answered too.
    GameLayer* showGame();
    // Swaps an empty page in for a battle page of the in-game root at once,
    // so that the battle's push receiver leaves the socket manager before
    // the singletons go.
    static void leaveBattle();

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
        return ScriptedServerTest::exchange(managerFor(request.frame), request.key, [&] { request.send(logic_); });
    }
    // Expects the request the server received to be this one.
    static void expectSent(const std::optional<Received>& sent, const Request& request) {
        ScriptedServerTest::expectSent(sent, request.frame, request.kind, request.params);
    }
    using ScriptedServerTest::expectSent;

    Logic* logic_ = nullptr;
    lumen::RefPtr<NotificationRecorder> recorder_;
};
