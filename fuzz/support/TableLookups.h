#pragma once
// The table managers' lookups that read each table file, called with ids,
// levels and amounts taken from the file itself (and the ends of the
// integers): the lookups of one and of two of them, and the records whose
// rows come from the table.
#include <vector>

namespace fuzz::lookups {

using Ids = std::vector<int>;

void cardTypes(const Ids& ids);
void cardLevels(const Ids& ids);
void cardNatures(const Ids& ids);
void cardSkills(const Ids& ids);
void cardSkillBuffs(const Ids& ids);
void cardUnions(const Ids& ids);
void npcCards(const Ids& ids);
void itemKinds(const Ids& ids);
void roleTables(const Ids& ids);
void awardTables(const Ids& ids);
void drops(const Ids& ids);
void texts(const Ids& ids);
void battles(const Ids& ids);
void equipment(const Ids& ids);
void strings(const Ids& ids);
void settings(const Ids& ids);
void none(const Ids& ids);

}  // namespace fuzz::lookups
