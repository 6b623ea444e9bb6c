/*
 * Hands the unions of one card to the inherited list and routes the page's four buttons. The card
 * has to be set before the page enters the stage, because onEnter fills the list from it; a card
 * set later shows only after another upload_value(). The two tab buttons pass the card and the
 * return target on to the page they open.
 */
#include "GameScene/CenterLayer/CardUnionLayer.h"

#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"

namespace {

constexpr const char* kNatureFile = "CardNatureLayer";
constexpr const char* kSkillFile = "CardSkillLayer";

}  // namespace

CardUnionLayer::~CardUnionLayer() = default;

int CardUnionLayer::viewedQuality() const { return card_object_ ? card_object_->quality() : 0; }

void CardUnionLayer::upload_value() {
    if (!card_object_) return;
    // The ids go in before the reload, so that it works on this card's list and not on an earlier
    // one.
    set_table_list(unionIdsOf(card_object_->get_union_config()));
    reloadList();
}

void CardUnionLayer::on_nature_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardNatureLayer>(kNatureFile, card_object_.get(), return_layer_);
}
void CardUnionLayer::on_skill_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardSkillLayer>(kSkillFile, card_object_.get(), return_layer_);
}
// This page is the union page.
void CardUnionLayer::on_union_click(lumen::Ref*, unsigned) {}

void CardUnionLayer::on_back_click(lumen::Ref*, unsigned) {
    // Back hands over the card's id rather than the card, and 0 when none is set.
    CardPageTabs::back(get_card_id(), return_layer_, kBackPageZ);
}

bool CardUnionLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control CardUnionLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_nature_click", CardUnionLayer::on_nature_click);
    LAYOUT_HANDLER("on_skill_click", CardUnionLayer::on_skill_click);
    LAYOUT_HANDLER("on_union_click", CardUnionLayer::on_union_click);
    LAYOUT_HANDLER("on_back_click", CardUnionLayer::on_back_click);
    return nullptr;
}

void CardUnionLayer::onEnter() {
    UnionListScreen::onEnter();
    upload_value();
}
