#pragma once
// Where a finished battle goes back to: the page from which its kind of
// battle is launched, built from its layout, and the z it takes on the
// in-game root. A story battle goes back to its chapter's map, another
// instance battle (and one whose node, section or chapter row is missing)
// to the chapter list; a battle of no known kind goes home.
#include "engine/scene/Layer.h"

class BattleInitObject;

class BattleReturn {
public:
    struct Page {
        lumen::Layer* layer;  // autoreleased; null when its layout cannot be read
        int z;
    };

    // For the battle its description tells of (null: a battle of no kind).
    static Page pageFor(BattleInitObject* init);

private:
    static Page instancePage(BattleInitObject* init);
};
