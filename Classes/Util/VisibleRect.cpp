/*
 * Caches the engine's visible origin and window size in one static rectangle, which the getters
 * fill through lazyInit before they read it.
 */
#include "Util/VisibleRect.h"

#include "Util/Singletons.h"
#include "engine/core/Engine.h"

lumen::Rect VisibleRect::s_rect;

void VisibleRect::lazyInit() {
    // A zero size marks the cache as empty: without an engine the next call tries again, and after
    // reset the next getter reads afresh.
    if (s_rect.size.width != 0 || s_rect.size.height != 0) return;
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    s_rect = lumen::Rect(engine->director().visibleOrigin(), engine->director().winSize());
    Singletons::join(&VisibleRect::reset);
}

lumen::Size VisibleRect::getWinSize() {
    lazyInit();
    return s_rect.size;
}

lumen::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_rect;
}

lumen::Point VisibleRect::center() {
    lazyInit();
    return lumen::Point(s_rect.origin.x + s_rect.size.width / 2, s_rect.origin.y + s_rect.size.height / 2);
}

void VisibleRect::reset() { s_rect = lumen::Rect(); }
