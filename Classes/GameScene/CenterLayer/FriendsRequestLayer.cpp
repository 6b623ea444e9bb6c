/*
 * Starts listening for the request list before asking for it.
 */
#include "GameScene/CenterLayer/FriendsRequestLayer.h"

FriendsRequestLayer::~FriendsRequestLayer() = default;

void FriendsRequestLayer::enterPage() {
    observe();
    FriendsLogic::share()->query_relation_request_list();
}
