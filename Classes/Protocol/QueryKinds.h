/*
 * Lists the query kinds as a macro that applies a given row macro to each kind in turn. The
 * parameter classes, the manager's operations, its dispatch table and the result steps are all
 * expansions of this one list, so a new row reaches all of them at the next build. Rows from 47 on
 * spell out their columns because their names or modes leave the standard rule. Two parameter
 * classes there serve two rows each (47 and 53, 48 and 49) and are marked OWN, since GEN would
 * define the same class twice.
 */
#pragma once
// Every query kind, one row each (the columns are explained in
// KindMacros.h). QUERY_STD rows follow the naming rule: parameter class
// K_paramObject, send operation query_send_logic_K, register operations
// register_target_query_K / un_register_target_query_K, reply key
// "NOTIFICATION_NET_FOR_QUERY_<KEY>", result step query_K_process, which
// does nothing (QUERY_STD) or is written by hand (QUERY_OWN).
#include "Protocol/KindMacros.h"

// Row 6 comes out as ROW(6, 6, role_card_info, role_card_info_paramObject, GEN,
// query_send_logic_role_card_info, GEN, role_card_info, BOTH, QUERY_ROLE_CARD_INFO,
// query_role_card_info_process, NOP, (T, id)). The prefix is added even when K already starts with
// query_, so row 25 has the step query_query_mail_list_process. KEY is a separate argument because
// the preprocessor cannot change case; it is only turned into text, so a misspelt key still
// compiles and just stops matching the name used elsewhere. A kind without parameters leaves the
// last argument empty, which KIND_FOR_EACH turns into nothing; six pairs are the most it can take.
#define QUERY_ROW_STD(ROW, SKIND, NO, K, KEY, ...)                                                                    \
    ROW(NO, NO, K, K##_paramObject, GEN, query_send_logic_##K, GEN, K, BOTH, QUERY_##KEY, query_##K##_process, SKIND, \
        __VA_ARGS__)
// For kinds whose reply needs no work before the handlers see it: the table generates the step
// class and an empty process, and the dispatch entry points to that. To give such a kind a real
// step, change its row to QUERY_OWN and write the process body in QuerySteps.cpp; a body written
// while the row still says QUERY_STD is a redefinition. The arguments are macro-expanded here
// before QUERY_ROW_STD pastes them, so a kind name or key that is also a defined macro would be
// replaced and every name made from it would change.
#define QUERY_STD(ROW, ...) QUERY_ROW_STD(ROW, NOP, __VA_ARGS__)
// OWN concerns the result step alone: the parameter class, the send and the two register
// operations are still generated. The step's definition expands to nothing, so its body must exist
// by hand, or the dispatch table, which takes the address of process, fails to link. Row 13 thus
// generates query_send_logic_role_item_list_ids(lumen::Array* id_array), which puts the list under
// "id_array", and relies on a written query_role_item_list_ids_process::process. Rows 50 and 51
// have written steps too, but state OWN in their own columns because their sends lack the usual
// prefix and they have no un-register operation.
#define QUERY_OWN(ROW, ...) QUERY_ROW_STD(ROW, OWN, __VA_ARGS__)

// clang-format off
#define QUERY_KINDS(ROW)                                                                                   \
    QUERY_STD(ROW, 1, test, TEST)                                                                          \
    QUERY_OWN(ROW, 2, role_info, ROLE_INFO)                                                                \
    QUERY_OWN(ROW, 3, role_detail, ROLE_DETAIL)                                                            \
    QUERY_STD(ROW, 4, role_log, ROLE_LOG)                                                                  \
    QUERY_OWN(ROW, 5, role_card_list, ROLE_CARD_LIST)                                                      \
    QUERY_STD(ROW, 6, role_card_info, ROLE_CARD_INFO, (T, id))                                             \
    QUERY_OWN(ROW, 7, role_card_skill_list, ROLE_CARD_SKILL_LIST, (I, id))                                 \
    QUERY_STD(ROW, 8, role_skill_list, ROLE_SKILL_LIST)                                                    \
    QUERY_STD(ROW, 9, card_union_list, CARD_UNION_LIST)                                                    \
    QUERY_STD(ROW, 10, role_union_add, ROLE_UNION_ADD)                                                     \
    QUERY_OWN(ROW, 11, card_team_list, CARD_TEAM_LIST)                                                     \
    QUERY_OWN(ROW, 12, role_item_list, ROLE_ITEM_LIST)                                                     \
    QUERY_OWN(ROW, 13, role_item_list_ids, ROLE_ITEM_LIST_IDS, (L, id_array))                              \
    QUERY_OWN(ROW, 14, role_card_list_ids, ROLE_CARD_LIST_IDS, (L, id_array))                              \
    QUERY_OWN(ROW, 15, role_in_battle, ROLE_IN_BATTLE)                                                     \
    QUERY_STD(ROW, 16, battle_info, BATTLE_INFO, (I, battle_id))                                           \
    QUERY_STD(ROW, 17, battle_copy_chater_log_list, BATTLE_COPY_CHATER_LOG_LIST)                           \
    QUERY_STD(ROW, 18, battle_copy_section_log_list, BATTLE_COPY_SECTION_LOG_LIST, (I, id))                \
    QUERY_STD(ROW, 19, battle_copy_node_log_list, BATTLE_COPY_NODE_LOG_LIST, (I, id), (I, id2), (I, id3))  \
    QUERY_STD(ROW, 20, battle_pass_level_log, BATTLE_PASS_LEVEL_LOG)                                       \
    QUERY_STD(ROW, 21, battle_pass_level_rank_list, BATTLE_PASS_LEVEL_RANK_LIST)                           \
    QUERY_STD(ROW, 22, relation_friend_list, RELATION_FRIEND_LIST)                                         \
    QUERY_STD(ROW, 23, relation_enemy_list, RELATION_ENEMY_LIST)                                           \
    QUERY_STD(ROW, 25, query_mail_list, QUERY_MAIL_LIST, (I, id), (I, id2))                                \
    QUERY_STD(ROW, 26, query_mail_info, QUERY_MAIL_INFO, (I, id))                                          \
    QUERY_STD(ROW, 27, query_rob_role, QUERY_ROB_ROLE, (I, id))                                            \
    QUERY_STD(ROW, 28, query_arena_top, QUERY_ARENA_TOP)                                                   \
    QUERY_STD(ROW, 29, query_arena_can_challenge, QUERY_ARENA_CAN_CHALLENGE)                               \
    QUERY_STD(ROW, 30, query_battle_copy_invide_card_in_team, QUERY_BATTLE_COPY_INVIDE_CARD_IN_TEAM)       \
    QUERY_STD(ROW, 31, card_exhibit_list, CARD_EXHIBIT_LIST, (L, id_array))                                \
    QUERY_STD(ROW, 32, query_task_list, QUERY_TASK_LIST)                                                   \
    QUERY_OWN(ROW, 33, role_buff_list, ROLE_BUFF_LIST)                                                     \
    QUERY_STD(ROW, 35, query_blessing_log, QUERY_BLESSING_LOG)                                             \
    QUERY_STD(ROW, 36, query_online_award_left_time, QUERY_ONLINE_AWARD_LEFT_TIME)                         \
    QUERY_STD(ROW, 37, query_other_account_team_card_list, QUERY_OTHER_ACCOUNT_TEAM_CARD_LIST, (I, id))    \
    QUERY_STD(ROW, 38, relation_query_recommend_add_friend, RELATION_QUERY_RECOMMEND_ADD_FRIEND)           \
    QUERY_STD(ROW, 39, relation_query_role_role_by_name, RELATION_QUERY_ROLE_ROLE_BY_NAME, (T, name))      \
    QUERY_STD(ROW, 40, relation_query_friend_request_list, RELATION_QUERY_FRIEND_REQUEST_LIST)             \
    QUERY_STD(ROW, 41, relation_query_friend_request_count, RELATION_QUERY_FRIEND_REQUEST_COUNT)           \
    QUERY_STD(ROW, 42, query_small_game_log, QUERY_SMALL_GAME_LOG, (I, id))                                \
    QUERY_STD(ROW, 43, query_item_chip_list, QUERY_ITEM_CHIP_LIST)                                         \
    QUERY_OWN(ROW, 44, query_item_chip_list_in_array, QUERY_ITEM_CHIP_LIST_IN_ARRAY, (L, id_array))        \
    QUERY_STD(ROW, 45, query_task_completed_count, QUERY_TASK_COMPLETED_COUNT)                             \
    QUERY_STD(ROW, 46, query_new_guide_value, QUERY_NEW_GUIDE_VALUE)                                       \
    ROW(47, 47, world_boss_info, world_boss_paramObject, OWN, query_send_logic_world_boss_info, OWN,       \
        query_world_boss, BOTH, ACTION_QUERY_WORLD_BOSS, query_world_boss, NOP)                            \
    ROW(48, 48, world_boss_rank, world_boss_rank_paramObject, OWN, query_send_logic_world_boss_rank, OWN,  \
        query_world_boss_rank, BOTH, ACTION_QUERY_WORLD_BOSS_RANK, query_world_boss_rank_process, NONE,    \
        (I, id))                                                                                           \
    ROW(49, 49, world_boss_role_rank, world_boss_rank_paramObject, OWN, query_send_logic_world_boss_role_rank, \
        OWN, query_world_boss_role_rank, BOTH, ACTION_QUERY_WORLD_BOSS_ROLE_RANK,                          \
        query_world_boss_role_rank_process, NONE, (I, id))                                                 \
    ROW(50, 50, equip_id_array, equip_id_array_paramObject, GEN, query_equip_id_array, GEN, equip_id_array, \
        ONLY, QUERY_EQUIP_ID_ARRAY, query_equip_id_array_process, OWN)                                     \
    ROW(51, 51, equip_list_in_array, equip_list_in_array_paramObject, GEN, query_equip_list_in_array, GEN, \
        equip_list_in_array, ONLY, QUERY_EQUIP_LIST_IN_ARRAY, query_equip_list_in_array_process, OWN,      \
        (L, id_array))                                                                                     \
    ROW(52, 18, equip_in_card, equip_in_card_paramObject, GEN, query_equip_in_card, GEN, equip_in_card,    \
        ONLY, QUERY_EQUIP_ID_CARD, query_equip_in_card_process, NONE, (I, id))                             \
    ROW(53, 53, world_boss_role_count, world_boss_paramObject, OWN, query_send_logic_world_boss_role_count, \
        OWN, query_world_boss_role_count, BOTH, ACTION_QUERY_WORLD_BOSS_ROLE_COUNT,                        \
        query_world_boss_role_count_process, NONE, (I, id))                                                \
    ROW(54, 54, world_boss_reward, world_boss_reward_paramObject, GEN, query_send_logic_world_boss_reward, \
        GEN, query_world_boss_reward, BOTH, ACTION_QUERY_WORLD_BOSS_REWARD, query_world_boss_reward_process, \
        NONE, (I, id))                                                                                     \
    ROW(55, 55, road_to_victory_info, road_to_victory_paramObject, OWN, query_send_logic_road_to_victory_info, \
        OWN, query_road_to_victory, BOTH, ACTION_QUERY_ROAD_TO_VICTORY, query_road_to_victory_info_process,  \
        NONE)
// clang-format on
