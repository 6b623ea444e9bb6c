/*
 * Opens the board on check_version_test_node's layout file, passed as both arguments, and ties the
 * layout's "onNextClick" button to closing the popup; other handler names resolve to null.
 */
#include "LoginScene/GameNoticeBoardNode.h"

#include "LoginScene/check_version_test_node.h"

GameNoticeBoardNode* GameNoticeBoardNode::createCCBNodeAndAnmitionmanage() {
    return createCCBNodeAndAnmitionmanage(check_version_test_node::kLayoutFile, check_version_test_node::kLayoutFile);
}

void GameNoticeBoardNode::onCloseClick(lumen::Ref*, unsigned) { closePopup(); }

lumen::SEL_Control GameNoticeBoardNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("onNextClick", GameNoticeBoardNode::onCloseClick);
    return nullptr;
}
