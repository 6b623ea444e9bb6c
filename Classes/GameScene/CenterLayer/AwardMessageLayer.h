#pragma once
// The small popup over the blessing page that shows the gold one blessing
// gave ("x" and the amount); its button closes it.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class AwardMessageLayer : public LayoutNode<AwardMessageLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "AwardMessageLayer";

    LAYOUT_CREATE(AwardMessageLayer)

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;

    void on_done_click(lumen::Ref*, unsigned);

    // The gold shown, set before the popup goes on the stage.
    virtual int get_add_gold() const { return add_gold_; }
    virtual void set_add_gold(int gold) { add_gold_ = gold; }

protected:
    ~AwardMessageLayer() override;

private:
    lumen::RefPtr<lumen::Label> gold_ttf_;
    int add_gold_ = 0;
};
LAYOUT_LOADER(AwardMessageLayer)
LAYOUT_REGISTER(AwardMessageLayer, "AwardMessageLayer", "AwardMessageLayer", createCCBNodeAndAnmitionmanage)
