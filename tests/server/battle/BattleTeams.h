#pragma once
// A role's battle team built straight in its records, for the engine tests:
// cards with their totals, team places and first skills, and a union skill.
#include <vector>

#include <json/value.h>

#include "server/store/RecordKeys.h"
#include "server/store/RoleState.h"

namespace battleteams {

struct Member {
    int type;   // card_type row
    int place;  // team place
    int mark;   // keys::card::TeamMark
    int skill;  // card_skill_type of slot 1; 0 none
    int hp, attack, defense, speed;
    int crit = 10, avoid = 10, skillChance = 30;
};

// A role whose cards are `members`, ids 1, 2, ...; union skill 1 at level 1.
inline gameserver::RoleState role(const std::vector<Member>& members) {
    namespace k = gameserver::keys;
    gameserver::RoleState role;
    int id = 0;
    for (const Member& m : members) {
        ++id;
        Json::Value card(Json::objectValue);
        card[k::card::kId] = id;
        card[k::card::kType] = m.type;
        card[k::card::kLevel] = 10;
        card[k::card::kInTeam] = m.mark;
        card[k::card::kHpTotal] = m.hp;
        card[k::card::kAttackTotal] = m.attack;
        card[k::card::kDefenseTotal] = m.defense;
        card[k::card::kSpeedTotal] = m.speed;
        card[k::card::kCritTotal] = m.crit;
        card[k::card::kAvoidTotal] = m.avoid;
        card[k::card::kSkillChance] = m.skillChance;
        role.cards.add(card);
        Json::Value place(Json::objectValue);
        place[k::team::kId] = id;
        place[k::team::kCard] = id;
        place[k::team::kCardType] = m.type;
        place[k::team::kPosition] = m.place;
        role.team.add(place);
        if (m.skill == 0) continue;
        Json::Value skill(Json::objectValue);
        skill[k::cardSkill::kId] = id;
        skill[k::cardSkill::kCard] = id;
        skill[k::cardSkill::kSlot] = 1;
        skill[k::cardSkill::kType] = m.skill;
        skill[k::cardSkill::kLevel] = 1;
        role.cardSkills.add(skill);
    }
    Json::Value detail(Json::objectValue);
    detail[k::detail::kRoleSkill] = 1;
    role.detail.reset(detail);
    Json::Value owned(Json::objectValue);
    owned[k::roleSkill::kId] = 1;
    owned[k::roleSkill::kType] = 1;
    owned[k::roleSkill::kLevel] = 1;
    role.roleSkills.add(owned);
    return role;
}

using gameserver::keys::card::kCaptain;
using gameserver::keys::card::kGuard;
using gameserver::keys::card::kMember;

// An even fight for the hero node of the last story section (3033, three
// stages): some seeds win, and some lose at each of its stages.
inline std::vector<Member> evenTeam() {
    return {{10013, 1, kCaptain, 11, 2000, 200, 60, 104},
            {10023, 2, kMember, 21, 1800, 185, 55, 101},
            {10033, 3, kMember, 32, 1800, 175, 55, 99},
            {10045, 4, kMember, 24, 1550, 190, 45, 112}};
}

}  // namespace battleteams
