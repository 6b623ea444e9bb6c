#pragma once
// The task logic: the task tables and the player's task chains, task
// awards, the daily blessing, the online award, the handbook state, the two
// mini games' logs and awards, and the count of completed tasks waiting for
// their award (the bottom bar's badge).
//
// The home page runs init() again each time it enters the stage: the
// handbook is emptied and both tables are read again; registering again
// changes nothing, so each reply still reaches each handler once.
#include "GameData/taskObject.h"
#include "Logic/LogicHandlerTable.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/blessing_log_pObject.h"
#include "PoCpp/online_award_log_pObject.h"
#include "PoCpp/small_game_log_pObject.h"
#include "PoCpp/task_log_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

// The task types the continuous-login screens look up. The entries keep the
// names the log slots use (day_login holds chain 101, day_login_totle chain
// 4), though chain 4 counts the days logged in one after another and chain
// 101 the days logged in altogether.
enum EM_TASK_TYPE {
    EM_TASK_TYPE_LOGIN_TOTAL = 4,  // days logged in one after another
    EM_TASK_TYPE_DAY_LOGIN = 101,  // days logged in altogether
};

class TaskLogic : public lumen::Ref {
public:
    // The one task logic, built (and initialised) on first use.
    static TaskLogic* share();
    // Releases the instance and forgets it; the next share() builds a new one.
    static void clear();
    // Un-registers every handler, then drops the instance's count.
    void release();

    // Empties the handbook, reads "task.json" and "task_award.json" and
    // registers the handlers.
    void init();

    virtual int get_task_completed() const { return task_completed_; }
    virtual void set_task_completed(int count) { task_completed_ = count; }
    RECORD_ROW(lumen::Array, task_list)
    RECORD_ROW(lumen::Array, task_config_list)
    RECORD_ROW(lumen::Array, task_award_list)
    RECORD_ROW(blessing_log_pObject, blessing_log_object)
    RECORD_ROW(online_award_log_pObject, online_award_object)
    RECORD_ROW(lumen::Dictionary, exhibit_list)
    // The log of whichever mini game was asked for last.
    RECORD_ROW(small_game_log_pObject, small_game_log_object)
    RECORD_ROW(small_game_log_pObject, small_game_log_event_object)
    RECORD_ROW(task_log_pObject, day_login)
    RECORD_ROW(task_log_pObject, day_login_totle)

    // --- requests
    void query_task_list();
    void action_task_award(int task_id);
    void query_blessing_log();
    void action_blessing_log();
    void query_online_award_log();
    void action_online_award_log();
    void query_hand_book(lumen::Array* card_types);
    // The day's log of the take-gold game (1) and of the hammer game (2).
    void query_small_game_log();
    void query_small_game_log_event();
    // The award of a score: false, and nothing sent, when no award row of
    // the game is reached by the score.
    bool action_get_small_game_award(int score);
    bool action_get_small_game_award_event(int score);
    void query_task_completed_count();

    // --- lookups
    taskObject* get_task_config_object(int task_id);
    // A new array of the award rows of the task, in file order.
    lumen::Array* get_task_award_config(int task_id);
    // The first prepared log of the task type (null when none).
    task_log_pObject* get_task_by_type(EM_TASK_TYPE type);
    // The head of a chain of that type (no previous task), and its end
    // (no next task); null when none.
    taskObject* get_first_task_info_by_type(int task_type);
    taskObject* get_last_task_info_by_type(int task_type);
    // Seconds until the online award, never below 0; 0 before any log.
    int get_online_award_time();
    // The drop id of the online award row; 0 when there is no such row.
    int get_online_award_drop_id_for_award_id(int award_id);
    // The handbook state of the card type; 0 when the handbook lacks it.
    int check_exhibit_state(int card_type);
    // Mini-game awards taken today (0 before any log, or when the last
    // award was on another local day), and the most allowed a day.
    int get_small_game_count();
    int get_small_game_max_count() { return 3; }
    // Moves the first day-login log into day_login and the first
    // total-login log into day_login_totle, taking both out of task_list.
    void dayLoginFromList();

    // --- reply handlers
    void process_query_task_list(lumen::Ref* sender, lumen::Ref* result);
    void process_action_task_award(lumen::Ref* sender, lumen::Ref* result);
    void process_query_blessing_log(lumen::Ref* sender, lumen::Ref* result);
    void process_action_blessing_log(lumen::Ref* sender, lumen::Ref* result);
    void process_query_online_award_log(lumen::Ref* sender, lumen::Ref* result);
    void process_action_online_award_log(lumen::Ref* sender, lumen::Ref* result);
    void process_query_card_exhibit_list(lumen::Ref* sender, lumen::Ref* result);
    void process_query_small_game_log(lumen::Ref* sender, lumen::Ref* result);
    void process_action_get_small_game_award(lumen::Ref* sender, lumen::Ref* result);
    void process_query_task_completed_count(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    TaskLogic() = default;
    ~TaskLogic() override = default;

private:
    // Builds the logs of the chains the server has not started, gives each
    // log its next task's row, texts and awards, and keeps the logs that
    // have a next task.
    void init_task_list_data();
    bool sendSmallGameAward(int score, int game);

    int task_completed_ = 0;
};
