#include "LoginScene/LoginLayer.h"

#include "LoginScene/check_version_test_node.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"

LoginLayer::~LoginLayer() = default;

void LoginLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    check_version_test_node* popup = check_version_test_node::createCCBNodeAndAnmitionmanage();
    if (popup == nullptr) return;
    CFSocketConnectLog::CreateNew()->SetNotifier(popup);
    addChild(popup);
}
