/*
 * Pays out a finished boss fight and tells its members. The constructor does all the granting: it
 * finds or makes an edit for each member, credits the drops, marks the fight awarded and keeps the
 * ids and change set in granted_. joined() and edit() then give the caller the edits to save, and
 * push() sends what granted_ holds, so it belongs after the save.
 */
#include "server/rules/worldboss/BossAwards.h"

#include <utility>

#include "server/battle/AwardApplier.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

// The push kind the client reads as a world-boss award.
constexpr int kAwardPush = 5;

// Every drop row of each award row.
std::vector<AwardApplier::Award> dropsOf(const GameTables& tables, const std::vector<int>& awardIds) {
    std::vector<AwardApplier::Award> awards;
    for (int id : awardIds) {
        const int drop = GameTables::value(tables.find("boss_battle_award", "id", id), "drop_id");
        // A drop id can have several rows, and each adds its own award; a drop id of 0 adds none.
        for (const Json::Value& row : tables.rows("drop_object"))
            if (drop != 0 && GameTables::value(&row, "drop_id") == drop) awards.push_back(AwardApplier::ofRow(row));
    }
    return awards;
}

}  // namespace

BossAwards::BossAwards(GameWorld& world, const BossFight& fight, std::map<int64_t, RoleEdit*> edits)
    : edits_(std::move(edits)) {
    for (const BossFight::Member& member : fight.members()) {
        // The reference points into the map, so a new edit assigned below is registered there too,
        // while made_ owns it.
        RoleEdit*& edit = edits_[member.account];
        if (edit == nullptr) {
            ConnectionState as(0);
            as.setAccountId(member.account);
            made_.push_back(std::make_unique<RoleEdit>(world, as));
            edit = made_.back().get();
        }
        // A member whose edit is not usable gets no award or mark and is left out of granted_, so
        // joined() and push() pass it over.
        if (!edit->ok()) continue;
        const std::vector<int> ids = fight.awardsOf(world.tables(), member);
        AwardApplier::credit(*edit, dropsOf(world.tables(), ids));
        Json::Value list(Json::arrayValue);
        for (int id : ids) list.append(id);
        BossFight::setPart(edit->state().meta, fight.boss(), BossFight::kAwardedAt,
                           static_cast<Json::Int64>(fight.start()));
        BossFight::setPart(edit->state().meta, fight.boss(), BossFight::kAwards, list);
        // The change set is taken last, after the drops are credited.
        granted_.push_back({member.account, list, edit->changeSet()});
    }
}

std::vector<RoleEdit*> BossAwards::joined(int64_t primary) const {
    std::vector<RoleEdit*> edits;
    for (const Granted& granted : granted_)
        if (granted.account != primary) edits.push_back(edits_.at(granted.account));
    return edits;
}

RoleEdit* BossAwards::edit(int64_t account) const {
    auto found = edits_.find(account);
    return found != edits_.end() ? found->second : nullptr;
}

void BossAwards::push(const BossPage& page, ConnectionState& asking, bool answered) const {
    for (const Granted& granted : granted_) {
        Json::Value award(Json::objectValue);
        award[keys::reply::kAwardIds] = granted.ids;
        for (uint64_t connection : page.connectionsOf(granted.account)) {
            const bool asked = connection == asking.connectionId();
            // If connections 4 and 9 belong to one member and 4 asked and was answered, 4 gets
            // just the award and 9 the change set as well.
            Json::Value data = asked && answered ? Json::Value(Json::objectValue) : granted.changes;
            data[keys::reply::kBossAward] = award;
            if (asked)
                asking.queuePush(kAwardPush, std::move(data));
            else
                page.push(connection, kAwardPush, data);
        }
    }
}

}  // namespace gameserver
