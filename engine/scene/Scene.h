#pragma once
#include "engine/scene/Node.h"

namespace lumen {

// The root of the tree that the director runs; it covers the window.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    // The director puts its scene on the stage with this.
    void enterAsRoot() { enterStage(); }
};

}  // namespace lumen
