#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

private:
    bool exec(const char* sql);
    bool writeRecord(int64_t account, const char* kind, int id, const Json::Value& body);
    bool deleteRecord(int64_t account, const char* kind, int id);
    bool writeChanges(int64_t account, const RoleState& state, const std::string* name);

    sqlite3* db_ = nullptr;
};

}  // namespace gameserver
