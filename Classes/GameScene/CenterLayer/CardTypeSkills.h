#pragma once
// A card type's skill slots as the card-type tabs read them: the n-th skill
// type (1 to 4, any other number counts as 1), its row at a level, and the
// row's level as the tabs show it.
#include <string>

#include "GameData/CardConfig.h"
#include "Util/NodexUtil.h"

class CardTypeSkills {
public:
    static constexpr int kSlots = 4;

    static int skillType(const card_typeObject& row, int n) {
        switch (n) {
            case 2: return row.getcard_type_skill_type2();
            case 3: return row.getcard_type_skill_type3();
            case 4: return row.getcard_type_skill_type4();
            default: return row.getcard_type_skill_type1();
        }
    }
    static card_skill_typeObject* skillRow(const card_typeObject& row, int n, int level) {
        return CardConfig::shareConfig()->query_card_skill_type(skillType(row, n), level);
    }
    static std::string levelText(const card_skill_typeObject& skill) {
        return "Lv " + NodexUtil::intValueToString(skill.getcard_skill_type_level());
    }
};
