// The instances' logs (chapter, section and node), the chapters' star
// chests and the sweep of a node won before (InstanceSweep). The launch of
// an instance battle is in LaunchRules.cpp, its outcome in BattleStages.
#include <optional>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/battle/WinRewards.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/instance/InstanceSweep.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

namespace chapterLog = keys::chapterLog;

constexpr int kChapterLogs = kinds::query("battle_copy_chater_log_list");
constexpr int kSectionLogs = kinds::query("battle_copy_section_log_list");
constexpr int kNodeLog = kinds::query("battle_copy_node_log_list");
constexpr int kStarChest = kinds::action("battle_copy_get_star_award");
constexpr int kSweep = kinds::action("battle_ten_count");

std::vector<Json::Value> recordsOf(const RecordList& list) {
    std::vector<Json::Value> records;
    for (const auto& [id, record] : list.records()) records.push_back(record);
    return records;
}

// {"ret": 0, "list": [{"game_battle_copy_chapter_log": log}, ...]}: every
// chapter the role has won in.
Json::Value chapterLogs(const RoleState& role) {
    return SocialSupport::listOf(keys::member::kChapterLog, recordsOf(role.chapterLogs));
}

// {"id": chapter} -> {"ret": 0, "list": [{"game_battle_copy_section_log":
// log}, ...]}: the chapter's sections won; the client opens the first and
// the one after the last won itself.
Json::Value sectionLogs(const RoleState& role, const Json::Value& params) {
    const std::optional<int> chapter = RuleParams::integer(params, "id");
    if (!chapter) return RoleEdit::refuse(kRetParamError);
    std::vector<Json::Value> logs;
    for (const Json::Value& log : recordsOf(role.sectionLogs))
        if (JsonField::integer(log, keys::sectionLog::kChapter) == *chapter) logs.push_back(log);
    return SocialSupport::listOf(keys::member::kSectionLog, logs);
}

// {"id3": node, ...} -> {"ret": 0, "game_battle_copy_node_log": log}, or
// {"ret": 0} alone before the node's first win.
Json::Value nodeLog(const RoleState& role, const Json::Value& params) {
    const std::optional<int> node = RuleParams::integer(params, "id3");
    if (!node) return RoleEdit::refuse(kRetParamError);
    for (const Json::Value& log : recordsOf(role.nodeLogs))
        if (JsonField::integer(log, keys::nodeLog::kNode) == *node)
            return SocialSupport::okWith(keys::member::kNodeLog, log);
    return RoleEdit::refuse(kRetOk);
}

// battle_copy_get_star_award {"id": chapter}: once the chapter has the
// stars its chest asks for, one roll of the chest's drop, given once.
Json::Value starChest(RoleEdit& edit, const Json::Value& params) {
    const std::optional<int> id = RuleParams::integer(params, "id");
    if (!id) return RoleEdit::refuse(kRetParamError);
    const GameTables& tables = edit.tables();
    RoleState& role = edit.state();
    const Json::Value* chapter = tables.find("battle_copy", "id", *id);
    const int drop = GameTables::value(chapter, "award_drop_id");
    // A chapter without a chest has nothing to take.
    if (drop == 0) return RoleEdit::refuse(kRetNoSuchObject);
    const Json::Value* log = InstanceProgress::chapterLog(role, *id);
    const int stars = log != nullptr ? JsonField::integer(*log, chapterLog::kStars) : 0;
    if (log == nullptr || stars < GameTables::value(chapter, "award_req_star")) return RoleEdit::refuse(kRetConditions);
    if (JsonField::integer(*log, chapterLog::kChestTaken) == 1) return RoleEdit::refuse(kRetAwardTaken);

    RoleRandom rolls(role, edit.account(), RoleRandom::kBattleDrop);
    const Json::Value* row = WinRewards::drawDrop(tables, drop, [&rolls](int bound) { return rolls.below(bound); });
    std::vector<AwardApplier::Award> awards;
    if (row != nullptr) awards.push_back(AwardApplier::ofRow(*row));
    if (const int full = AwardApplier::bagRefusal(role, awards); full != kRetOk) return RoleEdit::refuse(full);
    std::vector<AwardApplier::Award> credited;
    AwardApplier::credit(edit, awards, &credited);
    InstanceProgress::takeChest(edit, *id);
    Json::Value extra(Json::objectValue);
    extra[keys::reply::kDrops] = Json::Value(Json::arrayValue);
    for (const AwardApplier::Award& award : credited) extra[keys::reply::kDrops].append(award.row);
    return edit.commit(extra);
}

}  // namespace

void installInstanceRules(HandlerRegistry& handlers, GameWorld& world) {
    SocialSupport::addQuery(
        handlers, world, kChapterLogs,
        [](GameWorld&, int64_t, const RoleState& role, const Json::Value&) { return chapterLogs(role); });
    SocialSupport::addQuery(handlers, world, kSectionLogs,
                            [](GameWorld&, int64_t, const RoleState& role, const Json::Value& params) {
                                return sectionLogs(role, params);
                            });
    SocialSupport::addQuery(
        handlers, world, kNodeLog,
        [](GameWorld&, int64_t, const RoleState& role, const Json::Value& params) { return nodeLog(role, params); });
    RoleEdit::addAction(handlers, world, kStarChest, starChest);
    RoleEdit::addAction(handlers, world, kSweep, InstanceSweep::sweep);
}

}  // namespace gameserver
