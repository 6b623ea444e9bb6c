#pragma once
#include "engine/scene/Layer.h"

// Role creation: the starting card, then the role's name.
// (Its least form: an empty layer.)
class CreateArchivesLayer : public lumen::Layer {
public:
    static CreateArchivesLayer* create() { return lumen::createNode<CreateArchivesLayer>(); }
};
