/*
 * Shows the card made by a composition in a ViewCard created when the layout loads. The compose
 * page passes the card type through set_upload_view_card_id after creation; the done button posts
 * a notification, which lets that page enable its table again, and then detaches the popup.
 */
#include "GameScene/CenterLayer/ItemChipCompose.h"

#include "GameScene/CenterLayer/ViewCard.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"

ItemChipCompose::~ItemChipCompose() = default;

void ItemChipCompose::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    view_card_ = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
    LM_GUARD(view_card_ && card_node_);
    card_node_->addChild(view_card_.get());
}

// The type is stored even when there is no view card, so get_card_type still answers with it.
void ItemChipCompose::set_upload_view_card_id(int cardType) {
    set_card_type(cardType);
    if (!view_card_) return;
    view_card_->set_card_type(cardType);
    view_card_->upload_value();
}

void ItemChipCompose::on_done_click(lumen::Ref*, unsigned) {
    // Holds a reference until the handler returns: detaching, or an observer of the notification,
    // may release the last other one while this is still in use.
    lumen::RefPtr<ItemChipCompose> keep(this);
    lumen::Engine::current()->notifications().post(ITEMCHIPCOMPOSE_ON_DONE_CLICK_NOTIFICATION);
    detach(true);
}

void ItemChipCompose::on_view_show_click(lumen::Ref*, unsigned) {}

bool ItemChipCompose::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_node", lumen::Node, card_node_);
    return true;
}

lumen::SEL_Control ItemChipCompose::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", ItemChipCompose::on_done_click);
    LAYOUT_HANDLER("on_view_show_click", ItemChipCompose::on_view_show_click);
    return nullptr;
}
