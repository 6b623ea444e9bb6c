#pragma once
// The reward popup, as far as the logic objects need it: built from its
// layout, handed the drop objects to show, closed by its done button, which
// tells the screens waiting for it ("DropShowViewLayer_Done_Click") and
// removes it. It swallows the touches below it.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Array.h"
#include "engine/ui/Button.h"

class DropShowViewLayer : public LayoutNode<DropShowViewLayer, BanPenetrateTouchLayer> {
public:
    // Where the logic objects open it on the in-game root.
    static constexpr int kGameLayerZ = 4;

    LAYOUT_CREATE(DropShowViewLayer)
    // A popup of the drops on the in-game root at z 4; null (one error line)
    // when there is no in-game root or the layout cannot be read.
    static DropShowViewLayer* showOnGameLayer(lumen::Array* drops);

    // The drop objects shown.
    RECORD_ROW(lumen::Array, drop_object_list)

    void on_done_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~DropShowViewLayer() override = default;

private:
    lumen::RefPtr<lumen::Button> m_pDoneBtn_;
};
LAYOUT_LOADER(DropShowViewLayer)
LAYOUT_REGISTER(DropShowViewLayer, "DropShowViewLayer", "DropShowViewLayer", createCCBNodeAndAnmitionmanage)
