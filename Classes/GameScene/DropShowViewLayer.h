#pragma once
// The reward popup, as far as the logic objects need it: built from its
// layout, handed the drop objects to show, closed by its done button, which
// tells the screens waiting for it ("DropShowViewLayer_Done_Click") and
// removes it. It swallows the touches below it.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameData/arena_awardObject.h"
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

    // What the popup shows, set by its opener before it enters the stage:
    // the rows of a drop id, task_award rows, drop rows, or an arena rank's
    // gold and prestige; and the title ("" for none).
    virtual int get_drop_id() const { return drop_id_; }
    virtual void set_drop_id(int id) { drop_id_ = id; }
    virtual const std::string& get_name_des() const { return name_des_; }
    virtual void set_name_des(const std::string& text) { name_des_ = text; }
    RECORD_ROW(lumen::Array, task_award_list)
    RECORD_ROW(lumen::Array, drop_object_list)
    RECORD_ROW(arena_awardObject, rank_award)

    void on_done_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~DropShowViewLayer() override = default;

private:
    lumen::RefPtr<lumen::Button> m_pDoneBtn_;
    int drop_id_ = 0;
    std::string name_des_;
};
LAYOUT_LOADER(DropShowViewLayer)
LAYOUT_REGISTER(DropShowViewLayer, "DropShowViewLayer", "DropShowViewLayer", createCCBNodeAndAnmitionmanage)
