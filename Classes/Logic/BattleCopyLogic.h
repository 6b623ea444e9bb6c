#pragma once
// The instance logic: the player's chapter and section progress, the
// chapter lists of the instance screen's three tabs (story, activity,
// challenge), a node's plays today, chapter star awards and ten-battle
// sweeps.
#include "Logic/LogicHandlerTable.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class BattleCopyLogic : public lumen::Ref {
public:
    // Chapter types of the chapter table.
    static constexpr int kStoryChapter = 1;
    static constexpr int kActivityChapter = 2;
    static constexpr int kChallengeChapter = 3;
    // Stamina one instance battle costs.
    static constexpr int kStaminaPerBattle = 7;
    // The keys of the dictionary posted with a node's plays today.
    static constexpr const char* kNodeLogId = "id";
    static constexpr const char* kNodeLogCompleteCount = "complete_count";

    // The one instance logic, built (and initialised) on first use.
    static BattleCopyLogic* share();
    // Releases the instance and forgets it; the next share() builds a new one.
    static void clear();
    // Un-registers every handler, then drops the instance's count.
    void release();
    // Registers the handlers.
    void init();

    // The chapter logs of the last chapter-log reply.
    RECORD_ROW(lumen::Array, battle_copy_chater_list)
    // The section logs of the last section-log reply, with the section
    // opened next.
    RECORD_ROW(lumen::Array, battle_copy_section_list)

    // --- requests
    void query_battle_copy_chater_log_list();
    void query_battle_copy_section_log_list(int chapter_id);
    void query_battle_copy_node_log_list(int chapter_id, int section_id, int node_id);
    void action_battle_copy_get_award(int chapter_id);
    void action_battle_ten_count(int node_id);

    // --- the chapter lists (new arrays on each call)
    // The story chapters played, and the next one once all are passed
    // (chapter 1 before any progress).
    lumen::Array* get_battle_copy_chater_data_list();
    // The challenge chapter of each passed chapter.
    lumen::Array* get_battle_copy_chater_for_chanllge_list();
    // Every activity chapter, with its log or a new one.
    lumen::Array* get_battle_copy_chapter_for_activity_list();

    // The first section of the chapter; 0 when it has none.
    int query_section_id_for_chapter_id(int chapter_id);
    // Battles the role's stamina affords.
    int get_battle_copy_count();
    // Only posts "BATTLECOPYLOGIC_QUERY_BATTLE_COPY_COUNT_NOTIFICATION".
    void query_battle_copy_count();

    // --- reply handlers
    void process_query_battle_copy_chater_log_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_battle_copy_section_log_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_battle_copy_node_log_list(lumen::Ref* sender, lumen::Ref* result);
    void process_action_battle_copy_get_award(lumen::Ref* sender, lumen::Ref* result);
    void battle_ten_callback(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    BattleCopyLogic() = default;
    ~BattleCopyLogic() override = default;

private:
    // The section list of a reply's section logs.
    static lumen::Array* sectionList(const std::string& payload, const std::string& params);
};
