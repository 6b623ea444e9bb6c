/*
 * Reduces three kinds of player record to the same three values, so one row template can draw them
 * all; the record's type picks the overload.
 */
#include "GameScene/CenterLayer/FriendsRowTexts.h"

#include "PoCpp/other_role_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"

FriendsRowTexts FriendsRowTexts::of(const relation_friend_pObject& friend_) {
    // Fight must stay before level: both are ints, so swapped values would still compile.
    return {friend_.get_friend_name(), friend_.get_friend_f_capacity(), friend_.get_friend_level()};
}

FriendsRowTexts FriendsRowTexts::of(const relation_friend_request_pObject& request) {
    return {request.get_request_name(), request.get_request_f_capacity(), request.get_request_level()};
}

FriendsRowTexts FriendsRowTexts::of(const other_role_pObject& role) {
    return {role.get_name(), role.get_fighting_value(), role.get_level()};
}
