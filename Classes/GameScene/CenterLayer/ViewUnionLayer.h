#pragma once
// The viewer's union tab for a card type: one row per union of the type's
// class, every member shown at the type's quality. It redraws each time it
// enters the stage, and hides itself once its "out" timeline has played.
#include <string>

#include "GameScene/CenterLayer/UnionListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class ViewUnionLayer : public UnionListScreen<ViewUnionLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ViewUnionLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // The class's unions into the list and the table; a type with no row
    // leaves the list as it was.
    void upload_value();

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    void onEnter() override;

protected:
    ~ViewUnionLayer() override;
    int viewedQuality() const override;

private:
    int card_type_ = 0;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(ViewUnionLayer)
LAYOUT_REGISTER(ViewUnionLayer, "ViewUnionLayer", "ViewUnionLayer", createCCBNodeAndAnmitionmanage)
