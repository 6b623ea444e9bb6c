/*
 * Plays a running battle stage by stage out of one saved battle row. A start freezes the stage's
 * opening values and has all its actions and its closing push decided at once; these are then sent
 * one by one, the first with the reply and the rest at the pacer's turns. A union skill replaces
 * the actions while the stage runs. The row holds the actions, the count sent and the closing
 * push, so sending can resume from it, while streams_ remembers only in memory which connection is
 * being served. Rewards enter the edit when the end is decided, before the client is told the
 * result.
 */
#include "server/rules/stages/BattleStages.h"

#include <optional>
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/BattleBody.h"
#include "server/battle/BattleEngine.h"
#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/rules/RuleParams.h"
#include "server/rules/arena/ArenaBattle.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/launch/RivalBattle.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/rules/road/RoadBattle.h"
#include "server/rules/snatch/SnatchBattle.h"
#include "server/rules/task/TaskProgress.h"
#include "server/rules/tower/TowerBattle.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

namespace battle = keys::battle;

// The pushes of a battle.
constexpr int kActionPush = 1, kResultPush = 2, kStageResultPush = 4;
// The members of a saved step and of the saved end of a stage.
constexpr const char* kStepAction = "a";
constexpr const char* kStepSeconds = "s";
constexpr const char* kEndKind = "k";
constexpr const char* kEndData = "d";
constexpr const char* kBody = "b_f_d";

// The sides are not saved in the row: each call builds them again from the row's type and target
// and from the roles as they now stand.
BattleSides sidesOf(GameWorld& world, const RoleState& role, const Json::Value& row) {
    const GameTables& tables = world.tables();
    BattleSides sides = BattleSides::ofRole(role, tables);
    switch (row[battle::kType].asInt()) {
        case battle::kTower: sides.addTowerEnemy(tables, row[battle::kTarget].asInt()); return sides;
        case battle::kRoadToVictory: RoadBattle::addEnemy(world, row, sides); return sides;
        case battle::kArena:
        case battle::kSnatch: {
            // The rival's battle team as the rival's role now is.
            const int64_t rival = RivalBattle::rival(row);
            // When the rival's role cannot be found, the sides go back without an enemy added
            // here.
            if (const RoleState* other = world.role(rival)) sides.addRoleEnemy(*other, rival, tables);
            return sides;
        }
        // Every other type, kInstance among them, goes on to the instance enemy below. The cases
        // above return at once, so an invited guest joins only these battles.
        default: break;
    }
    sides.addInstanceEnemy(tables, row[battle::kTarget].asInt());
    // The invited friend's captain as the friend's role now is.
    const int64_t invited = row[battle::kInvited].asInt64();
    if (const RoleState* guest = invited != 0 ? world.role(invited) : nullptr) sides.addGuestCaptain(*guest, tables);
    return sides;
}

// The running battle when it is the one `params` names under `member`.
const Json::Value* named(const RoleState& role, const Json::Value& params, const char* member) {
    // Null covers three cases alike: no battle running, the parameter missing or not an integer,
    // and the id of another battle. Callers that must tell a bad parameter apart check it first.
    const Json::Value* row = RunningBattle::find(role);
    const std::optional<int> id = RuleParams::integer(params, member);
    return row != nullptr && id && *id == (*row)[battle::kId].asInt() ? row : nullptr;
}

// The rewards and the consequences of the end of the battle of `row`, by
// the rules of its type.
WinRewards::Result closeBattle(RoleEdit& edit, const BattleSides& sides, const Json::Value& row,
                               const BattleEngine::Outcome& outcome) {
    const int battleId = row[battle::kId].asInt();
    const int type = row[battle::kType].asInt();
    switch (type) {
        case battle::kTower: return TowerBattle::close(edit, battleId, row[battle::kTarget].asInt(), outcome.won);
        case battle::kArena: return ArenaBattle::close(edit, row, sides, outcome.won);
        case battle::kSnatch: return SnatchBattle::close(edit, row, sides, outcome.won);
        case battle::kRoadToVictory: return RoadBattle::close(edit, row, sides, outcome.won, outcome.playerLoss);
        // Only this branch draws drops here, from a generator made of the role's state, the
        // account and the battle-drop purpose. The lambda refers to the local generator, so it
        // must not be kept beyond this call.
        default: {
            RoleRandom drops(edit.state(), edit.account(), RoleRandom::kBattleDrop);
            return WinRewards::close(edit, sides, battleId, type, outcome.won,
                                     [&drops](int bound) { return drops.below(bound); });
        }
    }
}

// The push that ends a stage, as the battle row keeps it.
Json::Value stageEnd(int kind, Json::Value data) {
    Json::Value end(Json::objectValue);
    end[kEndKind] = kind;
    end[kEndData] = std::move(data);
    return end;
}

// Answers an edit with the change set it had before the stage decided
// anything: the rewards reach the client with the result, not before.
Json::Value answer(RoleEdit& edit, Json::Value settled) {
    // The commit saves everything the edit holds, but on success its own reply is dropped for the
    // earlier change set. A failed commit is returned as it is, so the caller can undo what it
    // queued.
    const Json::Value saved = edit.commit();
    if (saved["ret"] != kRetOk) return saved;
    settled["ret"] = kRetOk;
    return settled;
}

}  // namespace

Json::Value BattleStages::info(const RoleState& role, const Json::Value& params) const {
    const Json::Value* row = named(role, params, "battle_id");
    if (row == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
    const BattleSides sides = sidesOf(world_, role, *row);
    BattleBody::Head head;
    head.battle = (*row)[battle::kId].asInt();
    head.type = (*row)[battle::kType].asInt();
    head.node = (*row)[battle::kTarget].asInt();
    head.role = role.role.get(keys::role::kId);
    head.name = role.role.value()[keys::role::kName].asString();
    Json::Value data = RoleEdit::refuse(kRetOk);
    // The saved stage number counts from 1 and the body takes it from 0: a row whose next stage is
    // 1 shows stage 0.
    data[kBody] = BattleBody::build(head, sides, (*row)[battle::kNextStage].asInt() - 1);
    return data;
}

// Runs the whole stage from its beginning each time, with the row's seed, the anger saved at the
// start and the list of union skills. The caller must have set these before the call. On false
// neither the actions nor the closing push in the row have been replaced.
bool BattleStages::decide(RoleEdit& edit, Json::Value& row, int unionsWanted) {
    const GameTables& tables = edit.tables();
    const BattleSides sides = sidesOf(edit.world(), edit.state(), row);
    const int stage = row[battle::kNextStage].asInt() - 1;
    const int battleId = row[battle::kId].asInt();
    std::vector<int> unions;
    for (const Json::Value& sent : row[battle::kUnions]) unions.push_back(sent.asInt());
    const BattleEngine::Outcome outcome =
        BattleEngine(tables, sides)
            .decideStage(stage, RunningBattle::seed(row), battleId, row[battle::kStageAnger].asInt(), unions);
    // The engine reports how many union skills it took in. With two in the list and one taken, 1 <
    // 2 refuses the newest request; a plain start wants 0 and passes.
    if (outcome.unions < unionsWanted) return false;

    // A loss ends the battle at any stage, a win only at the last. With 3 stages, winning stage 1
    // gives 2 >= 3, false, and the battle goes on; winning stage 2 gives 3 >= 3 and ends it.
    const bool ends = !outcome.won || stage + 1 >= row[battle::kStages].asInt();
    const Json::Value& before = row[battle::kStageEnd];
    // A closing push of the result kind together with a won result means an earlier decision of
    // this stage has already given the rewards. At a fresh start the closing push is an empty
    // object, whose kind reads as 0, so nothing counts as credited.
    const bool credited = before[kEndKind].asInt() == kResultPush && row[battle::kResult].asInt() == battle::kWon;
    // A win once credited stays a win: a union skill that would lose it
    // is not taken.
    if (credited && !(ends && outcome.won)) return false;

    Json::Value steps(Json::arrayValue);
    for (const BattleEngine::Step& step : outcome.steps) {
        Json::Value saved(Json::objectValue);
        saved[kStepAction] = step.action;
        saved[kStepSeconds] = step.seconds;
        steps.append(std::move(saved));
    }
    // The list is replaced whole while kSent stays untouched, so sending goes on at the same index
    // in the new list.
    row[battle::kSteps] = std::move(steps);
    // The new actions are kept, but the closing push with its rewards stays as first decided.
    // Going on would close the battle and count the win a second time.
    if (credited) return true;
    if (!ends) {
        Json::Value done(Json::objectValue);
        done["i"] = battleId;
        row[battle::kStageEnd] = stageEnd(kStageResultPush, std::move(done));
        // Also takes back a result left by an earlier decision, when a union skill turns a lost
        // stage into a won one with more stages to come.
        row[battle::kResult] = battle::kRunning;
        return true;
    }
    const WinRewards::Result result = closeBattle(edit, sides, row, outcome);
    if (outcome.won && row[battle::kType].asInt() == battle::kInstance) {
        // A target without a row in the node table skips the progress note, yet the win still
        // counts for the tasks below.
        if (const Json::Value* node = tables.find("battle_copy_node", "id", row[battle::kTarget].asInt()))
            InstanceProgress::noteWin(edit, *node);
        TaskProgress::add(edit, TaskProgress::kInstanceWins, 1);
    }
    Json::Value data = result.record;
    // The changes are laid over the reward record in one object; where both have a member of the
    // same name, the one from the changes stays.
    for (const std::string& name : result.changes.getMemberNames()) data[name] = result.changes[name];
    row[battle::kStageEnd] = stageEnd(kResultPush, std::move(data));
    row[battle::kResult] = outcome.won ? battle::kWon : battle::kLost;
    return true;
}

BattleStages::Sent BattleStages::sendNext(RoleState& role, Json::Value& row, const Send& send, double& seconds) {
    const int sent = row[battle::kSent].asInt();
    const Json::Value& steps = row[battle::kSteps];
    if (sent < static_cast<int>(steps.size())) {
        const Json::Value& step = steps[sent];
        // The push goes first and is counted only if it was accepted, so a failed one is sent
        // again next time.
        if (!send(kActionPush, step[kStepAction])) return Sent::Gone;
        row[battle::kSent] = sent + 1;
        // The role's anger follows the actions actually sent, not those decided ahead; unionSkill
        // tests this value.
        row[battle::kAnger] = step[kStepAction]["ang"].asInt();
        seconds = step[kStepSeconds].asDouble();
        return Sent::Played;
    }
    // A copy, not a reference, because the row's closing push is emptied below and its kind is
    // still needed after that.
    const Json::Value end = row[battle::kStageEnd];
    if (!send(end[kEndKind].asInt(), end[kEndData])) return Sent::Gone;
    // Clearing the stage lets the next 103 decide a new one instead of resuming this one. It
    // happens only after the closing push was accepted.
    row[battle::kStarted] = 0;
    row[battle::kSteps] = Json::Value(Json::arrayValue);
    row[battle::kUnions] = Json::Value(Json::arrayValue);
    row[battle::kSent] = 0;
    row[battle::kStageEnd] = Json::Value(Json::objectValue);
    if (end[kEndKind].asInt() == kStageResultPush)
        row[battle::kNextStage] = row[battle::kNextStage].asInt() + 1;
    else
        RunningBattle::close(role, row[battle::kResult].asInt());
    return Sent::Over;
}

Json::Value BattleStages::start(RoleEdit& edit, const Json::Value& params, ConnectionState& connection) {
    const std::optional<int> id = RuleParams::integer(params, "battle_id");
    if (!id || *id == 0) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    if (named(role, params, "battle_id") == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
    Json::Value& row = *RunningBattle::modify(role);
    const bool started = row[battle::kStarted].asInt() == 1;
    const auto stream = streams_.find(edit.account());
    // A stage streams once; a client that comes back on a new connection
    // takes the rest of it over.
    if (started && stream != streams_.end() && stream->second.connection == connection.connectionId())
        return RoleEdit::refuse(kRetInBattle);

    // The stamina or activity the launch charged comes with the first reply
    // the client reads a change set from.
    Json::Value settled = edit.changeSet();
    // Both values are read before the stage is decided, so they show the role without the rewards
    // of a battle that ends here.
    settled[keys::member::kRole][keys::role::kStamina] = role.role.get(keys::role::kStamina);
    settled[keys::member::kRole][keys::role::kActivity] = role.role.get(keys::role::kActivity);
    if (!started) {
        row[battle::kStarted] = 1;
        row[battle::kSent] = 0;
        // kAnger changes with each action sent. This copy stays fixed, so deciding again after a
        // union skill starts from the same anger as the first time.
        row[battle::kStageAnger] = row[battle::kAnger].asInt();
        row[battle::kUnions] = Json::Value(Json::arrayValue);
        row[battle::kStageEnd] = Json::Value(Json::objectValue);
        // Skipped when the stage had already started: the saved actions and the count sent are
        // then used as they are.
        decide(edit, row, 0);
    }
    // The first push goes right after the reply; unpaced, the whole stage does.
    const Send queue = [&connection](int kind, const Json::Value& data) {
        connection.queuePush(kind, data);
        return true;
    };
    double seconds = 0;
    // Sending before the commit puts the raised count into the same save as the decided stage.
    Sent sent = sendNext(role, row, queue, seconds);
    while (!link_.paced() && sent == Sent::Played) sent = sendNext(role, row, queue, seconds);
    const Json::Value reply = answer(edit, std::move(settled));
    if (reply["ret"] != kRetOk) {
        // The queued pushes tell of a stage that was not saved, so they must not follow the
        // refusal.
        connection.takeQueuedPushes();
        return reply;
    }
    const int64_t account = edit.account();
    if (sent != Sent::Played) {
        streams_.erase(account);
        return reply;
    }
    // A new number for each stream makes a timer set for an earlier one stop in due, even when the
    // account is the same.
    const uint64_t generation = ++generations_;
    streams_[account] = {connection.connectionId(), generation};
    // The callback holds a plain pointer to this object, which must therefore outlive the timers
    // it sets.
    link_.pacer->after(seconds, [this, account, generation] { due(account, generation); });
    return reply;
}

void BattleStages::due(int64_t account, uint64_t generation) {
    const auto stream = streams_.find(account);
    if (stream == streams_.end() || stream->second.generation != generation) return;
    const uint64_t connection = stream->second.connection;
    const RoleState* saved = world_.role(account);
    Json::Value* row = nullptr;
    RoleState role;
    if (saved != nullptr) {
        // Works on a copy, so a failed push or save leaves the world's role with the old count and
        // the action is sent again.
        role = *saved;
        row = RunningBattle::modify(role);
    }
    if (row == nullptr || (*row)[battle::kStarted].asInt() != 1) {
        streams_.erase(account);
        return;
    }
    double seconds = 0;
    const Sent sent = sendNext(
        role, *row,
        [this, connection](int kind, const Json::Value& data) { return link_.push(connection, kind, data); }, seconds);
    // Only what the client got counts as sent; the role's other values are
    // saved as they were (nothing here credits anything).
    if (sent == Sent::Gone || !world_.store().saveRole(account, role)) {
        // Only the stream is forgotten. The row still says started, so the next 103 takes up the
        // rest, from the same connection too.
        streams_.erase(account);
        return;
    }
    world_.keep(account, std::move(role));
    if (sent == Sent::Over) {
        streams_.erase(account);
        return;
    }
    link_.pacer->after(seconds, [this, account, generation] { due(account, generation); });
}

Json::Value BattleStages::unionSkill(RoleEdit& edit, const Json::Value& params) {
    const std::optional<int> kind = RuleParams::integer(params, "id2");
    if (!kind || *kind != 1 || !RuleParams::integer(params, "id")) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    if (named(role, params, "id") == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
    Json::Value& row = *RunningBattle::modify(role);
    // The anger tested is that of the last action sent, so the skill is judged by what the client
    // has seen.
    if (row[battle::kStarted].asInt() != 1 || row[battle::kAnger].asInt() < BattleEngine::kFullAnger)
        return RoleEdit::refuse(kRetConditions);
    Json::Value settled = edit.changeSet();
    // Notes how many actions were out when the skill was asked for: after four pushes the entry is
    // 4. The entry is added before deciding, and a refusal returns without a commit.
    row[battle::kUnions].append(row[battle::kSent].asInt());
    if (!decide(edit, row, static_cast<int>(row[battle::kUnions].size()))) return RoleEdit::refuse(kRetConditions);
    // No timer is set here. A pending one reads the row again at its turn and goes on with the new
    // actions.
    return answer(edit, std::move(settled));
}

}  // namespace gameserver
