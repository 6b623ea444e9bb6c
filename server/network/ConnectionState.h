#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <json/value.h>

namespace gameserver {

// What the server knows about one connection, handed to every handler of
// its requests. Lives as long as the connection; used on the server's
// thread only. Features keep their own state under their own key in
// values().
class ConnectionState {
public:
    struct Push {
        int kind;
        Json::Value data;
    };

    explicit ConnectionState(uint64_t connectionId) : connectionId_(connectionId) {}

    uint64_t connectionId() const { return connectionId_; }

    // The account that logged in on this connection; 0 before the login.
    int64_t accountId() const { return accountId_; }
    void setAccountId(int64_t account) { accountId_ = account; }
    bool loggedIn() const { return accountId_ != 0; }

    // The bytes the "data" of the reply to the request being handled may
    // take, its "params" echoed as {}: an action whose answer would not fit
    // must refuse before it changes anything. No limit outside a request.
    size_t replyRoom() const { return replyRoom_; }
    void setReplyRoom(size_t room) { replyRoom_ = room; }

    Json::Value& values() { return values_; }
    const Json::Value& values() const { return values_; }

    // A push sent right after the reply to the request being handled
    // (pushes queued by one handler go out in the order queued).
    void queuePush(int kind, Json::Value data);
    std::vector<Push> takeQueuedPushes();

private:
    uint64_t connectionId_;
    int64_t accountId_ = 0;
    size_t replyRoom_ = std::numeric_limits<size_t>::max();
    Json::Value values_{Json::objectValue};
    std::vector<Push> pushes_;
};

}  // namespace gameserver
