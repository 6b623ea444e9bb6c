#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/RoleState.h"

struct sqlite3;

namespace gameserver {

// The server's database: one SQLite file, "game.db" in the data folder,
// holding the accounts (by channel ticket), the role names and every record
// of every role. Each save is one transaction, committed before the reply
// leaves, so an answered action survives a crash or a kill of the server.
// Used on the server's thread only.
class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating when new) the database in `dir`, which must exist.
    bool open(const std::string& dir, std::string& error);

    // The account of a channel ticket, made on its first login; 0 when the
    // store fails.
    int64_t accountForTicket(const std::string& ticket);
    bool nameTaken(const std::string& name);

    // The account's role; nothing when it has none (or the store fails).
    std::optional<RoleState> loadRole(int64_t account);
    // Writes the role, its detail and meta, and every list record changed
    // since the state's last clearChanges(), in one transaction; with
    // `name` the role is new and takes that name. False (nothing written)
    // on a failure.
    bool saveRole(int64_t account, const RoleState& state, const std::string* name = nullptr);
    // One role of saveRoles(); `name` as saveRole's.
    struct RoleSave {
        int64_t account;
        const RoleState* state;
        const std::string* name;
    };
    // Writes several roles as saveRole() writes one, all in one transaction:
    // an action that changes two roles (friends, a mail and its receiver)
    // is saved whole or not at all.
    bool saveRoles(const std::vector<RoleSave>& roles);

    // The accounts that have a role, in the order they were made.
    std::vector<int64_t> roleAccounts();
    // The accounts whose role name holds `text` as it stands (no character
    // of it is a pattern), in the order they were made, at most `limit`;
    // none for an empty text.
    std::vector<int64_t> accountsNamedWith(const std::string& text, int limit);
    // The account of the role named `name`; 0 when there is none.
    int64_t accountNamed(const std::string& name);

    // A gift code players may redeem and the drop_object rows it gives.
    struct GiftCode {
        std::string code;
        std::vector<int> drops;
        bool operator==(const GiftCode& other) const { return code == other.code && drops == other.drops; }
    };
    // The gift codes become `codes` (those kept before go), in one
    // transaction; false, changing nothing, on a failure.
    bool replaceGiftCodes(const std::vector<GiftCode>& codes);
    // The drop rows of the gift code `code`, compared as it stands;
    // nothing when there is no such code.
    std::optional<std::vector<int>> giftCodeDrops(const std::string& code);
    // Every gift code, in the order of their texts.
    std::vector<GiftCode> giftCodes();

private:
    bool exec(const char* sql);
    bool writeRecord(int64_t account, const char* kind, int id, const Json::Value& body);
    bool deleteRecord(int64_t account, const char* kind, int id);
    bool writeChanges(int64_t account, const RoleState& state, const std::string* name);

    sqlite3* db_ = nullptr;
};

}  // namespace gameserver
