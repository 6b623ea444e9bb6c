// The two mini games' awards: the gold-catching game (1) and the hammer
// game (2) each give up to three awards a local day. The client plays the
// game on its own and claims the small_game_type row its score reached;
// no request starts a game, so the server cannot know the score behind a
// claim and takes the row as claimed, checking only that it is a row of
// that game and that the day's awards are not all taken.
#include <cstdint>
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/battle/WinRewards.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/event/DailyCount.h"
#include "server/rules/event/EventRules.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

namespace log = keys::smallGameLog;

constexpr int kLog = kinds::query("query_small_game_log");
constexpr int kAward = kinds::action("get_small_game_award");

constexpr int kTakeGoldGame = 1;
constexpr int kHammerGame = 2;
constexpr int kDailyAwards = 3;
// A drop is rolled over [0, 10000): the row whose [start_prob, end_prob)
// holds the roll.
constexpr int kRollRange = 10000;
// The purpose of the award rolls (RoleRandom).
constexpr const char* kAwardRoll = "small_game_drop";

bool isGame(int game) { return game == kTakeGoldGame || game == kHammerGame; }

DailyCount awardsOf(int game) {
    const std::string prefix = keys::meta::kSmallGamePrefix + std::to_string(game);
    return DailyCount(prefix + keys::meta::kSmallGameDate, prefix + keys::meta::kSmallGameCount);
}

// query_small_game_log {"id": game}: {"ret": 0, "game_small_game_log": the log}.
Json::Value logAnswer(GameWorld& world, const Json::Value& params, const ConnectionState& c) {
    const RoleState* role = c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
    if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
    const auto game = RuleParams::integer(params, "id");
    if (!game || !isGame(*game)) return RoleEdit::refuse(kRetParamError);
    const DailyCount awards = awardsOf(*game);
    Json::Value record(Json::objectValue);
    // One log a game.
    record[log::kId] = *game;
    record[log::kAccount] = static_cast<Json::Int64>(c.accountId());
    record[log::kGame] = *game;
    record[log::kLastDate] = static_cast<Json::Int64>(awards.last(role->meta));
    record[log::kDayCount] = awards.lastDayCount(role->meta);
    Json::Value data(Json::objectValue);
    data["ret"] = kRetOk;
    data[keys::member::kSmallGameLog] = record;
    return data;
}

// get_small_game_award {"id": small_game_type row, "id2": game}: one roll
// of the row's drop.
Json::Value award(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto rowId = RuleParams::integer(params, "id");
    const auto game = RuleParams::integer(params, "id2");
    if (!rowId || !game || !isGame(*game)) return RoleEdit::refuse(kRetParamError);
    const Json::Value* row = edit.tables().find("small_game_type", "id", *rowId);
    if (row == nullptr || GameTables::value(row, "type") != *game) return RoleEdit::refuse(kRetNoSuchObject);
    RoleState& role = edit.state();
    const DailyCount awards = awardsOf(*game);
    if (awards.today(role.meta, now) >= kDailyAwards) return RoleEdit::refuse(kRetDailyLimit);

    RoleRandom rolls(role, edit.account(), kAwardRoll);
    const Json::Value* drop = WinRewards::drawDrop(edit.tables(), GameTables::value(row, "drop_id"),
                                                   [&rolls](int) { return rolls.below(kRollRange); });
    std::vector<AwardApplier::Award> given;
    if (drop != nullptr) given.push_back(AwardApplier::ofRow(*drop));
    Json::Value extra(Json::objectValue);
    if (const int refusal = giveRows(edit, given, extra); refusal != kRetOk) return RoleEdit::refuse(refusal);
    awards.add(role.meta, now);
    return edit.commit(extra);
}

}  // namespace

void installSmallGameRules(HandlerRegistry& handlers, GameWorld& world) {
    handlers.add(kQuery, kLog,
                 [&world](const Json::Value& params, ConnectionState& c) { return logAnswer(world, params, c); });
    RoleEdit::addAction(handlers, world, kAward, [&world](RoleEdit& edit, const Json::Value& params) {
        return award(edit, params, world.now());
    });
}

}  // namespace gameserver
