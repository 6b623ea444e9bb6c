#pragma once
// The tabs of the friends pages (friends, recommendations, requests, gifts)
// and their ways out (the mail box, the home page): each swaps its page in
// as the current page of the in-game root. The friend list, the mail box
// and the home page lie at z 1, the three other pages over them at z 4.

class FriendsTabs {
public:
    static constexpr int kListZ = 1;
    static constexpr int kTabZ = 4;

    static void openFriends();
    static void openRecommend();
    static void openRequests();
    static void openActivity();
    static void openMail();
    static void goHome();
};
