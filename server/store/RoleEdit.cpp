/*
 * Runs one action on private copies of role states and publishes them together. The constructor
 * copies the account's role out of the world and credits it; the rule then changes that copy and,
 * through other(), copies of further roles. Committing builds and measures the answer, passes the
 * states to the store in one call, and only then hands them to the world. ok_ guards this path: it
 * is set once the copy is ready and cleared after a successful save, so an edit is saved at most
 * once.
 */
#include "server/store/RoleEdit.h"

#include <limits>
#include <string>
#include <vector>

#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/rules/card/CardMath.h"
#include "server/rules/team/Regeneration.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

RoleEdit::RoleEdit(GameWorld& world, const ConnectionState& connection)
    : world_(world), replyRoom_(connection.replyRoom()) {
    account_ = connection.accountId();
    if (account_ == 0) return;
    const RoleState* role = world.role(account_);
    if (role == nullptr) return;
    state_ = *role;
    // What came back with time is part of every edit, so it is saved and
    // answered together with the edit's own changes.
    Regeneration::credit(state_, world.now());
    // Set last, so that after an early return above commit() refuses and other() gives null.
    ok_ = true;
}

int RoleEdit::newId(RoleState& state, const char* kind) {
    const std::string key = std::string(keys::meta::kNextIdPrefix) + kind;
    // Start past every id the list already holds.
    int next = state.meta.get(key.c_str());
    for (const RoleState::Named& named : RoleState::lists()) {
        if (std::string(named.kind) != kind) continue;
        const auto& records = (state.*named.list).records();
        // Records are in id order, so the last has the highest id. With the counter at 5 and a
        // highest id of 9, next becomes 10 and 11 is kept for the following call.
        if (!records.empty() && records.rbegin()->first >= next) next = records.rbegin()->first + 1;
    }
    if (next < 1) next = 1;
    // The counter lives in the role's own meta, so the id of a record removed later is not given
    // out again.
    state.meta.set(key.c_str(), next + 1);
    return next;
}

RoleState* RoleEdit::other(int64_t account) {
    if (!ok_ || account == account_) return nullptr;
    auto found = others_.find(account);
    if (found != others_.end()) return &found->second;
    const RoleState* role = world_.role(account);
    if (role == nullptr) return nullptr;
    // Map nodes do not move, so pointers given out earlier stay good as more roles are added,
    // until a successful commit clears the map.
    return &others_.emplace(account, *role).first->second;
}

Json::Value RoleEdit::refuse(int code) {
    Json::Value data(Json::objectValue);
    data["ret"] = code;
    return data;
}

void RoleEdit::addAction(HandlerRegistry& handlers, GameWorld& world, int kind, Rule rule) {
    // The lambda holds the world by reference, so the world must outlive the registered handler.
    // Each call gets its own edit, dropped when the rule returns.
    handlers.add(kAction, kind,
                 [&world, rule = std::move(rule)](const Json::Value& params, ConnectionState& connection) {
                     RoleEdit edit(world, connection);
                     if (!edit.ok()) return refuse(kRetNoAccount);
                     return rule(edit, params);
                 });
}

bool RoleEdit::addBalance(Record& role, const char* key, int64_t amount) {
    // Summed in 64 bits so the range check sees the true result: 2147483647 plus 1 gives
    // 2147483648 and is refused instead of wrapping.
    const int64_t result = static_cast<int64_t>(role.get(key)) + amount;
    if (result < 0 || result > std::numeric_limits<int32_t>::max()) return false;
    role.set(key, static_cast<int>(result));
    return true;
}

Json::Value RoleEdit::changeSet() {
    // Comes first because the stats it brings up to date must show in the card changes read below.
    // Changed card skills and handbook entries are not listed here, though the whole state goes to
    // the store.
    CardMath::refresh(state_, world_.tables());
    Json::Value data(Json::objectValue);
    if (state_.role.changed()) data[keys::member::kRole] = state_.role.changes();
    if (state_.detail.changed()) data[keys::member::kDetail] = state_.detail.changes();
    if (state_.cards.changed()) data[keys::changes::kCards] = state_.cards.changeSet();
    if (state_.items.changed()) data[keys::changes::kItems] = state_.items.changeSet();
    if (state_.equipment.changed()) data[keys::changes::kEquipment] = state_.equipment.changeSet();
    if (state_.chips.changed()) data[keys::changes::kChips] = state_.chips.changeSet();
    return data;
}

Json::Value RoleEdit::commit(const Json::Value& extra, const std::string* newName) {
    return commitAll({}, extra, newName);
}

Json::Value RoleEdit::commitWith(const std::vector<RoleEdit*>& joined, const Json::Value& extra) {
    return commitAll(joined, extra, nullptr);
}

Json::Value RoleEdit::commitAll(const std::vector<RoleEdit*>& joined, const Json::Value& extra,
                                const std::string* newName) {
    if (!ok_) return refuse(kRetNoAccount);
    // The answer is settled before anything is saved: an action the client
    // would never hear of is not done.
    Json::Value data(Json::objectValue);
    // Copied first, so "ret" and the change set win over an extra member of the same name.
    for (const std::string& name : extra.getMemberNames()) data[name] = extra[name];
    data["ret"] = kRetOk;
    const Json::Value changes = changeSet();
    for (const std::string& name : changes.getMemberNames()) data[name] = changes[name];
    const size_t size = JsonText::write(data).size();
    if (size > replyRoom_) {
        ServerLog::line("an action of account " + std::to_string(account_) + " refused: its answer of " +
                        std::to_string(size) + " bytes would not fit a reply");
        return refuse(kRetParamError);
    }
    std::vector<RoleEdit*> edits = {this};
    for (RoleEdit* edit : joined) {
        if (edit == nullptr || !edit->ok_) continue;
        bool seen = false;
        // The first edit of an account wins, and this one stands ahead of the joined ones.
        for (const RoleEdit* kept : edits) seen = seen || kept->account_ == edit->account_;
        if (seen) continue;
        edit->changeSet();  // brings its card stats up to date, as for this edit
        edits.push_back(edit);
    }
    // Holds pointers into the edits, so their states must not be moved or erased before
    // saveRoles() returns.
    std::vector<Store::RoleSave> saves = {{account_, &state_, newName}};
    for (RoleEdit* edit : edits) {
        if (edit != this) saves.push_back({edit->account_, &edit->state_, nullptr});
        for (const auto& [account, state] : edit->others_) saves.push_back({account, &state, nullptr});
    }
    // On failure the world has not been touched, and the edits keep their states and stay ok().
    if (!world_.store().saveRoles(saves)) return refuse(kRetUnknown);
    for (RoleEdit* edit : edits) {
        world_.keep(edit->account_, std::move(edit->state_));
        for (auto& [account, state] : edit->others_) world_.keep(account, std::move(state));
        edit->others_.clear();
        // The state has been moved out, so a further commit must be refused rather than save what
        // is left.
        edit->ok_ = false;
    }
    return data;
}

}  // namespace gameserver
