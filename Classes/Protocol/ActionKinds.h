/*
 * Lists the action kinds once, as a macro that applies ROW to each of them, so that the handler
 * table, send and register operations, parameter classes and result steps all come from the same
 * rows. Some pieces are written by hand: the road-to-victory sends in ActionManage.cpp and the
 * battle launch's step in ActionSteps.cpp, whose rows say OWN in that column. The first two
 * numbers differ in two rows, take_card (17, 44) and battle_begin_launch_skill (102, 101). The
 * second is thus shared with take_card_new and battle_launch_skill and does not identify a row.
 */
#pragma once
// Every action kind, one row each (the columns are explained in
// KindMacros.h). ACTION_STD rows follow the naming rule: parameter class
// K_paramObject, send operation action_send_logic_K, register operations
// register_target_action_K / un_register_target_action_K, reply key
// "NOTIFICATION_NET_FOR_ACTION_<KEY>", result step action_K_process (doing
// nothing). Full rows list their departures from it.
#include "Protocol/KindMacros.h"

// Row 2 with create_role and CREATE_ROLE becomes ROW(2, 2, create_role, create_role_paramObject,
// GEN, action_send_logic_create_role, GEN, create_role, BOTH, ACTION_CREATE_ROLE,
// action_create_role_process, NOP, (T, role_name), (I, card_id)). The names are pasted together,
// so K and KEY must be bare identifiers, and a kind with one irregular name needs a full row, as
// get_rank_award does for its step action_get_rank_reward. Without parameters, as for blessing,
// the comma after NOP stays and leaves one empty argument, while full rows without parameters end
// at their last column; a ROW macro has to accept both.
#define ACTION_STD(ROW, NO, K, KEY, ...)                                                                               \
    ROW(NO, NO, K, K##_paramObject, GEN, action_send_logic_##K, GEN, K, BOTH, ACTION_##KEY, action_##K##_process, NOP, \
        __VA_ARGS__)

// clang-format off
#define ACTION_KINDS(ROW)                                                                                  \
    ROW(1, 1, login, login_paramObject, OWN, action_send_logic_login, GEN, login, BOTH, ACTION_LOGIN,       \
        action_login_process, NOP, (T, account_name), (T, pwd), (I, type), (T, l_k))                       \
    ACTION_STD(ROW, 2, create_role, CREATE_ROLE, (T, role_name), (I, card_id))                              \
    ACTION_STD(ROW, 3, set_role_skill, SET_ROLE_SKILL, (I, role_skill_id))                                  \
    ACTION_STD(ROW, 4, upgrade_role_skill, UPGRADE_ROLE_SKILL, (I, role_skill_id))                          \
    ACTION_STD(ROW, 5, switch_team_card, SWITCH_TEAM_CARD, (L, id_array))                                   \
    ACTION_STD(ROW, 6, switch_formation_card, SWITCH_FORMATION_CARD, (L, position_array))                   \
    ACTION_STD(ROW, 7, upgrade_card_skill, UPGRADE_CARD_SKILL, (I, card_id), (I, card_skill_id))            \
    ACTION_STD(ROW, 8, upgrade_card_nature, UPGRADE_CARD_NATURE, (I, card_id), (I, card_nature_type))       \
    ACTION_STD(ROW, 9, upgrade_card_level, UPGRADE_CARD_LEVEL, (I, card_id), (I, add_exp))                  \
    ACTION_STD(ROW, 10, upgrade_card_quality, UPGRADE_CARD_QUALITY, (I, card_id))                           \
    ACTION_STD(ROW, 11, card_inherit, CARD_INHERIT, (I, card_id), (I, card_id_been_inherit))                \
    ACTION_STD(ROW, 12, sell_card_to_system, SELL_CARD_TO_SYSTEM, (L, card_id_array))                       \
    ACTION_STD(ROW, 14, use_item, USE_ITEM, (I, item_id), (I, item_count))                                  \
    ACTION_STD(ROW, 15, sell_item, SELL_ITEM, (I, id), (I, id2))                                            \
    ROW(17, 44, take_card, take_card_paramObject, GEN, action_send_logic_take_card, GEN, take_card, BOTH,  \
        ACTION_TAKE_CARD, action_take_card_process, NOP, (I, id))                                          \
    ACTION_STD(ROW, 18, battle_copy_get_star_award, BATTLE_COPY_GET_STAR_AWARD, (I, id))                    \
    ACTION_STD(ROW, 19, battle_pass_level_reset, BATTLE_PASS_LEVEL_RESET)                                   \
    ACTION_STD(ROW, 20, battle_pass_level_wipe, BATTLE_PASS_LEVEL_WIPE, (I, id))                            \
    ACTION_STD(ROW, 21, battle_pass_level_wipe_get_award, BATTLE_PASS_LEVEL_WIPE_GET_AWARD)                 \
    ACTION_STD(ROW, 24, add_relation, ADD_RELATION, (I, id), (I, id2))                                      \
    ACTION_STD(ROW, 25, delete_relation, DELETE_RELATION, (I, id), (I, id2))                                \
    ACTION_STD(ROW, 26, answer_friend_request, ANSWER_FRIEND_REQUEST, (I, id), (I, id2))                    \
    ACTION_STD(ROW, 27, friend_give_activity, FRIEND_GIVE_ACTIVITY, (I, id))                                \
    ACTION_STD(ROW, 28, friend_get_activity, FRIEND_GET_ACTIVITY, (I, id))                                  \
    ACTION_STD(ROW, 29, friend_get_activity_all, FRIEND_GET_ACTIVITY_ALL)                                   \
    ACTION_STD(ROW, 30, send_mail, SEND_MAIL, (I, id), (T, t), (T, ct))                                     \
    ACTION_STD(ROW, 31, delete_mail, DELETE_MAIL, (I, id))                                                  \
    ROW(32, 32, get_rank_award, get_rank_award_paramObject, GEN, action_send_logic_get_rank_award, GEN,    \
        get_rank_award, BOTH, ACTION_GET_RANK_AWARD, action_get_rank_reward, NOP)                          \
    ACTION_STD(ROW, 34, get_task_award, GET_TASK_AWARD, (I, id))                                            \
    ACTION_STD(ROW, 35, set_team_leader, SET_TEAM_LEADER, (I, id))                                          \
    ACTION_STD(ROW, 36, blessing, BLESSING)                                                                 \
    ACTION_STD(ROW, 37, get_online_award, GET_ONLINE_AWARD)                                                 \
    ACTION_STD(ROW, 38, get_small_game_award, GET_SMALL_GAME_AWARD, (I, id), (I, id2))                      \
    ACTION_STD(ROW, 39, switch_team_card_one_by_one, SWITCH_TEAM_CARD_ONE_BY_ONE, (I, old_card_id),        \
               (I, new_card_id), (I, id))                                                                  \
    ACTION_STD(ROW, 40, upgrade_card_level_to_top, UPGRADE_CARD_LEVEL_TO_TOP, (I, card_id))                 \
    ACTION_STD(ROW, 41, item_chip_compound, ITEM_CHIP_COMPOUND, (I, id))                                    \
    ACTION_STD(ROW, 42, add_stamina, ADD_STAMINA)                                                           \
    ACTION_STD(ROW, 43, add_activity, ADD_ACTIVITY)                                                         \
    ACTION_STD(ROW, 44, take_card_new, TAKE_CARD_NEW, (I, id), (I, id2))                                    \
    ACTION_STD(ROW, 45, item_chip_sell_to_system, ITEM_CHIP_SELL_TO_SYSTEM, (I, id), (I, id2))              \
    ACTION_STD(ROW, 46, set_new_guide_value, SET_NEW_GUIDE_VALUE, (I, id))                                  \
    ROW(47, 47, equip_strengthen, equip_strengthen_paramObject, GEN, action_send_logic_equip_strengthen,   \
        GEN, equip_strengthen, NONE, ACTION_EQUIP_STRENGTHEN, action_equip_strengthen_process, NONE, (I, id)) \
    ROW(48, 48, equip_load, eqiup_load_paramObject, GEN, action_send_logic_equip_load, GEN, equip_load,    \
        NONE, ACTION_EQUIP_LOAD, action_equip_load_process, NONE, (I, id), (I, id2))                       \
    ROW(49, 49, equip_unload_all, equip_unload_all_paramObject, GEN, action_send_logic_equip_unload_all,   \
        GEN, equip_unload_all, NONE, ACTION_EQUIP_UNLOAD_ALL, action_equip_unload_all_process, NONE,        \
        (I, id))                                                                                           \
    ROW(50, 50, world_boss_reset_CD, world_boss_reset_CD_paramObject, GEN,                                 \
        action_send_logic_world_boss_reset_CD, GEN, world_boss_reset_CD, ODD, ACTION_WORLD_BOSS_RESET_CD,  \
        action_world_boss_reset_CD_process, NONE)                                                          \
    ROW(51, 51, battle_ten_count, battle_lauch_battle_ten_paramObject, GEN,                                \
        action_send_logic_battle_ten_count, GEN, battle_ten_count, BOTH, ACTION_BATTLE_LAUNCH_BATTLE_TEN,  \
        action_battle_ten_count_process, NONE, (I, id))                                                    \
    ROW(52, 52, road_to_victory_reset, road_to_victory_paramObject, OWN,                                   \
        action_send_logic_road_to_victory_reset, OWN, road_to_victory_reset, BOTH,                         \
        ACTION_ROAD_TO_VICTORY_RESET, action_road_to_victory_reset_process, NONE)                          \
    ROW(53, 53, road_to_victory_award, road_to_victory_paramObject, OWN,                                   \
        action_send_logic_road_to_victory_award, OWN, road_to_victory_award, BOTH,                         \
        ACTION_ROAD_TO_VICTORY_AWARD, action_road_to_victory_award_process, NONE)                          \
    ROW(54, 54, equip_sell, equip_sell_paramObject, GEN, action_send_logic_equip_sell, GEN, equip_sell,    \
        NONE, ACTION_EQUIP_SELL, action_equip_sell_process, NONE, (L, id_array))                           \
    ROW(55, 55, equip_strengthen_to_top, equip_strengthen_to_top_paramObject, GEN,                         \
        action_send_logic_equip_strengthen_to_top, GEN, equip_strengthen_to_top, NONE,                     \
        ACTION_EQUIP_STRENGTHEN_TO_TOP, action_equip_strengthen_to_top_process, NONE, (I, id))             \
    ROW(56, 56, world_boss_auto_fight, world_boss_auto_fight_paramObject, GEN,                             \
        action_send_logic_world_boss_auto_fight, GEN, world_boss_auto_fight, ODD,                          \
        ACTION_WORLD_BOSS_AUTO_FIGHT, action_world_boss_auto_fight_process, NONE, (I, battle_target))      \
    ROW(57, 57, enter_world_boss, world_boss_enter_paramObject, GEN, action_send_logic_enter_world_boss,   \
        GEN, enter_world_boss, NONE, ACTION_ENTER_WORLD_BOSS, action_enter_world_boss_process, NODISPATCH, \
        (I, id))                                                                                           \
    ROW(58, 58, active_gift_code, active_gift_code_paramObject, GEN, action_send_active_gift_code, GEN,    \
        active_gift_code, NONE, ACTION_ACTIVE_GIFT_CODE, action_active_gift_code_process, NONE, (T, str))  \
    ROW(100, 100, battle_launch_battle, battle_launch_battle_paramObject, GEN,                             \
        action_send_logic_battle_launch_battle, GEN, battle_launch_battle, BOTH, ACTION_BATTLE_LAUNCH_BATTLE, \
        action_battle_launch_battle_process, OWN, (I, battle_type), (I, battle_target),                    \
        (I, invide_account_id), (I, role_rob), (I, rob_tp))                                                \
    ACTION_STD(ROW, 101, battle_launch_skill, BATTLE_LAUNCH_SKILL, (I, id), (I, id2))                       \
    ROW(102, 101, battle_begin_launch_skill, battle_begin_launch_skill_paramObject, GEN,                   \
        action_send_logic_battle_begin_launch_skill, GEN, battle_begin_launch_skill, BOTH,                 \
        ACTION_BATTLE_BEGIN_LAUNCH_SKILL, action_battle_begin_launch_skill_process, NOP, (I, id))          \
    ACTION_STD(ROW, 103, battle_start, BATTLE_START, (I, battle_id))
// clang-format on
