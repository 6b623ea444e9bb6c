#pragma once
// The three pages of the events area (the blessing, the gold-catching game
// and the hammer game) and their way out: each tab swaps its page in as the
// current page of the in-game root, and the close buttons lead back to the
// home page. All four lie at z 1.

class EventTabs {
public:
    static constexpr int kPageZ = 1;

    static void openBlessing();
    static void openTakeGold();
    static void openHammer();
    static void goHome();
};
