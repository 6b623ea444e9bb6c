#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/network/ConnectionState.h"
#include "server/network/HandlerRegistry.h"
#include "server/store/GameWorld.h"

namespace gameserver {

// One action of the role logged in on a connection: rules change a copy of
// the role's state, in which the stamina and activity that came back since
// their check times are already credited (Regeneration); commit() saves
// the changes in one transaction and answers with the change set the
// client applies. An edit dropped without commit() changes nothing, so a
// refused action leaves no trace, its credit included.
class RoleEdit {
public:
    RoleEdit(GameWorld& world, const ConnectionState& connection);

    // False when the connection has no logged-in account with a role.
    bool ok() const { return ok_; }
    int64_t account() const { return account_; }
    RoleState& state() { return state_; }
    const GameTables& tables() const { return world_.tables(); }
    GameWorld& world() { return world_; }

    // A new record id of the list stored under `kind` (keys::stored), never
    // given before in this role (in `state`'s role).
    int newId(const char* kind) { return newId(state_, kind); }
    static int newId(RoleState& state, const char* kind);

    // Another role this action changes too (a friend, the receiver of a
    // mail): a copy of its state as last saved, which commit() saves with
    // this role's in the same transaction (only this role's changes are
    // answered). Asked again, the same copy; null when the account has no
    // role or is this edit's own.
    RoleState* other(int64_t account);

    // Saves and answers {"ret": 0, "game_role": {changed keys},
    // "game_role_detail": {...}, "list_card"/"list_item"/"list_equip":
    // {"_add", "_del", "_mod", "_chgs"}, "": the chip changes} with only what
    // changed, plus the members of `extra` (the other roles saved with it);
    // {"ret": 100030} when the store
    // fails and {"ret": 100022} when the answer would not fit the reply
    // (the connection's replyRoom()), saving nothing: the role stays as it
    // was. With `newName` the role is new and is saved under that name.
    Json::Value commit(const Json::Value& extra = Json::Value(Json::objectValue), const std::string* newName = nullptr);
    // commit() saving the edits of other roles in `joined` in the same
    // transaction (each with its own others; one of this edit's account,
    // or one not ok(), is left out): an action whose consequences credit
    // several roles through their own edits. Each joined edit is done
    // after it, as after its own commit(); their change sets are theirs
    // to read (changeSet()) before.
    Json::Value commitWith(const std::vector<RoleEdit*>& joined,
                           const Json::Value& extra = Json::Value(Json::objectValue));

    // The change set commit() would answer with so far (the card stats
    // brought up to date first), without "ret" and without saving.
    Json::Value changeSet();

    // {"ret": code}: a refusal.
    static Json::Value refuse(int code);

    // One action of the logged-in role: changes the edit and answers with
    // its commit() or a refusal.
    using Rule = std::function<Json::Value(RoleEdit& edit, const Json::Value& params)>;
    // Registers `rule` as the action `kind`; a connection without a role is
    // refused with kRetNoAccount before the rule runs.
    static void addAction(HandlerRegistry& handlers, GameWorld& world, int kind, Rule rule);

    // Adds `amount` (negative to charge) to the role's balance `key`; false,
    // changing nothing, when the result would be below 0 or past the
    // largest number the client holds (32 bits).
    static bool addBalance(Record& role, const char* key, int64_t amount);

private:
    Json::Value commitAll(const std::vector<RoleEdit*>& joined, const Json::Value& extra, const std::string* newName);

    GameWorld& world_;
    int64_t account_ = 0;
    size_t replyRoom_;
    bool ok_ = false;
    RoleState state_;
    std::map<int64_t, RoleState> others_;
};

}  // namespace gameserver
