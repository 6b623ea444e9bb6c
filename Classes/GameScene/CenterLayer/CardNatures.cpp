/*
 * Answers questions about a card's natures from one table of getter pointers and picture names.
 * Each public call looks its number up through natureOf, then either calls the row's getter on the
 * card or returns the row's picture name, so no call needs a switch of its own.
 */
#include "GameScene/CenterLayer/CardNatures.h"

#include "PoCpp/card_pObject.h"

namespace {

// One nature's row: three const getters of the card, called later on whichever card is passed in,
// and two frame names.
struct Nature {
    int (card_pObject::*level)() const;
    card_natureObject* (card_pObject::*row)() const;
    int (card_pObject::*nextGain)() const;
    const char* font;
    const char* picture;
};

// Row order is the nature number minus one: nature 1 reads the first row (hp) and nature 6 the
// last (speed). Reordering rows would silently change what each number means.
const Nature kNatures[CardNatures::kCount] = {
    {&card_pObject::get_gen_level, &card_pObject::get_nature_hp_config, &card_pObject::get_nature_hp_next_add_value,
     "ui_kapai_27.png", "ui_kapai_shengming.png"},
    {&card_pObject::get_unruly_level, &card_pObject::get_nature_att_config,
     &card_pObject::get_nature_att_next_add_value, "ui_kapai_26.png", "ui_kapai_gongji.png"},
    {&card_pObject::get_firm_level, &card_pObject::get_nature_def_config, &card_pObject::get_nature_def_next_add_value,
     "ui_kapai_25.png", "ui_kapai_fangyu.png"},
    {&card_pObject::get_prudent_level, &card_pObject::get_nature_crit_config,
     &card_pObject::get_nature_crit_next_add_value, "ui_kapai_24.png", "ui_kapai_baoji.png"},
    {&card_pObject::get_goodness_level, &card_pObject::get_nature_ni_config,
     &card_pObject::get_nature_ni_next_add_value, "ui_kapai_23.png", "ui_kapai_mianshang.png"},
    {&card_pObject::get_sprightly_level, &card_pObject::get_nature_sp_config,
     &card_pObject::get_nature_sp_next_add_value, "ui_kapai_22.png", "ui_kapai_sudu.png"},
};

// The range check comes before the indexing, so 0 or 7 yields null instead of reading outside the
// table.
const Nature* natureOf(int nature) { return CardNatures::isNature(nature) ? &kNatures[nature - 1] : nullptr; }

}  // namespace

int CardNatures::level(const card_pObject& card, int nature) {
    const Nature* n = natureOf(nature);
    return n != nullptr ? (card.*(n->level))() : 0;
}

card_natureObject* CardNatures::row(const card_pObject& card, int nature) {
    const Nature* n = natureOf(nature);
    return n != nullptr ? (card.*(n->row))() : nullptr;
}

int CardNatures::nextGain(const card_pObject& card, int nature) {
    const Nature* n = natureOf(nature);
    return n != nullptr ? (card.*(n->nextGain))() : 0;
}

std::string CardNatures::fontFrame(int nature) {
    const Nature* n = natureOf(nature);
    return n != nullptr ? n->font : "";
}

std::string CardNatures::pictureFrame(int nature) {
    const Nature* n = natureOf(nature);
    return n != nullptr ? n->picture : "";
}
