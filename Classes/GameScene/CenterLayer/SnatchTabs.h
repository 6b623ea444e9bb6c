#pragma once
// The ways between the treasure-snatch pages: the snatch list, the enemy
// list and back home. Each swaps its page in as the current page of the
// in-game root, at the home page's z.

class SnatchTabs {
public:
    static void openIndiana();
    static void openEnemies();
    static void goHome();
};
