#pragma once
// The map of one story chapter, read from the chapter's own layout file
// ("battle_scene_ccbi_name" of its row): a picture taller than the window
// with a place for each of the chapter's sections, in order, under
// "point_layer" (tags 1, 2, 3 ...). The layout gives the map's height in
// its custom property "hight". On every section-log reply while it is on
// the stage it puts a marker on the place of each section the player may
// play and scrolls its page to the last one, the section open next.
#include <string>

#include <json/value.h>

#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class BattleSceneCCBILayer : public LayoutNode<BattleSceneCCBILayer, lumen::Layer> {
public:
    // The custom property that gives the map's height.
    static constexpr const char* kHeightProperty = "hight";

    LAYOUT_CREATE(BattleSceneCCBILayer)

    int get_map_hight() const { return map_hight_; }
    void set_map_hight(int hight) { map_hight_ = hight; }
    // The section logs the markers show, in the logic's order.
    RECORD_ROW(lumen::Array, section_log_object_list)

    // The place of the i-th section (from 1); null when the map has none.
    lumen::Node* get_point_node(int i) const;
    // Puts the markers of the logic's current section list and scrolls the
    // page to the last one.
    void upload_value(lumen::Ref* object = nullptr);
    // Stops listening for section-log replies (the page leaving).
    void removeObserver();

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    bool assignCustomProperty(lumen::Ref* target, const std::string& name, const Json::Value& value) override;

protected:
    ~BattleSceneCCBILayer() override;

private:
    lumen::RefPtr<lumen::Layer> point_layer_;
    int map_hight_ = 0;
};
LAYOUT_LOADER(BattleSceneCCBILayer)
// One line per packaged chapter map: each is read as this class.
LAYOUT_REGISTER(BattleSceneCCBILayer, "BattleSceneChapter1", "BattleSceneCCBILayer", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(BattleSceneCCBILayer, "BattleSceneChapter2", "BattleSceneCCBILayer", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(BattleSceneCCBILayer, "BattleSceneChapter3", "BattleSceneCCBILayer", createCCBNodeAndAnmitionmanage)
