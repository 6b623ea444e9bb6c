#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/GameWorld.h"
#include "server/store/Record.h"
#include "server/store/RoleState.h"

namespace gameserver {

// One fight of one boss, shared by every account: the boss's life, its
// members with their damage and rank, the first hitter and the killer.
// Each member's part is kept in its own role's meta (keys::meta::kBossPrefix
// and the boss's id), saved with the action that changed it, so the fight
// reads the same after a restart and an action changes only the roles it
// saves.
class BossFight {
public:
    // A role's part in the fights of one boss, by name.
    static constexpr const char* kFight = "fight";         // start of the fight of the values below
    static constexpr const char* kDamage = "damage";       // total damage in it
    static constexpr const char* kFirstHit = "first";      // time of the role's first hit in it
    static constexpr const char* kLastHit = "last";        // time of its last hit
    static constexpr const char* kHits = "hits";           // its hits
    static constexpr const char* kFirstAt = "first_at";    // start of the last fight it hit first
    static constexpr const char* kKilledAt = "killed_at";  // start of the last fight it killed the boss in
    static constexpr const char* kAwardedAt = "awarded";   // start of the last fight it was awarded for
    static constexpr const char* kAwards = "awards";       // the award ids of that fight

    static Json::Value part(const RoleState& role, int boss, const char* name);
    static int64_t number(const RoleState& role, int boss, const char* name);
    static void setPart(Record& meta, int boss, const char* name, const Json::Value& value);

    struct Member {
        int64_t account = 0;
        std::string name;
        int64_t damage = 0;
        int64_t firstHit = 0;
        int64_t lastHit = 0;
        int hits = 0;
        int rank = 0;  // 1 for the most damage
    };

    // The roles whose state an action holds in its edits, in place of
    // their saved state.
    using Edited = std::map<int64_t, const RoleState*>;

    // The fight of `boss` (a boss_battle row) begun at `start`.
    static BossFight load(GameWorld& world, const Json::Value& boss, int64_t start, const Edited& edited = {});
    // The start of the latest fight of the boss anyone hit; 0 when none.
    static int64_t latestHit(GameWorld& world, int boss);
    // The starts of the boss's fights that ended by `now` (the boss killed
    // or its time over) and whose members were not awarded yet, oldest
    // first.
    static std::vector<int64_t> unsettled(GameWorld& world, const Json::Value& boss, int64_t now);
    // The name of the role that killed the boss last; empty when none did.
    static std::string lastKiller(GameWorld& world, int boss);

    int boss() const { return boss_; }
    int64_t start() const { return start_; }
    int64_t end() const { return end_; }
    int64_t lifeLeft() const;
    bool killed() const { return lifeLeft() == 0; }
    bool ended(int64_t now) const { return killed() || now >= end_; }
    int hits() const;

    // The members, best rank first.
    const std::vector<Member>& members() const { return members_; }
    // The member of that account; null when it never hit in this fight.
    const Member* member(int64_t account) const;
    const Member* firstHitter() const;
    const Member* killer() const;

    // The member as the damage ranking shows it ("game_boss_battle_member").
    Json::Value record(const Member& member) const;

    // The boss_battle_award ids a member earned: the first hit's, the
    // kill's, everyone's and that of the smallest rank not below its own
    // (none past the last rank the table awards), in that order.
    std::vector<int> awardsOf(const GameTables& tables, const Member& member) const;

private:
    int boss_ = 0;
    int bossType_ = 0;
    int64_t start_ = 0;
    int64_t end_ = 0;
    int64_t totalLife_ = 0;
    int64_t firstHitter_ = 0;
    int64_t killer_ = 0;
    std::vector<Member> members_;
};

}  // namespace gameserver
