/*
 * Fills the page on entry and then starts observing, with one button of its own beside those of
 * the shared sub-page.
 */
#include "GameScene/CenterLayer/FriendsAcivityLayer.h"

FriendsAcivityLayer::~FriendsAcivityLayer() = default;

void FriendsAcivityLayer::enterPage() {
    upload_value();
    observe();
}

void FriendsAcivityLayer::on_acivity_click(lumen::Ref*, unsigned) {}

lumen::SEL_Control FriendsAcivityLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_acivity_click", FriendsAcivityLayer::on_acivity_click);
    // The sub-page resolves the remaining names, so this call has to stay last.
    return FriendsSubPage::resolveButtonHandler(target, name);
}
