/*
 * Maps the names used in the layout to the shared skill members, one name per call of assign. The
 * owner of the struct calls it from its own member binding and carries on with its own names when
 * the result is false.
 */
#include "GameScene/CenterLayer/CardSkillMembers.h"

#include "LayoutNode.h"

bool CardSkillMembers::assign(const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node);
    // Layout names count from 1 and slots from 0, so skill_icon_3_sprite lands in slots[2].
    LAYOUT_MEMBER("skill_icon_1_sprite", lumen::Sprite, slots[0].icon);
    LAYOUT_MEMBER("skill_icon_2_sprite", lumen::Sprite, slots[1].icon);
    LAYOUT_MEMBER("skill_icon_3_sprite", lumen::Sprite, slots[2].icon);
    LAYOUT_MEMBER("skill_icon_4_sprite", lumen::Sprite, slots[3].icon);
    LAYOUT_MEMBER("skill_1_lvl_ttf", lumen::Label, slots[0].level);
    LAYOUT_MEMBER("skill_2_lvl_ttf", lumen::Label, slots[1].level);
    LAYOUT_MEMBER("skill_3_lvl_ttf", lumen::Label, slots[2].level);
    LAYOUT_MEMBER("skill_4_lvl_ttf", lumen::Label, slots[3].level);
    LAYOUT_MEMBER("skill_1_name_ttf", lumen::Label, slots[0].name);
    LAYOUT_MEMBER("skill_2_name_ttf", lumen::Label, slots[1].name);
    LAYOUT_MEMBER("skill_3_name_ttf", lumen::Label, slots[2].name);
    LAYOUT_MEMBER("skill_4_name_ttf", lumen::Label, slots[3].name);
    // Names without a slot number belong to the selected skill, and those containing "next" to its
    // next level. The spelling, des_skll_ttf included, has to match the layout exactly or the
    // member stays unbound.
    LAYOUT_MEMBER("skill_icon_sprite", lumen::Sprite, current.icon);
    LAYOUT_MEMBER("des_skill_lvl_ttf", lumen::Label, current.level);
    LAYOUT_MEMBER("des_skill_name_ttf", lumen::Label, current.name);
    LAYOUT_MEMBER("des_skll_ttf", lumen::Label, current.desc);
    LAYOUT_MEMBER("skill_icon_next_sprite", lumen::Sprite, next.icon);
    LAYOUT_MEMBER("des_skill_next_lvl_ttf", lumen::Label, next.level);
    LAYOUT_MEMBER("des_skill_next_name_ttf", lumen::Label, next.name);
    LAYOUT_MEMBER("des_skll_next_ttf", lumen::Label, next.desc);
    LAYOUT_MEMBER("req_level_ttf", lumen::Label, req_level);
    LAYOUT_MEMBER("req_gold_ttf", lumen::Label, req_gold);
    LAYOUT_MEMBER("req_stone_ttf", lumen::Label, req_stone);
    return false;
}
