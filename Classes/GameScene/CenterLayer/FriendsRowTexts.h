#pragma once
// What a row of the friends pages shows of its record: the player's name,
// fighting capacity and level, read from whichever record the row holds.
#include <string>

class other_role_pObject;
class relation_friend_pObject;
class relation_friend_request_pObject;

struct FriendsRowTexts {
    std::string name;
    int fight = 0;
    int level = 0;

    static FriendsRowTexts of(const relation_friend_pObject& friend_);
    static FriendsRowTexts of(const relation_friend_request_pObject& request);
    static FriendsRowTexts of(const other_role_pObject& role);
};
