#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/store/DataLock.h"
#include "server/store/GameTables.h"
#include "server/store/RoleState.h"
#include "server/store/Store.h"

namespace gameserver {

// The game the server runs: the tables, the store and the roles read from
// it so far. Used on the server's thread only.
class GameWorld {
public:
    // Takes the lock of `dataDir` (created when missing; DataLock), opens
    // the store in it and reads the tables in `tablesDir`. The lock is held
    // as long as the world lives.
    bool open(const std::string& dataDir, const std::string& tablesDir, std::string& error);

    const GameTables& tables() const { return tables_; }
    Store& store() { return store_; }

    // The account's role as last saved; null when it has none.
    const RoleState* role(int64_t account);
    // A saved state becomes the account's role.
    void keep(int64_t account, RoleState state);
    // Drops what is kept of the account's role (read again from the store).
    void forget(int64_t account) { roles_.erase(account); }

    // Seconds since the epoch; tests set their own clock.
    int64_t now() const { return clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr)); }
    void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
    // The local day of a time (days since the epoch in the server's zone),
    // for the daily purchase limits.
    static int64_t localDay(int64_t seconds);
    // The first second of the local day of a time.
    static int64_t localDayStart(int64_t seconds);

private:
    DataLock lock_;  // first: released after the store has closed
    GameTables tables_;
    Store store_;
    std::map<int64_t, std::unique_ptr<RoleState>> roles_;
    std::function<int64_t()> clock_;
};

}  // namespace gameserver
