#pragma once
// The curtain over the card field (z 20): it opens when a stage's cards
// are about to enter and closes before the next stage. The end of each
// timeline is posted, with the curtain as the object, to move the battle
// scene on: "open" posts "MAP_TRAN_OPEN_OVER", "close" "MAP_TRAN_SUCEESS".
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"

class MapTranLayer : public LayoutNode<MapTranLayer, lumen::Layer> {
public:
    static constexpr const char* kOpen = "open";
    static constexpr const char* kClose = "close";

    LAYOUT_CREATE(MapTranLayer)

    void actionOpen() { runTimeline(kOpen); }
    void actionClose() { runTimeline(kClose); }

    void onTimelineDone(const std::string& name) override;

protected:
    ~MapTranLayer() override = default;
};
LAYOUT_LOADER(MapTranLayer)
LAYOUT_REGISTER(MapTranLayer, "map_01_tran", "MapTranLayer", createCCBNodeAndAnmitionmanage)
