// The world boss on the bundled server, over loopback on the server's
// manual clock, with two or three roles: the fight's shared life, its
// first hitter and killer, the ranking, the awards pushed at its end and
// asked for later, the cool-down and its reset, the schedule and the hits
// pushed to the roles on the page.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "server/OtherRole.h"
#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"
#include "server/rules/worldboss/BossFight.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

namespace wb = keys::worldBoss;
namespace bm = keys::bossMember;
namespace reply = keys::reply;

constexpr int kInfo = kinds::query("world_boss_info");
constexpr int kRanking = kinds::query("world_boss_rank");
constexpr int kOwnRank = kinds::query("world_boss_role_rank");
constexpr int kPageRoles = kinds::query("world_boss_role_count");
constexpr int kAwards = kinds::query("world_boss_reward");
constexpr int kBuffs = kinds::query("role_buff_list");
constexpr int kReset = kinds::action("world_boss_reset_CD");
constexpr int kAttack = kinds::action("world_boss_auto_fight");
constexpr int kEnter = kinds::action("enter_world_boss");

// Boss 1 of the table: daily from 12:30 for 30 minutes, from level 15, of
// 10000000 life; its hits pay drop 74150 (500 gold, 10 stone).
constexpr int kBoss = 1;
constexpr int64_t kLife = 10000000;
constexpr int kReqLevel = 15;
constexpr int kHitGold = 500;
constexpr int kHitStone = 10;
// Its award rows: 1 first hit (200 diamonds), 2 kill (100000 gold and two
// items 41), 3 everyone (10000 gold), 4/5/6/7 ranks 1/2/3/10.
constexpr int kFirstHitAward = 1, kKillAward = 2, kEveryoneAward = 3;
constexpr int kRank1Award = 4, kRank2Award = 5, kRank3Award = 6, kRank10Award = 7;

constexpr int kAwardPush = 5;
constexpr int kHitPush = 6;

// The order counts: the tests compare these arrays whole with the award ids the server sends,
// which are expected in ascending order.
Json::Value ids(std::initializer_list<int> list) {
    Json::Value out(Json::arrayValue);
    for (int id : list) out.append(id);
    return out;
}

// An attack names its boss as `battle_target`, while the queries and the entering of the page take
// `id`, hence the two helpers.
Json::Value target(int boss) {
    Json::Value params(Json::objectValue);
    params["battle_target"] = boss;
    return params;
}

Json::Value bossId(int boss) {
    Json::Value params(Json::objectValue);
    params["id"] = boss;
    return params;
}

class WorldBossRulesTest : public TaskRulesFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below already use its running server and
        // its role.
        TaskRulesFixture::SetUp();
        // The fight opens at 12:30 local time, 45000 s after the start of the day. Tests then
        // begin 10 s into it, with a role at exactly the required level, so a first attack is
        // accepted without more setup.
        opens = GameWorld::localDayStart(server.now()) + 12 * 3600 + 30 * 60;
        server.setNow(opens + 10);
        setLevel(kTicket, kReqLevel);
        ASSERT_TRUE(server.thread().edit(kTicket, [](RoleEdit& e) { e.state().role.set(keys::role::kDiamonds, 100); }));
    }

    // Each role gets a connection of its own and the ticket "ticket-" plus its name, which
    // setLevel() and setDamage() expect. A failure is only recorded, as ASSERT cannot be used in a
    // function returning a value.
    std::unique_ptr<OtherRole> join(const std::string& name, int level = kReqLevel) {
        auto other = std::make_unique<OtherRole>(server.thread(), "ticket-" + name, name);
        EXPECT_TRUE(other->ok());
        setLevel("ticket-" + name, level);
        return other;
    }
    void setLevel(const std::string& ticket, int level) {
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(
            server.thread().edit(ticket, [level](RoleEdit& e) { e.state().role.set(keys::role::kLevel, level); }));
    }
    // The damage the role of `ticket` has dealt in the fight begun at `start`.
    void setDamage(const std::string& ticket, int64_t start, int64_t damage) {
        // This replaces the role's part in the fight and adds nothing to earlier damage. The part
        // has to carry the start of the current fight to count for it. The tests rely on the
        // boss's life following these parts: raising one role's damage lowers the life the next
        // attacker finds.
        ASSERT_TRUE(server.thread().edit(ticket, [=](RoleEdit& e) {
            Record& meta = e.state().meta;
            BossFight::setPart(meta, kBoss, BossFight::kFight, static_cast<Json::Int64>(start));
            BossFight::setPart(meta, kBoss, BossFight::kDamage, static_cast<Json::Int64>(damage));
            BossFight::setPart(meta, kBoss, BossFight::kHits, 1);
            BossFight::setPart(meta, kBoss, BossFight::kFirstHit, static_cast<Json::Int64>(start + 1));
        }));
    }
    // The sum of the attack totals of the battle team of `ticket`.
    int64_t teamAttack(const std::string& ticket) {
        int64_t attack = 0;
        // The edit serves only to read the role's state on the server; the callback changes
        // nothing. A slot whose card is not found adds no attack.
        EXPECT_TRUE(server.thread().edit(ticket, [&attack](RoleEdit& e) {
            for (const auto& [id, slot] : e.state().team.records()) {
                const Json::Value* card = e.state().cards.find(slot[keys::team::kCard].asInt());
                if (card != nullptr) attack += (*card)[keys::card::kAttackTotal].asInt64();
            }
        }));
        return attack;
    }
    static void expectHitWithinSpread(const Json::Value& hit, int64_t attack) {
        const int64_t damage = hit[reply::kHitDamage].asInt64();
        // Whole-number division rounds both bounds down: an attack of 1005 allows 904 to 1105. The
        // floor of 1 holds for both, so a team without attack must deal exactly 1.
        EXPECT_GE(damage, std::max<int64_t>(1, attack * 90 / 100));
        EXPECT_LE(damage, std::max<int64_t>(1, attack * 110 / 100));
    }
    // Boss 1 as the world-boss list answers it now.
    static Json::Value bossIn(const Json::Value& list, int id) {
        for (const Json::Value& element : list["list"])
            if (element[keys::member::kWorldBoss][wb::kId] == id) return element[keys::member::kWorldBoss];
        // A boss missing from the list gives null, whose members equal no number, so the checks on
        // it fail.
        return Json::Value();
    }
    // Each call sends a request, and the first request that reads a fight past its end hands out
    // that fight's awards, so the place of a call in a test matters.
    Json::Value boss() { return bossIn(server.query(kInfo), kBoss); }
    static Json::Value awardIdsOf(const Json::Value& push) {
        EXPECT_EQ(push["action_type"], kAwardPush);
        // A push of another type has been recorded as a failure above; its missing members read as
        // null and no expected list equals that.
        return push["data"][reply::kBossAward][reply::kAwardIds];
    }

    int64_t opens = 0;  // today's fight of boss 1
};

TEST_F(WorldBossRulesTest, RolesShareTheLifeAndTheKillAwardsEveryMember) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    const Json::Value before = server.role();

    // The first hit: the team's attack within its spread, a cool-down of
    // 60 s, the hit's gold and stone.
    const Json::Value first = server.action(kAttack, target(kBoss));
    ASSERT_EQ(first["ret"], kRetOk);
    expectHitWithinSpread(first, teamAttack(kTicket));
    // The damage varies within the spread, so the later amounts are computed from the hit that was
    // dealt and not from a fixed number.
    const int64_t heroDamage = first[reply::kHitDamage].asInt64();
    EXPECT_EQ(first[reply::kLifeLeft], kLife - heroDamage);
    EXPECT_EQ(first[reply::kOwnRank], 1);
    EXPECT_EQ(first[reply::kOwnDamage], heroDamage);
    const Json::Value& cooldown = first[reply::kBuffList][0][keys::member::kBuff];
    EXPECT_EQ(cooldown[keys::roleBuff::kType], keys::roleBuff::kBossCooldown);
    EXPECT_EQ(cooldown[keys::roleBuff::kBegin], server.now());
    EXPECT_EQ(cooldown[keys::roleBuff::kEnd], server.now() + 60);
    // The hit's gold and stone come as two drops, each the id of a row that belongs to drop 74150.
    ASSERT_EQ(first[reply::kDrops].size(), 2u);
    for (const Json::Value& drop : first[reply::kDrops])
        EXPECT_EQ(GameTables::value(server.tables().find("drop_object", "id", drop.asInt()), "drop_id"), 74150);
    EXPECT_EQ(first[keys::member::kRole][keys::role::kGold], before[keys::role::kGold].asInt() + kHitGold);
    EXPECT_EQ(first[keys::member::kRole][keys::role::kStone], before[keys::role::kStone].asInt() + kHitStone);

    // A second role hits the same life.
    server.setNow(server.now() + 5);
    // Only 5 s have passed of Hero's 60 s cool-down. Ann can attack all the same, because a
    // cool-down binds just the role that hit.
    const Json::Value second = ann->action(kAttack, target(kBoss));
    ASSERT_EQ(second["ret"], kRetOk);
    const int64_t annDamage = second[reply::kHitDamage].asInt64();
    EXPECT_EQ(second[reply::kLifeLeft], kLife - heroDamage - annDamage);
    const Json::Value open = boss();
    EXPECT_EQ(open[wb::kStatus], 1);
    EXPECT_EQ(open[wb::kStart], opens);
    EXPECT_EQ(open[wb::kEnd], opens + 1800);
    EXPECT_EQ(open[wb::kLife], kLife - heroDamage - annDamage);
    // This member names the role that hit first, not one that killed: the boss is still alive
    // here.
    EXPECT_EQ(open[wb::kFirstKillName], "Hero");
    EXPECT_EQ(open[wb::kAttackCount], 2);

    // Ann's damage grows to leave the boss 1 life: Bob's hit, whatever its
    // strength, deals that 1 and kills.
    setDamage("ticket-Ann", opens, kLife - heroDamage - 1);
    const Json::Value ranked = server.query(kRanking, bossId(kBoss));
    // Bob has not hit yet and so is not ranked. His own rank query is answered with success and no
    // member, not with a refusal.
    ASSERT_EQ(ranked[reply::kTopTen].size(), 2u);
    EXPECT_EQ(ranked[reply::kTopTen][0][keys::member::kBossMember][bm::kName], "Ann");
    EXPECT_EQ(ranked[reply::kTopTen][1][keys::member::kBossMember][bm::kRank], 2);
    EXPECT_EQ(ranked[reply::kTopTen][1][keys::member::kBossMember][bm::kDamage], heroDamage);
    EXPECT_EQ(bob->query(kOwnRank, bossId(kBoss)), parsed(R"({"ret":0})"));

    // Taken after Hero's own hit, so the differences checked below consist of the awards alone.
    const Json::Value heroBefore = server.role();
    const Json::Value kill = bob->action(kAttack, target(kBoss));
    ASSERT_EQ(kill["ret"], kRetOk);
    // The damage is cut to the life that is left, and the cut amount is what counts for the
    // ranking: Bob's 1 puts him third.
    EXPECT_EQ(kill[reply::kHitDamage], 1);
    EXPECT_EQ(kill[reply::kLifeLeft], 0);
    EXPECT_EQ(kill[reply::kOwnRank], 3);

    // Every member's awards, pushed to each with what they credit.
    const Json::Value bobPush = bob->nextPush();
    EXPECT_EQ(awardIdsOf(bobPush), ids({kKillAward, kEveryoneAward, kRank3Award}));
    const Json::Value heroPush = server.nextPush();
    // Hero keeps the first-hit award, although setDamage() gave Ann a first-hit time of opens + 1,
    // earlier than Hero's hit at opens + 10.
    EXPECT_EQ(awardIdsOf(heroPush), ids({kFirstHitAward, kEveryoneAward, kRank2Award}));
    const Json::Value heroAfter = server.role();
    EXPECT_EQ(heroPush["data"][keys::member::kRole][keys::role::kDiamonds], heroAfter[keys::role::kDiamonds]);
    // 200 diamonds come from the first hit and 200 from rank 2. The award for everyone adds the
    // 10000 gold checked next.
    EXPECT_EQ(heroAfter[keys::role::kDiamonds], heroBefore[keys::role::kDiamonds].asInt() + 200 + 200);
    EXPECT_EQ(heroAfter[keys::role::kGold], heroBefore[keys::role::kGold].asInt() + 10000);
    EXPECT_EQ(awardIdsOf(ann->nextPush()), ids({kEveryoneAward, kRank1Award}));
    // The killer's award is in its reply as well: 100000 + 10000 gold
    // beside the hit's 500.
    const Json::Value bobRole = bob->role();
    // The role is read after the kill, so equal gold shows that the reply was put together once
    // the awards had been credited.
    EXPECT_EQ(kill[keys::member::kRole][keys::role::kGold], bobRole[keys::role::kGold]);

    // The fight is over: the next one waits, and the last kill is Bob's.
    const Json::Value closed = boss();
    EXPECT_EQ(closed[wb::kStatus], 0);
    // A killed boss does not open again on the same day, though its 30 minutes are not over: the
    // list moves on to tomorrow's start and shows full life.
    EXPECT_EQ(closed[wb::kStart], opens + 86400);
    EXPECT_EQ(closed[wb::kLife], kLife);
    EXPECT_EQ(closed[wb::kLastKillName], "Bob");
    EXPECT_EQ(closed[wb::kLastKilled], 1);
    // Ann's own cool-down ends 60 s after her hit. Waiting 120 s leaves the finished fight as the
    // one reason for the refusal.
    server.setNow(server.now() + 120);
    EXPECT_EQ(ann->action(kAttack, target(kBoss)), parsed(R"({"ret":100024})"));

    // The awards are asked for later, after a restart too, and not given twice.
    server.restart();
    // The restart has cut the connections, so each role still in use connects again. Bob is not
    // needed any more.
    ASSERT_EQ(server.login(kTicket), 0);
    ASSERT_TRUE(ann->reconnect());
    EXPECT_EQ(server.query(kAwards, bossId(kBoss))[reply::kBossAward][reply::kAwardIds],
              ids({kFirstHitAward, kEveryoneAward, kRank2Award}));
    EXPECT_EQ(ann->query(kAwards, bossId(kBoss))[reply::kBossAward][reply::kAwardIds],
              ids({kEveryoneAward, kRank1Award}));
    // Asking for the awards only lists them: the diamonds stay as they were and no push follows.
    EXPECT_EQ(server.role()[keys::role::kDiamonds], heroAfter[keys::role::kDiamonds]);
    EXPECT_TRUE(server.takePushes().empty());
}

TEST_F(WorldBossRulesTest, AFightPastItsEndAwardsItsMembersAtTheFirstRequestReadingIt) {
    auto ann = join("Ann");
    // Hero and Ann hit in the same second, so the order of the two requests decides who was first.
    ASSERT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetOk);
    ASSERT_EQ(ann->action(kAttack, target(kBoss))["ret"], kRetOk);
    // Twelve more roles' parts: ranks past 10 get no rank award.
    std::vector<std::unique_ptr<OtherRole>> crowd;
    for (int n = 0; n < 12; ++n) {
        crowd.push_back(join("Crowd" + std::to_string(n)));
        // The damages run from 100000 down to 99989, all different, which fixes the crowd's ranks.
        // They add up to less than 1200000 of the 10000000 life, so the boss survives and the
        // fight has to end by time. Hero's single hit must stay below them, which the next check
        // confirms.
        setDamage("ticket-Crowd" + std::to_string(n), opens, 100000 - n);
    }
    EXPECT_GT(server.query(kOwnRank, bossId(kBoss))[keys::member::kBossMember][bm::kRank].asInt(), 10);
    EXPECT_EQ(server.query(kRanking, bossId(kBoss))[reply::kTopTen].size(), 10u);

    // Still open a second before the end: nothing is awarded.
    server.setNow(opens + 1799);
    EXPECT_EQ(boss()[wb::kStatus], 1);
    EXPECT_EQ(server.query(kAwards, bossId(kBoss))[reply::kBossAward][reply::kAwardIds], Json::Value(Json::arrayValue));

    // The end is exclusive: second 1799 is still part of the fight and second 1800 is not. The
    // request on the next line is the first to see the end, and it sets off the awards.
    server.setNow(opens + 1800);
    const Json::Value waiting = boss();
    EXPECT_EQ(waiting[wb::kStatus], 0);
    EXPECT_EQ(waiting[wb::kStart], opens + 86400);
    EXPECT_EQ(waiting[wb::kLastKilled], 0);
    // The asking role's push follows its reply; the other member's comes
    // on its own connection.
    const Json::Value heroPush = server.nextPush();
    // Hero is ranked below 10 and gets no rank award, but the first hit pays at any rank.
    EXPECT_EQ(awardIdsOf(heroPush), ids({kFirstHitAward, kEveryoneAward}));
    EXPECT_EQ(heroPush["data"][keys::member::kRole][keys::role::kDiamonds], server.role()[keys::role::kDiamonds]);
    EXPECT_EQ(awardIdsOf(ann->nextPush()), ids({kEveryoneAward}));
    EXPECT_EQ(awardIdsOf(crowd[0]->nextPush()), ids({kEveryoneAward, kRank1Award}));
    // Tenth is crowd[9] with 99991 damage, the last place to be paid for its rank.
    EXPECT_EQ(awardIdsOf(crowd[9]->nextPush()), ids({kEveryoneAward, kRank10Award}));

    // The last fight's ranking and awards stay until the next one is hit.
    EXPECT_EQ(server.query(kRanking, bossId(kBoss))[reply::kTopTen].size(), 10u);
    EXPECT_EQ(ann->query(kAwards, bossId(kBoss))[reply::kBossAward][reply::kAwardIds], ids({kEveryoneAward}));
    // More requests read the finished fight, from both roles, and must not push its awards a
    // second time.
    boss();
    ann->query(kInfo);
    EXPECT_TRUE(server.takePushes().empty());
    EXPECT_TRUE(ann->takePushes().empty());

    // The next day's fight starts anew.
    server.setNow(opens + 86400 + 60);
    const Json::Value next = server.action(kAttack, target(kBoss));
    ASSERT_EQ(next["ret"], kRetOk);
    EXPECT_EQ(next[reply::kLifeLeft], kLife - next[reply::kHitDamage].asInt64());
    EXPECT_EQ(next[reply::kOwnRank], 1);
    EXPECT_EQ(server.query(kRanking, bossId(kBoss))[reply::kTopTen].size(), 1u);
}

// In each case one thing is wrong and the rest would allow the attack. For the weekly boss the
// level is raised to 30 so that only the schedule can refuse; at ten seconds past 12:30 its
// Saturday fight at 20:00 is closed on any weekday.
TEST_F(WorldBossRulesTest, RefusedAttacksChangeNothing) {
    struct Case {
        const char* name;
        const char* params;
        int64_t at;  // seconds after the fight opens
        int level;
        bool cooling;
        int ret;
    } cases[] = {
        {"before the fight", R"({"battle_target":1})", -1, kReqLevel, false, kRetNotYet},
        {"at its end", R"({"battle_target":1})", 1800, kReqLevel, false, kRetNotYet},
        {"the weekly boss on another day", R"({"battle_target":2})", 10, 30, false, kRetNotYet},
        {"level 14", R"({"battle_target":1})", 10, kReqLevel - 1, false, kRetLevelShort},
        {"cooling down", R"({"battle_target":1})", 10, kReqLevel, true, kRetConditions},
        {"no such boss", R"({"battle_target":3})", 10, kReqLevel, false, kRetNoSuchObject},
        {"a negative id", R"({"battle_target":-1})", 10, kReqLevel, false, kRetNoSuchObject},
        {"an id as text", R"({"battle_target":"1"})", 10, kReqLevel, false, kRetParamError},
        {"no id", R"({})", 10, kReqLevel, false, kRetParamError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(kTicket, c.level);
        // The clock goes back into the fight first, because a case with a cool-down needs an
        // accepted hit before its own time is set. Level and time are set in each round, so the
        // values of the case before do not linger.
        server.setNow(opens + 10);
        if (c.cooling) {
            // This hit gives the role a part in the fight. The case at the fight's end has to stay
            // ahead of it: otherwise the awards could fall due there and change the stored role.
            ASSERT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetOk);
        }
        server.setNow(opens + c.at);
        // Taken after the setup, so that only the refused attack can make a difference.
        const Json::Value kept = stored();
        EXPECT_EQ(server.action(kAttack, c.params), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
        EXPECT_EQ(stored(), kept);
        if (c.cooling) {
            // Ending the cool-down here keeps it from being the reason for the refusals that
            // follow. It costs 10 of the role's 100 diamonds.
            ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
        }
    }
    for (const char* params : {R"({"id":3})", R"({"id":"1"})", R"({})"}) {
        SCOPED_TRACE(params);
        // The four queries are only required not to succeed, whereas entering the page must give a
        // parameter error for an unknown boss as well as for a wrong type.
        for (int kind : {kRanking, kOwnRank, kPageRoles, kAwards}) EXPECT_NE(server.query(kind, params)["ret"], kRetOk);
        EXPECT_EQ(server.action(kEnter, params)["ret"], kRetParamError);
    }
}

TEST_F(WorldBossRulesTest, TheCooldownCountsDownAndTenDiamondsEndIt) {
    const auto cooldownLeft = [this] {
        // The list gives the cool-down as begin and end, and the begin moves with the clock: after
        // 15 s the difference is 45, not 60.
        const Json::Value buffs = server.query(kBuffs);
        for (const Json::Value& element : buffs["list"]) {
            const Json::Value& buff = element[keys::member::kBuff];
            if (buff[keys::roleBuff::kType] == keys::roleBuff::kBossCooldown)
                return buff[keys::roleBuff::kEnd].asInt64() - buff[keys::roleBuff::kBegin].asInt64();
        }
        // The explicit type matches the other return, as a lambda without a declared return type
        // must deduce the same one from both.
        return int64_t{0};
    };
    // No cool-down to reset.
    Json::Value kept = stored();
    // Having no cool-down to end is refused before diamonds matter: the role has 100 and keeps
    // them.
    EXPECT_EQ(server.action(kReset), parsed(R"({"ret":100027})"));
    EXPECT_EQ(stored(), kept);

    ASSERT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetOk);
    EXPECT_EQ(cooldownLeft(), 60);
    server.setNow(server.now() + 15);
    EXPECT_EQ(cooldownLeft(), 45);
    EXPECT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetConditions);

    // Too few diamonds.
    ASSERT_TRUE(server.thread().edit(kTicket, [](RoleEdit& e) { e.state().role.set(keys::role::kDiamonds, 9); }));
    kept = stored();
    EXPECT_EQ(server.action(kReset), parsed(R"({"ret":100002})"));
    EXPECT_EQ(stored(), kept);

    ASSERT_TRUE(server.thread().edit(kTicket, [](RoleEdit& e) { e.state().role.set(keys::role::kDiamonds, 25); }));
    const Json::Value reset = server.action(kReset);
    ASSERT_EQ(reset["ret"], kRetOk);
    EXPECT_EQ(reset[keys::member::kRole][keys::role::kDiamonds], 15);
    EXPECT_EQ(cooldownLeft(), 0);
    // The clock has not moved since the refused attack, so the paid reset is what lets this one
    // through. It starts a new cool-down of 60 s.
    ASSERT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetOk);

    // A cool-down that ran out is over without a reset.
    server.setNow(server.now() + 60);
    EXPECT_EQ(cooldownLeft(), 0);
    EXPECT_EQ(server.action(kAttack, target(kBoss))["ret"], kRetOk);
}

TEST_F(WorldBossRulesTest, TheListFollowsTheDailyAndWeeklySchedules) {
    // The weekday is taken in local time, as the schedule is local too; tm_wday counts from Sunday
    // as 0, which makes Saturday 6.
    const auto weekday = [](int64_t t) {
        const std::time_t s = static_cast<std::time_t>(t);
        std::tm local{};
        localtime_r(&s, &local);
        return local.tm_wday;
    };
    // The coming Saturday's 20:00 (boss 2), from today's start.
    const int64_t today = GameWorld::localDayStart(server.now());
    // Each step adds 36 hours to a midnight, lands around noon of the next day and goes back to
    // that day's start. It therefore moves exactly one day even when a clock change makes a day 23
    // or 25 hours long. If today is Saturday, no step is taken.
    int64_t saturday = today;
    while (weekday(saturday) != 6) saturday = GameWorld::localDayStart(saturday + 36 * 3600);
    const int64_t weekly = saturday + 20 * 3600;

    // A fight includes its first second and excludes its end, where the list already names the
    // following start. The weekly successor is found by going 7 days and an hour ahead, to about
    // 21:00, then back to the day's start and on to 20:00, so a shift of one hour does not move it
    // to another day.
    struct Case {
        const char* name;
        int64_t at;
        int boss;
        int status;
        int64_t start;
    } cases[] = {
        {"a second before", opens - 1, 1, 0, opens},
        {"at the start", opens, 1, 1, opens},
        {"a second before the end", opens + 1799, 1, 1, opens},
        {"at the end", opens + 1800, 1, 0, opens + 86400},
        {"the weekly boss ahead", weekly - 3600, 2, 0, weekly},
        {"the weekly boss open", weekly + 60, 2, 1, weekly},
        {"the weekly boss over", weekly + 3600, 2, 0, GameWorld::localDayStart(weekly + 7 * 86400 + 3600) + 20 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setNow(c.at);
        const Json::Value row = bossIn(server.query(kInfo), c.boss);
        EXPECT_EQ(row[wb::kStatus], c.status);
        EXPECT_EQ(row[wb::kStart], c.start);
        // The length stays the boss's own, 1800 or 3600 s, whether the row shows a running fight
        // or one to come.
        EXPECT_EQ(row[wb::kEnd].asInt64() - row[wb::kStart].asInt64(), c.boss == 1 ? 1800 : 3600);
    }
}

TEST_F(WorldBossRulesTest, AHitIsPushedToTheOtherRolesOnThePageOnly) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    auto cid = join("Cid");
    ASSERT_EQ(ann->action(kEnter, bossId(1))["ret"], kRetOk);
    ASSERT_EQ(cid->action(kEnter, bossId(1))["ret"], kRetOk);
    // Entering the page of boss 2 takes Cid off that of boss 1. The count below is therefore 2,
    // Ann and Hero, and Cid must not receive the hit.
    ASSERT_EQ(cid->action(kEnter, bossId(2))["ret"], kRetOk);
    ASSERT_EQ(server.action(kEnter, bossId(1))["ret"], kRetOk);
    EXPECT_EQ(server.query(kPageRoles, bossId(kBoss))[reply::kBossPage][reply::kMemberCount], 2);
    // Bob enters and loses his connection: he is no longer on the page.
    ASSERT_EQ(bob->action(kEnter, bossId(1))["ret"], kRetOk);
    // The new connection does not take the page over from the lost one, so Bob would have to enter
    // again to be told of hits.
    ASSERT_TRUE(bob->reconnect());

    const Json::Value hit = server.action(kAttack, target(kBoss));
    ASSERT_EQ(hit["ret"], kRetOk);
    const Json::Value push = ann->nextPush();
    EXPECT_EQ(push["action_type"], kHitPush);
    // The expected data is built whole, so an extra member in the push would fail the test. Damage
    // and life left must be those the attacker got in its own reply.
    Json::Value expected(Json::objectValue);
    expected[reply::kAttackerName] = "Hero";
    expected[reply::kHitDamage] = hit[reply::kHitDamage];
    expected[reply::kLifeLeft] = hit[reply::kLifeLeft];
    EXPECT_EQ(push["data"], expected);

    // A round trip each: a push sent before its reply would have come.
    for (OtherRole* other : {bob.get(), cid.get()}) {
        other->query(kInfo);
        EXPECT_TRUE(other->takePushes().empty()) << other->name();
    }
    // The attacker is on the page too but learns of its hit from the reply alone, so no push may
    // be waiting after this round trip.
    server.query(kInfo);
    EXPECT_TRUE(server.takePushes().empty());
    // The count is still 2 after Bob entered and lost his connection, so he is neither sent hits
    // nor counted.
    EXPECT_EQ(server.query(kPageRoles, bossId(kBoss))[reply::kBossPage][reply::kMemberCount], 2);
}

}  // namespace
