// The server's names of record keys against the client's own key tables:
// each name stands for the key the client reads that field under, and a
// record built whole carries every key the client reads.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PoCpp/battle_copy_node_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "PoCpp/card_exhibit_pObject.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_card_union_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "PoCpp/world_boss_object.h"
#include "PoCpp/world_boss_rank_object.h"
#include "server/store/RecordKeys.h"

using namespace gameserver::keys;

namespace {

// The client's field names by key.
using ClientKeys = std::map<std::string, std::string>;
// Makes one map entry out of one row of a client key table. The # operator turns NAME into text
// exactly as it is spelled, so a row for the field stamina gives {KEY, "stamina"}. The comma at
// the end lets rows stand one after another inside a braced list, which may also end in a comma.
#define RECORD_KEYS_TEST_KEY(KEY, NAME) {KEY, #NAME},
// Pastes _KEYS onto the class name, so role_pObject picks the table macro role_pObject_KEYS; CLS
// must therefore be the bare class name. The table macro takes two macros for its rows and gets
// the same one twice, so both kinds of row land in one map. A key listed twice in a table would
// leave a single field name here, since the map holds one value per key.
#define RECORD_KEYS_TEST_CLIENT(CLS) \
    ClientKeys { CLS##_KEYS(RECORD_KEYS_TEST_KEY, RECORD_KEYS_TEST_KEY) }

// One row of the test's table. It is an aggregate filled by position, so the order of the members
// has to match the braces of every row below: label, client table, named pairs.
struct Record {
    const char* name;
    // The client's table in full. It may hold keys that `named` leaves out, and the loop over the
    // named pairs doesn't notice those.
    ClientKeys client;
    // A vector rather than a map, so that two server names holding the same key both stay in the
    // list and are both checked; a map would merge them and drop one of the claims.
    std::vector<std::pair<const char*, const char*>> named;  // the server's key, the client's field
};

// Takes the array by reference so that N is deduced and no length has to be passed; a plain
// pointer wouldn't match. The set holds strings, so keys are compared by their text and not by
// address. Order is lost and repeats collapse: a key listed twice in the array gives the same set
// as one listed once.
template <size_t N>
std::set<std::string> keySet(const char* const (&keys)[N]) {
    // Each pointer is turned into a std::string here, so no entry of the array may be null.
    return std::set<std::string>(std::begin(keys), std::end(keys));
}

// The counterpart for the client's side. It drops the field names, leaving the same type as the
// array overload returns, so the two results can be compared directly with EXPECT_EQ.
std::set<std::string> keySet(const ClientKeys& client) {
    std::set<std::string> keys;
    // Only the key is wanted, but a structured binding has to name both halves of the pair. Map
    // keys are already unique, so the set ends up as large as the map.
    for (const auto& [key, field] : client) keys.insert(key);
    return keys;
}

}  // namespace

// Checks two things that don't cover each other. The loop looks up each named key and compares its
// field: if kGold and kStone had their keys swapped, the set of keys would be unchanged and only
// the loop would fail. The set comparisons at the end catch a key left out of a list that a whole
// record is built from, which the loop can't see.
TEST(RecordKeysTest, EachNameIsTheKeyTheClientReadsItsFieldUnder) {
    // Some server names are checked against two client tables. The stack names serve both items
    // and chips, so those tables must agree on the four keys. The mail names serve the full mail
    // and the list entry, where mail::kType has to be one key although the client calls its field
    // mail_type in one and type in the other.
    const Record records[] = {
        {"role",
         RECORD_KEYS_TEST_CLIENT(role_pObject),
         {{role::kId, "id"},
          {role::kAccount, "account_id"},
          {role::kName, "name"},
          {role::kLevel, "level"},
          {role::kExp, "exp"},
          {role::kStamina, "stamina"},
          {role::kMaxStamina, "max_stamina"},
          {role::kActivity, "activity"},
          {role::kMaxActivity, "max_activity"},
          {role::kGold, "gold"},
          {role::kStone, "stone"},
          {role::kDiamonds, "diamond"},
          {role::kPrestige, "prestige"},
          {role::kTitle, "title"},
          {role::kVipLevel, "vip_level"},
          {role::kUnion, "union_id"},
          {role::kTeamCommand, "team_command"},
          {role::kCardExp, "card_exp"},
          {role::kFightCapacity, "f_capacity"},
          {role::kRelationPoints, "relation_point"}}},
        {"role detail",
         RECORD_KEYS_TEST_CLIENT(role_detail_pObject),
         {{detail::kId, "id"},
          {detail::kAccount, "account_id"},
          {detail::kRoleSkill, "current_role_skill_id"},
          {detail::kLastCheckStamina, "last_check_stamina"},
          {detail::kLastCheckActivity, "last_check_activity"},
          {detail::kMaxCards, "max_card"},
          {detail::kMaxItems, "max_item"},
          {detail::kMaxFriends, "max_friend"},
          {detail::kCardTakeRound, "card_take_round"},
          {detail::kLastAddStamina, "last_add_stamina"},
          {detail::kLastAddStaminaCount, "last_add_stamina_count"},
          {detail::kLastAddActivity, "last_add_activity"},
          {detail::kLastAddActivityCount, "last_add_activity_count"},
          {detail::kLastFreeDiamondTake, "last_take_card_diamond_free"}}},
        {"card",
         RECORD_KEYS_TEST_CLIENT(card_pObject),
         {{card::kId, "id"},
          {card::kAccount, "account_id"},
          {card::kType, "card_type"},
          {card::kExp, "exp"},
          {card::kLevel, "level"},
          {card::kSkillChance, "skill_probability"},
          {card::kInTeam, "in_team"},
          {card::kHp, "hp"},
          {card::kHpTotal, "hp_total"},
          {card::kAttack, "att"},
          {card::kAttackTotal, "att_total"},
          {card::kDefense, "def"},
          {card::kDefenseTotal, "def_total"},
          {card::kCrit, "crit"},
          {card::kCritTotal, "crit_total"},
          {card::kAvoid, "avoid"},
          {card::kAvoidTotal, "avoid_total"},
          {card::kSpeed, "speed"},
          {card::kSpeedTotal, "speed_total"},
          {card::kGenLevel, "gen_level"},
          {card::kUnrulyLevel, "unruly_level"},
          {card::kFirmLevel, "firm_level"},
          {card::kPrudentLevel, "prudent_level"},
          {card::kGoodnessLevel, "goodness_level"},
          {card::kSprightlyLevel, "sprightly_level"},
          {card::kFightCapacity, "f_capacity"}}},
        {"team slot",
         RECORD_KEYS_TEST_CLIENT(role_card_team_pObject),
         {{team::kId, "id"},
          {team::kAccount, "account_id"},
          {team::kCard, "card_id"},
          {team::kCardType, "card_type"},
          {team::kPosition, "team_position"},
          {team::kIsLeader, "is_leader"}}},
        {"item",
         RECORD_KEYS_TEST_CLIENT(item_pObject),
         {{stack::kId, "id"},
          {stack::kAccount, "account_id"},
          {stack::kType, "item_type"},
          {stack::kCount, "item_count"}}},
        {"chip",
         RECORD_KEYS_TEST_CLIENT(item_chip_pObject),
         {{stack::kId, "id"},
          {stack::kAccount, "account_id"},
          {stack::kType, "item_type"},
          {stack::kCount, "item_count"}}},
        {"equipment",
         RECORD_KEYS_TEST_CLIENT(equip_pObject),
         {{equip::kId, "id"},
          {equip::kAccount, "account_id"},
          {equip::kWearer, "card_id"},
          {equip::kType, "equip_type"},
          {equip::kStrengthenLevel, "strengthen_level"},
          {equip::kHp, "hp"},
          {equip::kAttack, "attack"},
          {equip::kDefense, "defense"},
          {equip::kCrit, "crit"},
          {equip::kAvoid, "avoid"},
          {equip::kSpeed, "speed"},
          {equip::kPosition, "position"}}},
        {"card skill",
         RECORD_KEYS_TEST_CLIENT(card_skill_pObject),
         {{cardSkill::kId, "id"},
          {cardSkill::kCard, "card_id"},
          {cardSkill::kSlot, "position"},
          {cardSkill::kType, "skill_type"},
          {cardSkill::kLevel, "level"}}},
        {"role skill",
         RECORD_KEYS_TEST_CLIENT(role_skill_pObject),
         {{roleSkill::kId, "id"},
          {roleSkill::kAccount, "account_id"},
          {roleSkill::kType, "skill_type"},
          {roleSkill::kLevel, "level"}}},
        {"handbook entry",
         RECORD_KEYS_TEST_CLIENT(card_exhibit_pObject),
         {{exhibit::kId, "id"},
          {exhibit::kAccount, "account_id"},
          {exhibit::kCardType, "card_type"},
          {exhibit::kState, "exhibit_state"}}},
        {"card union",
         RECORD_KEYS_TEST_CLIENT(role_card_union_pObject),
         {{cardUnion::kId, "id"}, {cardUnion::kAccount, "account_id"}, {cardUnion::kUnionType, "card_union_type"}}},
        {"world boss",
         RECORD_KEYS_TEST_CLIENT(world_boss_object),
         {{worldBoss::kId, "id"},
          {worldBoss::kBossType, "boss_type"},
          {worldBoss::kStart, "start_time"},
          {worldBoss::kEnd, "end_time"},
          {worldBoss::kStatus, "status"},
          {worldBoss::kLaunchIndex, "launch_index"},
          {worldBoss::kLife, "boss_life"},
          {worldBoss::kAttackCount, "attack_count"},
          {worldBoss::kLastKilled, "last_boss_kill_success"},
          {worldBoss::kFirstKillName, "first_kill_name"},
          {worldBoss::kLastKillName, "last_kill_name"}}},
        {"world boss member",
         RECORD_KEYS_TEST_CLIENT(world_boss_rank_object),
         {{bossMember::kId, "id"},
          {bossMember::kBossType, "boss_type"},
          {bossMember::kAccount, "account_id"},
          {bossMember::kName, "role_name"},
          {bossMember::kFirstHit, "first_battle_time"},
          {bossMember::kLastHit, "last_battle_time"},
          {bossMember::kDamage, "total_damage"},
          {bossMember::kRank, "damage_rank"},
          {bossMember::kHits, "battle_count"},
          {bossMember::kRankFlag, "rank_flag"}}},
        {"role buff",
         RECORD_KEYS_TEST_CLIENT(role_buff_pObject),
         {{roleBuff::kId, "id"},
          {roleBuff::kAccount, "account_id"},
          {roleBuff::kType, "buff_type"},
          {roleBuff::kBegin, "begin_time"},
          {roleBuff::kEnd, "end_time"},
          {roleBuff::kValue, "additional_value"}}},
        {"instance node log",
         RECORD_KEYS_TEST_CLIENT(battle_copy_node_log_pObject),
         {{nodeLog::kId, "id"},
          {nodeLog::kAccount, "account_id"},
          {nodeLog::kSection, "section_id"},
          {nodeLog::kNode, "node_id"},
          {nodeLog::kLastDate, "last_pass_date"},
          {nodeLog::kDayCount, "day_pass_count"}}},
        {"instance section log",
         RECORD_KEYS_TEST_CLIENT(battle_copy_section_log_pObject),
         {{sectionLog::kId, "id"},
          {sectionLog::kAccount, "account_id"},
          {sectionLog::kChapter, "chapter_id"},
          {sectionLog::kSection, "section_id"},
          {sectionLog::kPassedDifficulty, "passed_difficulty_type"}}},
        {"friend",
         RECORD_KEYS_TEST_CLIENT(relation_friend_pObject),
         {{friendship::kId, "id"},
          {friendship::kAccount, "account_id"},
          {friendship::kFriend, "friend_id"},
          {friendship::kLastGiveFrom, "last_give_from_date"},
          {friendship::kLastGiveTo, "last_give_to_date"},
          {friendship::kLastGet, "last_get_date"},
          {friendship::kName, "friend_name"},
          {friendship::kLevel, "friend_level"},
          {friendship::kFightCapacity, "friend_f_capacity"}}},
        {"friend request",
         RECORD_KEYS_TEST_CLIENT(relation_friend_request_pObject),
         {{friendRequest::kId, "id"},
          {friendRequest::kAccount, "account_id"},
          {friendRequest::kFrom, "request_account_id"},
          {friendRequest::kName, "request_name"},
          {friendRequest::kLevel, "request_level"},
          {friendRequest::kFightCapacity, "request_f_capacity"},
          {friendRequest::kDate, "request_date"}}},
        {"other role",
         RECORD_KEYS_TEST_CLIENT(other_role_pObject),
         {{otherRole::kId, "id"},
          {otherRole::kName, "name"},
          {otherRole::kLevel, "level"},
          {otherRole::kFightValue, "fighting_value"}}},
        {"mail",
         RECORD_KEYS_TEST_CLIENT(mail_pObject),
         {{mail::kId, "id"},
          {mail::kSender, "sender_id"},
          {mail::kReceiver, "receiver_id"},
          {mail::kSenderName, "sender_name"},
          {mail::kReceiverName, "receiver_name"},
          {mail::kDate, "mail_date"},
          {mail::kType, "mail_type"},
          {mail::kTemplate, "template"},
          {mail::kTitle, "title"}}},
        {"mail entry",
         RECORD_KEYS_TEST_CLIENT(mail_list_request_pObject),
         {{mail::kId, "id"},
          {mail::kSenderName, "sender_name"},
          {mail::kDate, "mail_date"},
          {mail::kTitle, "title"},
          {mail::kType, "type"}}},
    };
    for (const Record& record : records) {
        // Adds the record's label to any failure inside this pass. Without it a message would be
        // ambiguous, as fields such as id and account_id occur in many rows.
        SCOPED_TRACE(record.name);
        for (const auto& [key, field] : record.named) {
            // Uses find because the record is const and operator[] would need to insert a missing
            // key.
            auto found = record.client.find(key);
            // An assertion and not an expectation, because the next line dereferences `found`,
            // which is undefined at the end of the map. A failure leaves the whole test, so the
            // later rows and the set comparisons don't run.
            ASSERT_NE(found, record.client.end()) << field << " under " << key;
            // The map's side is a std::string, so this compares text even though `field` is a
            // plain pointer. A mismatch is reported and the loop goes on to the next pair.
            EXPECT_EQ(found->second, field) << "under " << key;
        }
    }

    // What a new role, card or piece of equipment is built from.
    EXPECT_EQ(keySet(role::kAll), keySet(RECORD_KEYS_TEST_CLIENT(role_pObject)));
    // Equality works in both directions: a client key absent from the server's list fails, and so
    // does a listed key the client's table doesn't have. Adding a field to the client's table
    // therefore means adding its key to the list as well.
    EXPECT_EQ(keySet(detail::kAll), keySet(RECORD_KEYS_TEST_CLIENT(role_detail_pObject)));
    EXPECT_EQ(keySet(card::kAll), keySet(RECORD_KEYS_TEST_CLIENT(card_pObject)));
    // These are expectations, so one run reports every list that differs, and gtest prints both
    // sets for each.
    EXPECT_EQ(keySet(equip::kAll), keySet(RECORD_KEYS_TEST_CLIENT(equip_pObject)));
    // A mail list entry carries every key the client reads of one.
    EXPECT_EQ(keySet(mail::kEntry), keySet(RECORD_KEYS_TEST_CLIENT(mail_list_request_pObject)));
}
