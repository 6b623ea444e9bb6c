/*
 * Keeps and reads the node, section and chapter logs that record how far a role has come. A win
 * goes up the chain: noteWin updates the node's log, then the section's if the difficulty is new
 * there, and noteChapter then works out the chapter's stars and pass from the section logs. Logs
 * are found by the number of their node, section or chapter, not by record id, and are added at
 * the first win that needs them.
 */
#include "server/rules/launch/InstanceProgress.h"

#include <initializer_list>
#include <utility>

#include "server/base/JsonField.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

namespace chapterLog = keys::chapterLog;
namespace nodeLog = keys::nodeLog;
namespace sectionLog = keys::sectionLog;

// The id of the first record of `list` whose `key` is `value`; 0 when none.
int findBy(const RecordList& list, const char* key, int value) {
    for (const auto& [id, record] : list.records())
        if (JsonField::integer(record, key) == value) return id;
    return 0;
}

// The id of the record of `list` whose `key` is `value`, added with `values`
// (and the edit's id and account) when there is none.
int findOrAdd(RoleEdit& edit, RecordList& list, const char* kind, const char* key, int value,
              std::initializer_list<std::pair<const char*, Json::Value>> values) {
    // Looking first keeps one log per node, section or chapter; `values` only fill a new record
    // and never touch one that exists.
    const int found = findBy(list, key, value);
    if (found != 0) return found;
    const int id = edit.newId(kind);
    Json::Value record = RoleRecords::record(values);
    record[keys::kRecordId] = id;
    // Every log keeps its account under the same key.
    record[sectionLog::kAccount] = static_cast<Json::Int64>(edit.account());
    list.add(std::move(record));
    return id;
}

}  // namespace

int InstanceProgress::passedDifficulty(const RoleState& role, int section) {
    const Json::Value* log = role.sectionLogs.find(findBy(role.sectionLogs, sectionLog::kSection, section));
    return log != nullptr ? JsonField::integer(*log, sectionLog::kPassedDifficulty) : 0;
}

int InstanceProgress::winsToday(const RoleState& role, int node, int64_t now) {
    const Json::Value* log = role.nodeLogs.find(findBy(role.nodeLogs, nodeLog::kNode, node));
    if (log == nullptr) return 0;
    const int64_t last = (*log)[nodeLog::kLastDate].asInt64();
    // Days are compared, not hours passed: a win at 23:50 no longer counts at 00:10. The stored
    // count is left as it is and simply read as 0 until the next win.
    return GameWorld::localDay(last) == GameWorld::localDay(now) ? JsonField::integer(*log, nodeLog::kDayCount) : 0;
}

const Json::Value* InstanceProgress::chapterLog(const RoleState& role, int chapter) {
    return role.chapterLogs.find(findBy(role.chapterLogs, chapterLog::kChapter, chapter));
}

bool InstanceProgress::chapterPassed(const RoleState& role, int chapter) {
    const Json::Value* log = chapterLog(role, chapter);
    return log != nullptr && JsonField::integer(*log, chapterLog::kPassed) == 1;
}

void InstanceProgress::noteWin(RoleEdit& edit, const Json::Value& node, int wins) {
    RoleState& role = edit.state();
    const int64_t now = edit.world().now();
    const int nodeId = GameTables::value(&node, "id");
    const int section = GameTables::value(&node, "section_id");
    // Read before the log gets its new date, or an older day's count would pass for today's. After
    // 3 wins yesterday, 2 wins now give 0 + 2 = 2.
    const int today = winsToday(role, nodeId, now);
    const int nodeLogId = findOrAdd(edit, role.nodeLogs, keys::stored::kNodeLogs, nodeLog::kNode, nodeId,
                                    {{nodeLog::kSection, section}, {nodeLog::kNode, nodeId}});
    Json::Value& log = *role.nodeLogs.modify(nodeLogId);
    log[nodeLog::kLastDate] = static_cast<Json::Int64>(now);
    log[nodeLog::kDayCount] = today + wins;

    const int difficulty = GameTables::value(&node, "difficulty_type");
    // A repeat at a difficulty already passed changes neither stars nor pass, so the section and
    // chapter logs need no update.
    if (passedDifficulty(role, section) >= difficulty) return;
    const int chapter = GameTables::value(edit.tables().find("battle_copy_section", "id", section), "capter_id");
    const int sectionLogId = findOrAdd(edit, role.sectionLogs, keys::stored::kSectionLogs, sectionLog::kSection,
                                       section, {{sectionLog::kChapter, chapter}, {sectionLog::kSection, section}});
    (*role.sectionLogs.modify(sectionLogId))[sectionLog::kPassedDifficulty] = difficulty;
    // Must follow the section's update, since the stars are summed from the section logs.
    noteChapter(edit, chapter);
}

void InstanceProgress::noteChapter(RoleEdit& edit, int chapter) {
    RoleState& role = edit.state();
    // The stars are summed afresh over all the chapter's sections, not added to the old number:
    // sections passed at 3, 2 and 0 give 5. Raising the last one to 1 gives 6, with nothing
    // counted twice.
    int stars = 0;
    bool passed = false;
    for (const Json::Value& section : edit.tables().rows("battle_copy_section")) {
        if (GameTables::value(&section, "capter_id") != chapter) continue;
        const int difficulty = passedDifficulty(role, GameTables::value(&section, "id"));
        stars += difficulty;
        // Any difficulty won in the last section passes the chapter, even when other sections are
        // still open.
        if (GameTables::value(&section, "is_last") == 1 && difficulty >= 1) passed = true;
    }
    // The chest starts as not taken only in a new log; later wins rewrite stars and pass alone, so
    // a chest once taken stays taken.
    const int id = findOrAdd(edit, role.chapterLogs, keys::stored::kChapterLogs, chapterLog::kChapter, chapter,
                             {{chapterLog::kChapter, chapter}, {chapterLog::kChestTaken, 0}});
    Json::Value& log = *role.chapterLogs.modify(id);
    log[chapterLog::kStars] = stars;
    log[chapterLog::kPassed] = passed ? 1 : 0;
}

void InstanceProgress::takeChest(RoleEdit& edit, int chapter) {
    RoleState& role = edit.state();
    Json::Value* log = role.chapterLogs.modify(findBy(role.chapterLogs, chapterLog::kChapter, chapter));
    // Without a log nothing is marked and none is created.
    if (log != nullptr) (*log)[chapterLog::kChestTaken] = 1;
}

}  // namespace gameserver
