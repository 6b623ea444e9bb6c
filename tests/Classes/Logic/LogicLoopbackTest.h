#pragma once
// The logic objects' tests against the bundled game server in its test
// mode, over loopback: every kind has its fixed answer, and a test scripts
// the reply data a case needs (errors, lists) before sending.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"

class NotificationRecorder;
class RequestManager;

class LogicLoopbackTest : public GameTest {
protected:
    // A return code with a text in the string table, and reply data.
    static constexpr int kErrorCode = 100002;
    static constexpr const char* kOk = R"({"ret": 0})";
    static constexpr const char* kFailed = R"({"ret": 100002})";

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

    // Runs each case's exchange and checks the request's params, the posts
    // the recorder heard and the error shown: its text that of the code,
    // an alert in place before any post that follows it.
    void expectReplies(const std::vector<ReplyCase>& cases, NotificationRecorder* posts);

    // Scripts the reply, sends, and runs frames until the reply has been
    // handed to the handlers of its key; the request as the server got it.
    Received exchange(const Exchange& exchange);
    // The requests received from `from` on that came before a request sent
    // now, which the server answers as it is: with it, whatever was sent
    // before has arrived.
    std::vector<Received> sentSince(size_t from);
    static std::vector<int> kindsOf(const std::vector<Received>& requests);
    // The texts of the one-button alerts queued or shown, oldest last.
    std::vector<std::string> alertTexts();
    static std::string errorText();
    static RequestManager* managerOf(bool action);
    static Json::Value parsed(const char* text);
    // What `get` reads of each element of a list (nothing for null).
    template <class Element, class Get>
    static std::vector<int> valuesOf(lumen::Array* list, Get get) {
        std::vector<int> values;
        if (list == nullptr) return values;
        for (lumen::Ref* item : *list) values.push_back(get(static_cast<Element*>(item)));
        return values;
    }

    gameserver::TestGameServer server_;
};
