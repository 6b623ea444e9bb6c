/*
 * Plays a drag on touch id 1, adding each step to the running point `from`.
 */
#include "support/Drag.h"

void drag(lumen::TouchDispatcher& touches, lumen::Point from, const std::vector<lumen::Point>& steps) {
    touches.touchBegan(1, from);
    for (lumen::Point step : steps) {
        from = from + step;
        touches.touchMoved(1, from);
    }
    touches.touchEnded(1, from);
}
