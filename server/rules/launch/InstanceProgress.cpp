#include "server/rules/launch/InstanceProgress.h"

#include "server/base/JsonField.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

namespace nodeLog = keys::nodeLog;
namespace sectionLog = keys::sectionLog;

// The id of the first record of `list` whose `key` is `value`; 0 when none.
int findBy(const RecordList& list, const char* key, int value) {
    for (const auto& [id, record] : list.records())
        if (JsonField::integer(record, key) == value) return id;
    return 0;
}

}  // namespace

int InstanceProgress::passedDifficulty(const RoleState& role, int section) {
    const Json::Value* log = role.sectionLogs.find(findBy(role.sectionLogs, sectionLog::kSection, section));
    return log != nullptr ? JsonField::integer(*log, sectionLog::kPassedDifficulty) : 0;
}

bool InstanceProgress::won(const RoleState& role, const GameTables& tables, int node) {
    const Json::Value* row = tables.find("battle_copy_node", "id", node);
    if (row == nullptr) return false;
    return passedDifficulty(role, GameTables::value(row, "section_id")) >= GameTables::value(row, "difficulty_type");
}

int InstanceProgress::launchesToday(const RoleState& role, int node, int64_t now) {
    const Json::Value* log = role.nodeLogs.find(findBy(role.nodeLogs, nodeLog::kNode, node));
    if (log == nullptr) return 0;
    const int64_t last = (*log)[nodeLog::kLastDate].asInt64();
    return GameWorld::localDay(last) == GameWorld::localDay(now) ? JsonField::integer(*log, nodeLog::kDayCount) : 0;
}

void InstanceProgress::countLaunch(RoleEdit& edit, const Json::Value& node, int64_t now) {
    RoleState& role = edit.state();
    const int nodeId = GameTables::value(&node, "id");
    const int today = launchesToday(role, nodeId, now);
    int id = findBy(role.nodeLogs, nodeLog::kNode, nodeId);
    if (id == 0) {
        id = edit.newId(keys::stored::kNodeLogs);
        role.nodeLogs.add(RoleRecords::record({{nodeLog::kId, id},
                                               {nodeLog::kAccount, static_cast<Json::Int64>(edit.account())},
                                               {nodeLog::kSection, GameTables::value(&node, "section_id")},
                                               {nodeLog::kNode, nodeId}}));
    }
    Json::Value& log = *role.nodeLogs.modify(id);
    log[nodeLog::kLastDate] = static_cast<Json::Int64>(now);
    log[nodeLog::kDayCount] = today + 1;
}

void InstanceProgress::noteWin(RoleEdit& edit, const Json::Value& node) {
    RoleState& role = edit.state();
    const int section = GameTables::value(&node, "section_id");
    const int difficulty = GameTables::value(&node, "difficulty_type");
    if (passedDifficulty(role, section) >= difficulty) return;
    int id = findBy(role.sectionLogs, sectionLog::kSection, section);
    if (id == 0) {
        id = edit.newId(keys::stored::kSectionLogs);
        const int chapter = GameTables::value(edit.tables().find("battle_copy_section", "id", section), "capter_id");
        role.sectionLogs.add(RoleRecords::record({{sectionLog::kId, id},
                                                  {sectionLog::kAccount, static_cast<Json::Int64>(edit.account())},
                                                  {sectionLog::kChapter, chapter},
                                                  {sectionLog::kSection, section}}));
    }
    (*role.sectionLogs.modify(id))[sectionLog::kPassedDifficulty] = difficulty;
}

}  // namespace gameserver
