/*
 * Sets up the root node, taking the window size once, when the scene is constructed.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Engine.h"

namespace lumen {

Scene::Scene() {
    setIgnoresAnchorForPosition(true);
    setAnchor(Point(0.5f, 0.5f));
    if (Engine* engine = Engine::current()) setContentSize(engine->director().winSize());
}

Scene* Scene::create() { return make<Scene>(); }

}  // namespace lumen
