/*
 * Keeps roles in SQLite as JSON bodies, one row per record, keyed by account, kind and record id.
 * Loading routes each row by its kind to a single record or a list of RoleState; saving walks the
 * same two tables the other way and writes list records by their change marks. Writes that span
 * several rows run between BEGIN IMMEDIATE and COMMIT, with ROLLBACK on failure. open() must
 * succeed before the other calls, since they share the one connection it sets up.
 */
#include "server/store/Store.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "server/base/JsonText.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves stmt_ null: bind() then does nothing and step() gives SQLITE_ERROR,
    // so callers need only check the result of step().
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int index, int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as the result
        // of dropsText() may be bound.
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // Column values may be read only after step() gave SQLITE_ROW, and only until the next step().
    int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // An SQL NULL comes back as a null pointer and becomes an empty string. The length is
        // asked for after the text, so that it counts the bytes of the UTF-8 form just fetched.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The UNIQUE and PRIMARY KEY rules carry weight in the code below: they refuse a second role with
// the same name, and they let writeRecord() replace a row by its account, kind and id.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY AUTOINCREMENT, ticket TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS roles(account INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS records(account INTEGER NOT NULL, kind TEXT NOT NULL, id INTEGER NOT NULL,"
    " body TEXT NOT NULL, PRIMARY KEY(account, kind, id));"
    "CREATE TABLE IF NOT EXISTS gift_codes(code TEXT PRIMARY KEY, drops TEXT NOT NULL);";

// The single records of a role, stored under id 0.
struct Single {
    const char* kind;
    Record RoleState::*record;
};
// A kind found here is one record without a list; loadRole() tries these before the lists.
constexpr Single kSingles[] = {
    {keys::stored::kRole, &RoleState::role},
    {keys::stored::kDetail, &RoleState::detail},
    {keys::stored::kMeta, &RoleState::meta},
};

}  // namespace

Store::~Store() { sqlite3_close(db_); }

bool Store::open(const std::string& dir, std::string& error) {
    const std::string path = dir + "/game.db";
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It holds the error text, so
        // it is read first and closed after; only a lack of memory leaves it null.
        error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A statement that meets another connection's lock retries for up to 2000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Every commit reaches the disk before the reply is sent.
    if (!exec("PRAGMA journal_mode=WAL;") || !exec("PRAGMA synchronous=FULL;") || !exec(kSchema)) {
        error = "cannot set up " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool Store::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) std::fprintf(stderr, "game_server: store: %s\n", message ? message : "error");
    // SQLite allocates the message, so it must go back through sqlite3_free(), which accepts null.
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

int64_t Store::accountForTicket(const std::string& ticket) {
    {
        // The inner block finalizes the SELECT before the INSERT is prepared.
        Statement find(db_, "SELECT id FROM accounts WHERE ticket = ?");
        find.bind(1, ticket);
        if (find.step() == SQLITE_ROW) return find.integer(0);
    }
    Statement insert(db_, "INSERT INTO accounts(ticket) VALUES(?)");
    insert.bind(1, ticket);
    if (insert.step() != SQLITE_DONE) return 0;
    // The id column is the table's rowid, so this is the new account's id. Automatic ids start at
    // 1, which leaves 0 free to mean failure.
    return sqlite3_last_insert_rowid(db_);
}

bool Store::nameTaken(const std::string& name) {
    Statement find(db_, "SELECT 1 FROM roles WHERE name = ?");
    find.bind(1, name);
    // A failed query also gives false. The UNIQUE name column still makes saving a role under a
    // taken name fail.
    return find.step() == SQLITE_ROW;
}

std::vector<int64_t> Store::roleAccounts() {
    std::vector<int64_t> accounts;
    Statement rows(db_, "SELECT account FROM roles ORDER BY account");
    while (rows.step() == SQLITE_ROW) accounts.push_back(rows.integer(0));
    return accounts;
}

std::vector<int64_t> Store::accountsNamedWith(const std::string& text, int limit) {
    std::vector<int64_t> accounts;
    if (text.empty()) return accounts;
    // instr() compares the bound text as it stands: "%" and "_" are no
    // wildcards here, as they would be in a LIKE pattern.
    Statement rows(db_, "SELECT account FROM roles WHERE instr(name, ?) > 0 ORDER BY account LIMIT ?");
    // instr() gives a position counted from 1, or 0 when the text is absent: "bc" in "abcd" gives
    // 2 and matches. SQLite reads a negative LIMIT as no limit.
    rows.bind(1, text).bind(2, limit);
    while (rows.step() == SQLITE_ROW) accounts.push_back(rows.integer(0));
    return accounts;
}

int64_t Store::accountNamed(const std::string& name) {
    Statement find(db_, "SELECT account FROM roles WHERE name = ?");
    find.bind(1, name);
    return find.step() == SQLITE_ROW ? find.integer(0) : 0;
}

namespace {

// The drop rows of a gift code as the store keeps them: a JSON array.
std::string dropsText(const std::vector<int>& drops) {
    // Starting from an array value keeps an empty list an array instead of null, which dropsOf()
    // would not take for one.
    Json::Value array(Json::arrayValue);
    for (int drop : drops) array.append(drop);
    return JsonText::write(array);
}

// Text that is not a JSON array gives no drops, and elements that are not ints are passed over:
// [3,"x",5] gives 3 and 5.
std::vector<int> dropsOf(const std::string& text) {
    std::vector<int> drops;
    Json::Value array;
    if (!JsonText::parse(text, array) || !array.isArray()) return drops;
    for (const Json::Value& drop : array)
        if (drop.isInt()) drops.push_back(drop.asInt());
    return drops;
}

}  // namespace

bool Store::replaceGiftCodes(const std::vector<GiftCode>& codes) {
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here and not
    // halfway through.
    if (db_ == nullptr || !exec("BEGIN IMMEDIATE;")) return false;
    bool written = exec("DELETE FROM gift_codes;");
    // The first failed insert ends the loop. A code listed twice breaks the primary key, so the
    // whole replacement is rolled back and the former codes stay.
    for (size_t at = 0; written && at < codes.size(); ++at) {
        Statement insert(db_, "INSERT INTO gift_codes(code, drops) VALUES(?, ?)");
        insert.bind(1, codes[at].code).bind(2, dropsText(codes[at].drops));
        written = insert.step() == SQLITE_DONE;
    }
    if (written && exec("COMMIT;")) return true;
    std::fprintf(stderr, "game_server: store: writing the gift codes failed: %s\n", sqlite3_errmsg(db_));
    exec("ROLLBACK;");
    return false;
}

std::optional<std::vector<int>> Store::giftCodeDrops(const std::string& code) {
    // The code is a bound value: whatever it holds, it is compared, never
    // read as SQL.
    Statement find(db_, "SELECT drops FROM gift_codes WHERE code = ?");
    find.bind(1, code);
    // An unknown code gives nullopt, while a known code without readable drops gives an empty
    // vector; callers can tell the two apart.
    if (find.step() != SQLITE_ROW) return std::nullopt;
    return dropsOf(find.text(0));
}

std::vector<Store::GiftCode> Store::giftCodes() {
    std::vector<GiftCode> codes;
    Statement rows(db_, "SELECT code, drops FROM gift_codes ORDER BY code");
    while (rows.step() == SQLITE_ROW) codes.push_back({rows.text(0), dropsOf(rows.text(1))});
    return codes;
}

std::optional<RoleState> Store::loadRole(int64_t account) {
    {
        // The roles row decides whether a role exists. Once it does, kinds without stored records
        // simply stay as RoleState constructs them.
        Statement role(db_, "SELECT 1 FROM roles WHERE account = ?");
        role.bind(1, account);
        if (role.step() != SQLITE_ROW) return std::nullopt;
    }
    RoleState state;
    // Ordering by id within a kind means each list is filled in ascending record id.
    Statement rows(db_, "SELECT kind, id, body FROM records WHERE account = ? ORDER BY kind, id");
    rows.bind(1, account);
    while (rows.step() == SQLITE_ROW) {
        const std::string kind = rows.text(0);
        Json::Value body;
        if (!JsonText::parse(rows.text(2), body) || !body.isObject()) {
            std::fprintf(stderr, "game_server: store: unreadable %s record %lld of account %lld skipped\n",
                         kind.c_str(), static_cast<long long>(rows.integer(1)), static_cast<long long>(account));
            continue;
        }
        bool placed = false;
        for (const Single& single : kSingles) {
            if (kind == single.kind) {
                (state.*single.record).reset(std::move(body));
                placed = true;
                break;
            }
        }
        if (placed) continue;
        for (const RoleState::Named& named : RoleState::lists()) {
            if (kind == named.kind) {
                // The id column wins over whatever id the body holds, so a record in memory
                // carries the id its row is keyed by.
                body[keys::kRecordId] = static_cast<Json::Int>(rows.integer(1));
                (state.*named.list).add(std::move(body));
                break;
            }
        }
    }
    // Filling the state must not count as changing it, or the next save could write back what was
    // just read.
    state.clearChanges();
    return state;
}

bool Store::writeRecord(int64_t account, const char* kind, int id, const Json::Value& body) {
    Statement write(db_, "INSERT OR REPLACE INTO records(account, kind, id, body) VALUES(?, ?, ?, ?)");
    write.bind(1, account).bind(2, std::string(kind)).bind(3, id).bind(4, JsonText::write(body));
    return write.step() == SQLITE_DONE;
}

bool Store::deleteRecord(int64_t account, const char* kind, int id) {
    Statement erase(db_, "DELETE FROM records WHERE account = ? AND kind = ? AND id = ?");
    erase.bind(1, account).bind(2, std::string(kind)).bind(3, id);
    return erase.step() == SQLITE_DONE;
}

// Returns false at the first failed statement with earlier ones already run, so it must be called
// inside a transaction that the caller rolls back. With a name, an account that already has a role
// or a name in use fails at the first INSERT.
bool Store::writeChanges(int64_t account, const RoleState& state, const std::string* name) {
    if (name != nullptr) {
        Statement insert(db_, "INSERT INTO roles(account, name) VALUES(?, ?)");
        insert.bind(1, account).bind(2, *name);
        if (insert.step() != SQLITE_DONE) return false;
    }
    // These are written on each save, changed or not.
    for (const Single& single : kSingles)
        if (!writeRecord(account, single.kind, 0, (state.*single.record).value())) return false;
    for (const RoleState::Named& named : RoleState::lists()) {
        const RecordList& list = state.*named.list;
        // Deletes come before writes: if id 7 was removed and then added again, its old row goes
        // first and the new one stays.
        for (int id : list.removed())
            if (!deleteRecord(account, named.kind, id)) return false;
        // An id marked as added or modified that find() no longer finds is passed over; one in
        // both lists is written twice with the same body.
        for (const std::vector<int>* ids : {&list.added(), &list.modified()})
            for (int id : *ids)
                if (const Json::Value* record = list.find(id))
                    if (!writeRecord(account, named.kind, id, *record)) return false;
    }
    return true;
}

// The state is const here, so its change marks remain after a save; the caller clears them once
// this has returned true.
bool Store::saveRole(int64_t account, const RoleState& state, const std::string* name) {
    return saveRoles({{account, &state, name}});
}

bool Store::saveRoles(const std::vector<RoleSave>& roles) {
    if (db_ == nullptr || !exec("BEGIN IMMEDIATE;")) return false;
    // The state pointers are followed without a null check and must stay valid for the call. An
    // empty vector commits an empty transaction and gives true.
    for (const RoleSave& role : roles) {
        if (writeChanges(role.account, *role.state, role.name)) continue;
        // The error text is read before ROLLBACK, which would overwrite it.
        std::fprintf(stderr, "game_server: store: saving account %lld failed: %s\n",
                     static_cast<long long>(role.account), sqlite3_errmsg(db_));
        exec("ROLLBACK;");
        return false;
    }
    if (!exec("COMMIT;")) {
        // A COMMIT that fails, as when the database is busy, can leave the transaction open, and
        // the next BEGIN would then fail.
        exec("ROLLBACK;");
        return false;
    }
    return true;
}

}  // namespace gameserver
