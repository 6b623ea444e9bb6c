#pragma once
// The tabs of the bag's pages (items, chips, compose, equipment) and their
// way home: each swaps its page in as the current page of the in-game root
// at z 1.

class BagTabs {
public:
    static constexpr int kPageZ = 1;

    static void openItems();
    static void openChips();
    static void openCompose();
    static void openEquipment();
    static void goHome();
};
