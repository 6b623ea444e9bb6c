/*
 * Copies a card's values into labels that the owning page's layout supplies. assignMember must
 * have bound the labels while the layout loaded; draw can then run any number of times, reading
 * everything anew from the card it is given and keeping no reference to it. The union names go
 * through two lookups, from union id to string id to text.
 */
#include "GameScene/CenterLayer/CardFigures.h"

#include <string>

#include "GameData/StringConfig.h"
#include "LayoutNode.h"
#include "Logic/CardLogic.h"
#include "PoCpp/card_pObject.h"
#include "Util/NodexUtil.h"

namespace {

void setText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setNumber(lumen::Label* label, int value) { setText(label, NodexUtil::intValueToString(value)); }

// "+ %d" of what the equipment adds to a stat.
void setBonus(lumen::Label* label, int total, int base) {
    // A total of 130 over a base of 100 reads "+ 30"; equal values read "+ 0".
    setText(label, "+ " + NodexUtil::intValueToString(total - base));
}

}  // namespace

void CardFigures::draw(card_pObject* card) {
    if (card == nullptr) return;
    card_typeObject* type = card->get_config();
    setNumber(level.get(), card->get_level());
    // Only the command cost needs the type's row here. Without one it shows 0, and the other
    // figures are still written from the card.
    setNumber(command.get(), type != nullptr ? type->getcard_type_req_command() : 0);
    setNumber(hp.get(), card->get_hp());
    setNumber(def.get(), card->get_def());
    setNumber(att.get(), card->get_att());
    setNumber(speed.get(), card->get_speed());
    setBonus(hpAdd.get(), card->get_hp_total(), card->get_hp());
    setBonus(defAdd.get(), card->get_def_total(), card->get_def());
    setBonus(attAdd.get(), card->get_att_total(), card->get_att());
    setBonus(speedAdd.get(), card->get_speed_total(), card->get_speed());
    setNumber(fight.get(), card->get_f_capacity());

    card_union_by_class_idObject* unions = card->get_union_config();
    if (unions == nullptr) return;
    // Has to hold as many ids as unionNames has labels, since the loop below uses one index for
    // both.
    const int ids[] = {unions->getcard_union_by_class_id_union_id_1(), unions->getcard_union_by_class_id_union_id_2(),
                       unions->getcard_union_by_class_id_union_id_3(), unions->getcard_union_by_class_id_union_id_4()};
    for (size_t k = 0; k < unionNames.size(); ++k) {
        // Yields the id of a string, not the text itself, which StringConfig then supplies.
        const int nameId = CardLogic::share()->get_card_union_name(ids[k]);
        setText(unionNames[k].get(), StringConfig::shareConfig()->getString(nameId));
    }
}

bool CardFigures::assignMember(const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBER("lvl_ttf", lumen::Label, level);
    LAYOUT_MEMBER("ts_ttf", lumen::Label, command);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp);
    LAYOUT_MEMBER("att_ttf", lumen::Label, att);
    LAYOUT_MEMBER("def_ttf", lumen::Label, def);
    LAYOUT_MEMBER("speed_ttf", lumen::Label, speed);
    LAYOUT_MEMBER("hp_add_ttf", lumen::Label, hpAdd);
    LAYOUT_MEMBER("att_add_ttf", lumen::Label, attAdd);
    LAYOUT_MEMBER("def_add_ttf", lumen::Label, defAdd);
    LAYOUT_MEMBER("speed_add_ttf", lumen::Label, speedAdd);
    LAYOUT_MEMBER("fight_ttf", lumen::Label, fight);
    LAYOUT_MEMBER("m_pSkillLabel1", lumen::Label, unionNames[0]);
    LAYOUT_MEMBER("m_pSkillLabel2", lumen::Label, unionNames[1]);
    LAYOUT_MEMBER("m_pSkillLabel3", lumen::Label, unionNames[2]);
    LAYOUT_MEMBER("m_pSkillLabel4", lumen::Label, unionNames[3]);
    // Reached when no label matched. The false lets the page go on to its own members; true would
    // end its search before them.
    return false;
}
