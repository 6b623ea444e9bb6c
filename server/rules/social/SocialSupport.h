#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/network/HandlerRegistry.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleState.h"

namespace gameserver {

// What the friend, gift and mail rules share: finding friends and friend
// requests in a role's lists, the records as the client reads them (the
// other role's name, level and fighting capacity read from it at once),
// and the answers of queries.
class SocialSupport {
public:
    // The id of the role's friend record of `account`; 0 when they are no
    // friends.
    static int friendRecord(const RoleState& role, int64_t account);
    // The id of the friend request `account` sent the role; 0 when none.
    static int requestRecord(const RoleState& role, int64_t account);
    // Adds `account`'s friend record to the role of `owner`.
    static void addFriend(RoleState& role, int64_t owner, int64_t account);
    // Adds the friend request of `from`, sent at `now`, to the role of `owner`.
    static void addRequest(RoleState& role, int64_t owner, int64_t from, int64_t now);
    // A mail's title and text: 1 to 25 and 1 to 150 characters of
    // well-formed UTF-8.
    static bool mailTitleFits(const std::string& title);
    static bool mailTextFits(const std::string& text);
    // Adds a friend's mail of `sender`, sent at `now`, to `receiver`'s mails.
    static void addMail(RoleState& receiver, const RoleState& sender, const std::string& title, const std::string& text,
                        int64_t now);

    // The friend record, the friend request and the other role (under
    // keys::otherRole) as the client reads them, with the other role's
    // name, level and fighting capacity (empty and 0 when it has none).
    static Json::Value shownFriend(const Json::Value& record, const RoleState* other);
    static Json::Value shownRequest(const Json::Value& record, const RoleState* other);
    static Json::Value shownRole(int64_t account, const RoleState& other);
    // The other role's team cards (captain, members and guards) as its
    // list entry carries them: [{"card": {type, level, id, captain mark,
    // fight value}}, ...].
    static Json::Value teamCards(const RoleState& other);

    // A role's account; whether two times fall on one local day.
    static Json::Int64 account(const RoleState& role);
    static bool sameDay(int64_t a, int64_t b) { return GameWorld::localDay(a) == GameWorld::localDay(b); }

    // {"ret": 0, member: payload}; {"ret": 0, "list": [{member: record}, ...]}.
    static Json::Value okWith(const char* member, Json::Value payload);
    static Json::Value listOf(const char* member, const std::vector<Json::Value>& records);

    // Registers `answer` as the query `kind` of the role logged in on the
    // connection (its account and state); a connection without a role is
    // refused with kRetNoAccount.
    using Answer =
        std::function<Json::Value(GameWorld& world, int64_t account, const RoleState& role, const Json::Value& params)>;
    static void addQuery(HandlerRegistry& handlers, GameWorld& world, int kind, Answer answer);
};

// The groups of the social rules, each in its own file.
void installFriendRules(HandlerRegistry& handlers, GameWorld& world);  // requests, answers, lists, team
void installGiftRules(HandlerRegistry& handlers, GameWorld& world);    // the daily gift between friends
void installMailRules(HandlerRegistry& handlers, GameWorld& world);    // the mail box
void installInviteRules(HandlerRegistry& handlers, GameWorld& world);  // friends to take into an instance

}  // namespace gameserver
