/*
 * Rebuilds a boss fight from the parts its members keep in their own roles' meta. load() gathers
 * the roles whose stored fight start matches, sorts and ranks them, and notes the first hitter and
 * the killer; life, hits and awards are then worked out from that list. The static searches go
 * over the same stored parts to find fights by their start time. That start time identifies a
 * fight of a boss, so each mark (first hit, kill, award) is stored as a start and compared with
 * it.
 */
#include "server/rules/worldboss/BossFight.h"

#include <algorithm>
#include <functional>
#include <set>

#include "server/rules/worldboss/BossSchedule.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace bm = keys::bossMember;

// The award types of boss_battle_award.
enum AwardType : int { kFirstHitAward = 1, kKillAward = 2, kEveryoneAward = 3, kRankAward = 4 };
// No rank award reaches a member ranked past this.
constexpr int kLastAwardedRank = 10;

// The boss id in the key keeps the bosses apart: for boss 3 the damage is stored under the prefix
// followed by "3_damage".
std::string stored(int boss, const char* name) {
    return std::string(keys::meta::kBossPrefix) + std::to_string(boss) + "_" + name;
}

// Every role with its state: the edited one where an action holds it.
void eachRole(GameWorld& world, const BossFight::Edited& edited,
              const std::function<void(int64_t, const RoleState&)>& visit) {
    for (int64_t account : world.store().roleAccounts()) {
        auto found = edited.find(account);
        // The edited state wins over the world's, so a fight loaded during an action counts the
        // hit that action has just written.
        const RoleState* role = found != edited.end() ? found->second : world.role(account);
        if (role != nullptr) visit(account, *role);
    }
}

}  // namespace

Json::Value BossFight::part(const RoleState& role, int boss, const char* name) {
    return role.meta.value()[stored(boss, name)];
}

int64_t BossFight::number(const RoleState& role, int boss, const char* name) {
    const Json::Value value = part(role, boss, name);
    // A part that was never written is a null value and reads as 0, which the callers take as no
    // fight, no hit or no mark.
    return value.isIntegral() ? value.asInt64() : 0;
}

void BossFight::setPart(Record& meta, int boss, const char* name, const Json::Value& value) {
    meta.set(stored(boss, name).c_str(), value);
}

BossFight BossFight::load(GameWorld& world, const Json::Value& boss, int64_t start, const Edited& edited) {
    BossFight fight;
    fight.boss_ = GameTables::value(&boss, "id");
    fight.bossType_ = GameTables::value(&boss, "boss_type");
    fight.start_ = start;
    // The end follows from the boss row's schedule and is not stored, so it is worked out again on
    // each load.
    fight.end_ = start + BossSchedule(boss).duration();
    fight.totalLife_ = GameTables::value(&boss, "total_life");
    const int id = fight.boss_;
    eachRole(world, edited, [&](int64_t account, const RoleState& role) {
        // A role that last hit in another fight still holds that fight's damage, and comparing the
        // starts keeps it out. A start of 0 stands for no fight and gives no members.
        if (start == 0 || number(role, id, kFight) != start || number(role, id, kHits) <= 0) return;
        Member member;
        member.account = account;
        member.name = role.role.value()[keys::role::kName].asString();
        member.damage = number(role, id, kDamage);
        member.firstHit = number(role, id, kFirstHit);
        member.lastHit = number(role, id, kLastHit);
        member.hits = static_cast<int>(number(role, id, kHits));
        fight.members_.push_back(member);
        if (number(role, id, kFirstAt) == start) fight.firstHitter_ = account;
        if (number(role, id, kKilledAt) == start) fight.killer_ = account;
    });
    // The most damage first; of equal damage the earlier first hit.
    std::sort(fight.members_.begin(), fight.members_.end(), [](const Member& a, const Member& b) {
        if (a.damage != b.damage) return a.damage > b.damage;
        if (a.firstHit != b.firstHit) return a.firstHit < b.firstHit;
        return a.account < b.account;
    });
    for (size_t at = 0; at < fight.members_.size(); ++at) fight.members_[at].rank = static_cast<int>(at + 1);
    return fight;
}

int64_t BossFight::latestHit(GameWorld& world, int boss) {
    int64_t latest = 0;
    eachRole(world, {}, [&](int64_t, const RoleState& role) {
        // Roles without a hit are passed over, so a start stored without hits does not count as a
        // fight.
        if (number(role, boss, kHits) > 0) latest = std::max(latest, number(role, boss, kFight));
    });
    return latest;
}

std::vector<int64_t> BossFight::unsettled(GameWorld& world, const Json::Value& boss, int64_t now) {
    const int id = GameTables::value(&boss, "id");
    // The set names a fight once however many members it has, and its ascending order makes the
    // result oldest first.
    std::set<int64_t> starts;
    eachRole(world, {}, [&](int64_t, const RoleState& role) {
        const int64_t fight = number(role, id, kFight);
        if (fight != 0 && number(role, id, kHits) > 0 && number(role, id, kAwardedAt) != fight) starts.insert(fight);
    });
    std::vector<int64_t> due;
    // Whether the boss was killed depends on the damage of all members, so each candidate fight is
    // loaded in full before it is judged.
    for (int64_t start : starts)
        if (load(world, boss, start).ended(now)) due.push_back(start);
    return due;
}

std::string BossFight::lastKiller(GameWorld& world, int boss) {
    int64_t latest = 0;
    std::string name;
    eachRole(world, {}, [&](int64_t, const RoleState& role) {
        const int64_t killedAt = number(role, boss, kKilledAt);
        // The kill mark is read without regard to the role's current fight, so a killer who has
        // since joined a later fight still counts.
        if (killedAt > latest) {
            latest = killedAt;
            name = role.role.value()[keys::role::kName].asString();
        }
    });
    return name;
}

int64_t BossFight::lifeLeft() const {
    int64_t damage = 0;
    for (const Member& member : members_) damage += member.damage;
    // The last hit may do more damage than there was life. With 1000 life and hits of 700 and 450
    // the result is 0, not -150, and killed() relies on that exact 0.
    return std::max<int64_t>(0, totalLife_ - damage);
}

int BossFight::hits() const {
    int hits = 0;
    for (const Member& member : members_) hits += member.hits;
    return hits;
}

// The pointer leads into this fight's own list, so it must not be used after the fight is gone.
const BossFight::Member* BossFight::member(int64_t account) const {
    for (const Member& member : members_)
        if (member.account == account) return &member;
    return nullptr;
}

const BossFight::Member* BossFight::firstHitter() const { return firstHitter_ != 0 ? member(firstHitter_) : nullptr; }

const BossFight::Member* BossFight::killer() const { return killer_ != 0 ? member(killer_) : nullptr; }

Json::Value BossFight::record(const Member& member) const {
    Json::Value row(Json::objectValue);
    // The account number also serves as the row's id, as a fight has one row for each account.
    row[bm::kId] = static_cast<Json::Int64>(member.account);
    row[bm::kBossType] = bossType_;
    row[bm::kAccount] = static_cast<Json::Int64>(member.account);
    row[bm::kName] = member.name;
    row[bm::kFirstHit] = static_cast<Json::Int64>(member.firstHit);
    row[bm::kLastHit] = static_cast<Json::Int64>(member.lastHit);
    row[bm::kDamage] = static_cast<Json::Int64>(member.damage);
    row[bm::kRank] = member.rank;
    row[bm::kHits] = member.hits;
    row[bm::kRankFlag] = 0;
    return row;
}

std::vector<int> BossFight::awardsOf(const GameTables& tables, const Member& member) const {
    const Json::Value* first = nullptr;
    const Json::Value* kill = nullptr;
    const Json::Value* everyone = nullptr;
    const Json::Value* byRank = nullptr;
    for (const Json::Value& row : tables.rows("boss_battle_award")) {
        if (GameTables::value(&row, "boss_type") != bossType_) continue;
        switch (GameTables::value(&row, "award_type")) {
            case kFirstHitAward:
                // Of several rows of this type for the boss the first in the table counts; the
                // kill's and everyone's awards go the same way.
                if (first == nullptr && member.account == firstHitter_) first = &row;
                break;
            case kKillAward:
                if (kill == nullptr && member.account == killer_) kill = &row;
                break;
            case kEveryoneAward:
                if (everyone == nullptr) everyone = &row;
                break;
            case kRankAward: {
                const int rank = GameTables::value(&row, "rank");
                // Takes the closest rank at or below the member's place. With rows for ranks 1, 3
                // and 10, rank 2 gets the row for 3 and rank 4 the row for 10. Rank 11 gets
                // nothing, even if the table had a row for 20.
                if (member.rank <= kLastAwardedRank && rank >= member.rank &&
                    (byRank == nullptr || rank < GameTables::value(byRank, "rank")))
                    byRank = &row;
                break;
            }
            default: break;
        }
    }
    std::vector<int> ids;
    // The kinds add up: a killer who also hit first can get four ids. Kinds without a matching row
    // are skipped.
    for (const Json::Value* row : {first, kill, everyone, byRank})
        if (row != nullptr) ids.push_back(GameTables::value(row, "id"));
    return ids;
}

}  // namespace gameserver
