#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The task page, a page of the in-game root that the bottom bar opens. Its least
// form: the page built from its layout, with its title.
class TaskLayer : public LayoutNode<TaskLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(TaskLayer)

protected:
    ~TaskLayer() override;
};
LAYOUT_LOADER(TaskLayer)
LAYOUT_REGISTER(TaskLayer, "TaskLayer", "TaskLayer", createCCBNodeAndAnmitionmanage)
