#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The newbie guide's layer over the current screen. Here it only keeps the
// step at which the guide starts or resumes; the guide's steps come with
// the guide itself.
class NewbieGuideLayer : public LayoutNode<NewbieGuideLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(NewbieGuideLayer)
    void set_curr_guide(int step) { curr_guide_ = step; }
    int get_curr_guide() const { return curr_guide_; }

private:
    int curr_guide_ = 0;
};
LAYOUT_LOADER(NewbieGuideLayer)
LAYOUT_REGISTER(NewbieGuideLayer, "NewbieGuideLayer", "NewbieGuideLayer", createCCBNodeAndAnmitionmanage)
