// The world boss: its fights on the table's schedule, the attack with its
// cool-down, the ranking, the awards at a fight's end and the page's roles.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/social/SocialSupport.h"
#include "server/rules/worldboss/BossAwards.h"
#include "server/rules/worldboss/BossCooldown.h"
#include "server/rules/worldboss/BossFight.h"
#include "server/rules/worldboss/BossPage.h"
#include "server/rules/worldboss/BossSchedule.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

namespace member = keys::member;
namespace reply = keys::reply;
namespace wb = keys::worldBoss;

// The kind numbers are computed at compile time from the request names; install() registers one
// handler for each.
constexpr int kInfo = kinds::query("world_boss_info");
constexpr int kRanking = kinds::query("world_boss_rank");
constexpr int kOwnRank = kinds::query("world_boss_role_rank");
constexpr int kPageRoles = kinds::query("world_boss_role_count");
constexpr int kAwards = kinds::query("world_boss_reward");
constexpr int kBuffs = kinds::query("role_buff_list");
constexpr int kReset = kinds::action("world_boss_reset_CD");
constexpr int kAttack = kinds::action("world_boss_auto_fight");
constexpr int kEnter = kinds::action("enter_world_boss");

// The push kind the client reads as another role's hit.
constexpr int kHitPush = 6;
// enter_world_boss's "id".
constexpr int kEntering = 1;
constexpr int kLeaving = 2;

// A hit deals the battle team's attack within this spread, in percent.
constexpr int kSpreadLow = 90;
constexpr int kSpreadWidth = 21;  // 90 to 110
constexpr const char* kDamageDraw = "boss_damage";
// Compared with a member's rank in ranking(), not with the number of rows sent.
constexpr int kTopCount = 10;

// The sum of the battle team's attack totals.
int64_t teamAttack(const RoleState& role) {
    // A slot whose card the role does not have adds nothing, and a negative total counts as 0.
    // Totals of 300, -50 and 200 give 500.
    int64_t attack = 0;
    for (const auto& [id, slot] : role.team.records()) {
        const Json::Value* card = role.cards.find(slot[keys::team::kCard].asInt());
        if (card != nullptr) attack += std::max<int64_t>(0, (*card)[keys::card::kAttackTotal].asInt64());
    }
    return attack;
}

// The hit in the role's part of the fight begun at `start`, as it stood
// `before`.
void recordHit(RoleState& role, int boss, int64_t start, int64_t now, int64_t damage, const BossFight& before) {
    // Writes only to the role's meta record, inside the caller's open edit, so nothing is kept
    // until that edit commits.
    Record& meta = role.meta;
    const auto set = [&](const char* name, int64_t value) {
        BossFight::setPart(meta, boss, name, static_cast<Json::Int64>(value));
    };
    // The part holds one fight at a time. The first hit in a new fight overwrites the numbers of
    // the one before, so an ended fight must be settled before this runs.
    if (BossFight::number(role, boss, BossFight::kFight) != start) {
        set(BossFight::kFight, start);
        set(BossFight::kDamage, 0);
        set(BossFight::kHits, 0);
        set(BossFight::kFirstHit, now);
    }
    // `before` was loaded without this hit, so an empty member list means that this role opens the
    // fight.
    if (before.members().empty()) set(BossFight::kFirstAt, start);
    // The caller has clamped the damage to the life left, so equality is the kill. With 1200 left,
    // a roll of 1500 arrives here as 1200 and matches; a roll of 1100 does not.
    if (damage == before.lifeLeft()) set(BossFight::kKilledAt, start);
    set(BossFight::kDamage, BossFight::number(role, boss, BossFight::kDamage) + damage);
    set(BossFight::kHits, BossFight::number(role, boss, BossFight::kHits) + 1);
    set(BossFight::kLastHit, now);
}

// A hit's pay: every gold and stone row of the drop of the boss's NPC,
// credited; the ids of the rows credited.
Json::Value payHit(RoleEdit& edit, const GameTables& tables, const Json::Value& boss) {
    // An NPC that is not in the table gives a null row, which value() turns into drop 0, and drop
    // 0 pays nothing below.
    const int drop = GameTables::value(tables.find("battle_npc", "id", GameTables::value(&boss, "npc_id")), "drop_id");
    std::vector<AwardApplier::Award> pay;
    for (const Json::Value& row : tables.rows("drop_object")) {
        // Rows of other drop types in the same drop are passed over: a hit pays only gold and
        // stone.
        const int type = GameTables::value(&row, "drop_type");
        if (drop != 0 && GameTables::value(&row, "drop_id") == drop &&
            (type == AwardApplier::kGold || type == AwardApplier::kStone))
            pay.push_back(AwardApplier::ofRow(row));
    }
    std::vector<AwardApplier::Award> paid;
    AwardApplier::credit(edit, pay, &paid);
    Json::Value drops(Json::arrayValue);
    // Built from what credit() reports as paid, not from what was asked for, so the reply lists
    // only credited rows.
    for (const AwardApplier::Award& award : paid) drops.append(award.row);
    return drops;
}

// Answers the world-boss requests. One instance serves every connection: the fights live in the
// role records and are loaded afresh for each request, while the page's connections are the state
// it keeps itself. Fights that ran out of time are awarded on request, by settle(), before an
// answer that depends on them; a fight that ends by a kill is awarded by attack() in the
// transaction of the last hit.
class WorldBoss {
public:
    WorldBoss(GameWorld& world, const StageLink& link) : world_(world), page_(link) {}

    // `self` must be the pointer that owns this object: the handlers capture copies of it, which
    // keep the object alive after the installing function returns.
    void install(HandlerRegistry& handlers, const std::shared_ptr<WorldBoss>& self);

private:
    using Query = Json::Value (WorldBoss::*)(ConnectionState& c, const Json::Value& boss);

    // Null when the parameter or the row is missing; `refusal` then says which, and has no meaning
    // when a row is returned.
    const Json::Value* boss(const Json::Value& params, const char* name, int& refusal) const;
    // Awards every fight of the boss that ended unawarded, each in one
    // transaction of its members, and tells them.
    void settle(const Json::Value& boss, ConnectionState& asking);

    Json::Value info(ConnectionState& c);
    Json::Value ranking(ConnectionState& c, const Json::Value& boss);
    Json::Value ownRank(ConnectionState& c, const Json::Value& boss);
    Json::Value pageRoles(ConnectionState& c, const Json::Value& boss);
    Json::Value awards(ConnectionState& c, const Json::Value& boss);
    Json::Value buffs(ConnectionState& c);
    Json::Value reset(ConnectionState& c);
    Json::Value attack(ConnectionState& c, const Json::Value& params);
    Json::Value enter(ConnectionState& c, const Json::Value& params);

    Json::Value bossRecord(const Json::Value& boss, int64_t now);
    // The fight the ranking shows: the one running, else the last one hit.
    BossFight shownFight(const Json::Value& boss);
    // Sends the hit to the other roles on the page; the attacker has it in the reply.
    void pushHit(int64_t attacker, const Json::Value& hit);

    // Held by reference, so the world must outlive the handlers.
    GameWorld& world_;
    BossPage page_;
};

// Handlers run this before they dereference world_.role(), which can be null for a connection
// without a role.
bool hasRole(GameWorld& world, const ConnectionState& c) {
    return c.accountId() != 0 && world.role(c.accountId()) != nullptr;
}

const Json::Value* WorldBoss::boss(const Json::Value& params, const char* name, int& refusal) const {
    const auto id = RuleParams::integer(params, name);
    const Json::Value* row = id ? world_.tables().find("boss_battle", "id", *id) : nullptr;
    // Set even when the row was found, so callers read it only after a null result.
    refusal = !id ? kRetParamError : kRetNoSuchObject;
    return row;
}

void WorldBoss::settle(const Json::Value& boss, ConnectionState& asking) {
    for (int64_t start : BossFight::unsettled(world_, boss, world_.now())) {
        const BossFight fight = BossFight::load(world_, boss, start);
        // The map is empty because no member has an open edit here; attack() passes its own edit
        // instead.
        BossAwards awards(world_, fight, {});
        // The first member's edit carries the transaction, and the edits of the others join its
        // commit. Without that edit the fight is skipped and the loop goes on to the next.
        RoleEdit* primary = awards.edit(awards.firstMember());
        if (primary == nullptr) continue;
        const Json::Value saved = primary->commitWith(awards.joined(awards.firstMember()));
        // The members are told only after the commit succeeded, so nobody hears of an award that
        // was not stored.
        if (saved["ret"] == kRetOk) awards.push(page_, asking, false);
    }
}

BossFight WorldBoss::shownFight(const Json::Value& boss) {
    return BossFight::load(world_, boss, BossFight::latestHit(world_, GameTables::value(&boss, "id")));
}

Json::Value WorldBoss::bossRecord(const Json::Value& boss, int64_t now) {
    const BossSchedule schedule(boss);
    const int id = GameTables::value(&boss, "id");
    const int64_t total = GameTables::value(&boss, "total_life");
    const int64_t started = schedule.lastStart(now);
    const BossFight running = BossFight::load(world_, boss, started);
    // A killed boss counts as closed although its time still runs. Take a daily fight at 20:00 for
    // 1800 seconds, killed at 20:10 and asked for at 20:15: the schedule is still open, but the
    // record shows status 0, full life and tomorrow's 20:00 as the start.
    const bool open = schedule.open(started, now) && !running.killed();
    const int64_t start = open ? started : schedule.nextStart(now);
    // Usually a different object from `running`: the start, end, status and life below describe
    // the current or next fight, while the hits and the first name come from this one.
    const BossFight last = shownFight(boss);
    const BossFight::Member* first = last.firstHitter();
    Json::Value row(Json::objectValue);
    row[wb::kId] = id;
    row[wb::kBossType] = GameTables::value(&boss, "boss_type");
    row[wb::kStart] = static_cast<Json::Int64>(start);
    // A start of 0 means that the schedule found no day, so the end is 0 as well and not the bare
    // duration.
    row[wb::kEnd] = static_cast<Json::Int64>(start != 0 ? start + schedule.duration() : 0);
    row[wb::kStatus] = open ? 1 : 0;
    row[wb::kLaunchIndex] = 0;
    row[wb::kLife] = static_cast<Json::Int64>(open ? running.lifeLeft() : total);
    row[wb::kAttackCount] = last.hits();
    // The start is tested first, so that a boss without an earlier fight reports 0 whatever
    // killed() would say of an empty one.
    row[wb::kLastKilled] = last.start() != 0 && last.killed() ? 1 : 0;
    row[wb::kFirstKillName] = first != nullptr ? first->name : std::string();
    row[wb::kLastKillName] = BossFight::lastKiller(world_, id);
    return row;
}

// {"ret": 0, "list": [{"game_boss_battle": boss}, ...]}: each boss of the
// table with its fight open, or its next fight.
Json::Value WorldBoss::info(ConnectionState& c) {
    Json::Value list(Json::arrayValue);
    for (const Json::Value& boss : world_.tables().rows("boss_battle")) {
        // Before the record is built, so that it reflects the fights just awarded.
        settle(boss, c);
        Json::Value element(Json::objectValue);
        element[member::kWorldBoss] = bossRecord(boss, world_.now());
        list.append(std::move(element));
    }
    return SocialSupport::okWith(reply::kList, std::move(list));
}

// {"ret": 0, "top_10_list": [{"game_boss_battle_member": member}, ...]}.
Json::Value WorldBoss::ranking(ConnectionState&, const Json::Value& boss) {
    const BossFight fight = shownFight(boss);
    Json::Value list(Json::arrayValue);
    for (const BossFight::Member& m : fight.members()) {
        // The break relies on members() being in rank order. The cut is by rank, so members
        // sharing rank 10 would all be listed.
        if (m.rank > kTopCount) break;
        Json::Value element(Json::objectValue);
        element[member::kBossMember] = fight.record(m);
        list.append(std::move(element));
    }
    return SocialSupport::okWith(reply::kTopTen, std::move(list));
}

// {"ret": 0, "game_boss_battle_member": the role's part}; {"ret": 0} before
// its first hit.
Json::Value WorldBoss::ownRank(ConnectionState& c, const Json::Value& boss) {
    const BossFight fight = shownFight(boss);
    const BossFight::Member* own = fight.member(c.accountId());
    // Not a failure: refuse() with kRetOk serves as the bare {"ret": 0} reply.
    return own != nullptr ? SocialSupport::okWith(member::kBossMember, fight.record(*own)) : RoleEdit::refuse(kRetOk);
}

// {"ret": 0, "world_boss": {"member_count": roles on the page}}.
Json::Value WorldBoss::pageRoles(ConnectionState&, const Json::Value&) {
    Json::Value count(Json::objectValue);
    // One page serves all bosses, so the boss in the request is checked by the handler but does
    // not change the count.
    count[reply::kMemberCount] = page_.roles();
    return SocialSupport::okWith(reply::kBossPage, std::move(count));
}

// {"ret": 0, "boss_battle_award": {"awd_lst": the award ids of the role's
// last fight of the boss}}.
Json::Value WorldBoss::awards(ConnectionState& c, const Json::Value& boss) {
    // The handler has already run hasRole(), so the role pointer is not null here.
    const Json::Value ids =
        BossFight::part(*world_.role(c.accountId()), GameTables::value(&boss, "id"), BossFight::kAwards);
    Json::Value award(Json::objectValue);
    // A role without stored awards gets an empty array, so the key holds a list in either case.
    award[reply::kAwardIds] = ids.isArray() ? ids : Json::Value(Json::arrayValue);
    return SocialSupport::okWith(reply::kBossAward, std::move(award));
}

// {"ret": 0, "list": [{"game_role_buff": buff}, ...]} (BossCooldown::shown).
Json::Value WorldBoss::buffs(ConnectionState& c) {
    return SocialSupport::okWith(reply::kList, BossCooldown::shown(*world_.role(c.accountId()), world_.now()));
}

// world_boss_reset_CD: ends a running cool-down for 10 diamonds.
Json::Value WorldBoss::reset(ConnectionState& c) {
    RoleEdit edit(world_, c);
    if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
    const int refusal = BossCooldown::reset(edit, world_.now());
    // Only an accepted reset is committed; a refusal returns without saving the edit.
    return refusal == kRetOk ? edit.commit() : RoleEdit::refuse(refusal);
}

void WorldBoss::pushHit(int64_t attacker, const Json::Value& hit) {
    // Compared by account, so a second connection of the attacker is skipped too. A push that
    // fails is ignored, as the next present() drops closed connections.
    for (const auto& [connection, account] : page_.present())
        if (account != attacker) page_.push(connection, kHitPush, hit);
}

// world_boss_auto_fight {"battle_target": boss id}: one hit on the boss's
// open fight, then a cool-down.
Json::Value WorldBoss::attack(ConnectionState& c, const Json::Value& params) {
    if (!hasRole(world_, c)) return RoleEdit::refuse(kRetNoAccount);
    int refusal = kRetOk;
    const Json::Value* boss = this->boss(params, "battle_target", refusal);
    if (boss == nullptr) return RoleEdit::refuse(refusal);
    // Must come before recordHit(): the role's part keeps a single fight, and a hit in a new one
    // would wipe the damage that an unawarded earlier fight is settled from.
    settle(*boss, c);
    // Read once, so that the schedule, the cool-down and the recorded hit times agree on one
    // moment.
    const int64_t now = world_.now();
    const BossSchedule schedule(*boss);
    const int id = GameTables::value(boss, "id");
    const int64_t start = schedule.lastStart(now);
    const BossFight before = BossFight::load(world_, *boss, start);
    // Not begun, run out and already killed share one refusal. A start of 0 also ends here, since
    // open() is false for it.
    if (!schedule.open(start, now) || before.killed()) return RoleEdit::refuse(kRetNotYet);

    RoleEdit edit(world_, c);
    if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
    RoleState& role = edit.state();
    if (role.role.get(keys::role::kLevel) < GameTables::value(boss, "req_level"))
        return RoleEdit::refuse(kRetLevelShort);
    if (BossCooldown::running(role, now)) return RoleEdit::refuse(kRetConditions);

    // The hit.
    RoleRandom draws(role, edit.account(), kDamageDraw);
    // The draw adds 0 to 20 to the lower bound. A team attack of 5000 with a draw of 13 gives 103
    // percent, a hit of 5150.
    const int64_t spread = kSpreadLow + draws.below(kSpreadWidth);
    // The division drops the fraction: 333 at 95 percent deals 316. The lower bound makes a hit by
    // an empty team deal 1; the upper one stops at the life left, which recordHit() needs to see
    // the kill. std::clamp requires the upper bound to be at least 1, so the killed() check above
    // has to stay ahead of it.
    const int64_t damage = std::clamp<int64_t>(teamAttack(role) * spread / 100, 1, before.lifeLeft());
    recordHit(role, id, start, now, damage, before);
    const Json::Value cooldown = BossCooldown::start(edit, now);
    const Json::Value drops = payHit(edit, world_.tables(), *boss);

    // The hit is not committed yet, so the edited role is passed in to take part in the totals and
    // ranks that the reply shows.
    const BossFight after = BossFight::load(world_, *boss, start, {{edit.account(), &role}});
    const BossFight::Member* own = after.member(edit.account());
    Json::Value extra(Json::objectValue);
    Json::Value buffElement(Json::objectValue);
    buffElement[member::kBuff] = cooldown;
    // Appending to the missing key creates the array, so the list has one element.
    extra[reply::kBuffList].append(buffElement);
    extra[reply::kHitDamage] = static_cast<Json::Int64>(damage);
    extra[reply::kLifeLeft] = static_cast<Json::Int64>(after.lifeLeft());
    extra[reply::kOwnRank] = own != nullptr ? own->rank : 0;
    extra[reply::kOwnDamage] = static_cast<Json::Int64>(own != nullptr ? own->damage : 0);
    extra[reply::kDrops] = drops;

    // The kill ends the fight in the same transaction.
    std::unique_ptr<BossAwards> awards;
    // Declared outside the branch with `awards`, as the commit and the push below still use both.
    std::vector<RoleEdit*> joined;
    if (after.killed()) {
        // Passing the open edit puts the attacker's own award into the same edit as the hit.
        awards = std::make_unique<BossAwards>(world_, after, std::map<int64_t, RoleEdit*>{{edit.account(), &edit}});
        joined = awards->joined(edit.account());
    }
    // The hit, cool-down, pay and any awards are stored together or not at all.
    const Json::Value saved = edit.commitWith(joined, extra);
    // Nothing has been pushed yet, so after a failed commit the other roles hear nothing.
    if (saved["ret"] != kRetOk) return saved;

    Json::Value hit(Json::objectValue);
    hit[reply::kAttackerName] = world_.role(c.accountId())->role.value()[keys::role::kName];
    hit[reply::kHitDamage] = static_cast<Json::Int64>(damage);
    hit[reply::kLifeLeft] = static_cast<Json::Int64>(after.lifeLeft());
    pushHit(c.accountId(), hit);
    // Null unless this hit killed the boss.
    if (awards) awards->push(page_, c, true);
    return saved;
}

// enter_world_boss {"id": 1 entering the page, 2 leaving it}.
Json::Value WorldBoss::enter(ConnectionState& c, const Json::Value& params) {
    if (!hasRole(world_, c)) return RoleEdit::refuse(kRetNoAccount);
    const auto what = RuleParams::integer(params, "id");
    // The presence test comes first, as `what` is dereferenced right after it.
    if (!what || (*what != kEntering && *what != kLeaving)) return RoleEdit::refuse(kRetParamError);
    if (*what == kEntering)
        page_.enter(c.connectionId(), c.accountId());
    else
        page_.leave(c.connectionId());
    // Repeating either action is harmless: entering again overwrites the connection's entry, and
    // leaving without an entry erases nothing.
    return RoleEdit::refuse(kRetOk);
}

void WorldBoss::install(HandlerRegistry& handlers, const std::shared_ptr<WorldBoss>& self) {
    // The queries of one boss, named by "id".
    const auto ofBoss = [self](bool settles, Query answer) {
        // Checks run from the role to the boss row, so `answer` can rely on both. Settling comes
        // last before the answer, which then sees the awards it made.
        return [self, settles, answer](const Json::Value& params, ConnectionState& c) {
            if (!hasRole(self->world_, c)) return RoleEdit::refuse(kRetNoAccount);
            int refusal = kRetOk;
            const Json::Value* boss = self->boss(params, "id", refusal);
            if (boss == nullptr) return RoleEdit::refuse(refusal);
            if (settles) self->settle(*boss, c);
            return ((*self).*answer)(c, *boss);
        };
    };
    handlers.add(kQuery, kRanking, ofBoss(true, &WorldBoss::ranking));
    handlers.add(kQuery, kOwnRank, ofBoss(true, &WorldBoss::ownRank));
    // No settling here, as the count of roles reads no fight.
    handlers.add(kQuery, kPageRoles, ofBoss(false, &WorldBoss::pageRoles));
    handlers.add(kQuery, kAwards, ofBoss(true, &WorldBoss::awards));
    // Takes no boss id and settles each boss itself, so it does not go through ofBoss.
    handlers.add(kQuery, kInfo, [self](const Json::Value&, ConnectionState& c) {
        return hasRole(self->world_, c) ? self->info(c) : RoleEdit::refuse(kRetNoAccount);
    });
    handlers.add(kQuery, kBuffs, [self](const Json::Value&, ConnectionState& c) {
        return hasRole(self->world_, c) ? self->buffs(c) : RoleEdit::refuse(kRetNoAccount);
    });
    // The actions are added without a wrapper because each checks for a role itself.
    handlers.add(kAction, kReset, [self](const Json::Value&, ConnectionState& c) { return self->reset(c); });
    handlers.add(kAction, kAttack,
                 [self](const Json::Value& params, ConnectionState& c) { return self->attack(c, params); });
    handlers.add(kAction, kEnter,
                 [self](const Json::Value& params, ConnectionState& c) { return self->enter(c, params); });
}

}  // namespace

void installWorldBossRules(HandlerRegistry& handlers, GameWorld& world, const StageLink& link) {
    // The local pointer goes away on return; the copies captured by the handlers then own the
    // object.
    auto rules = std::make_shared<WorldBoss>(world, link);
    rules->install(handlers, rules);
}

}  // namespace gameserver
