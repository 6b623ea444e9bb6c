#pragma once
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"

// A full-screen feedback effect over a dark dimmer. It swallows touches
// while it plays; with click-close a touch ends it at once. It removes
// itself when a timeline of its file ends, telling the newbie guide
// ("uieffect_close") when it was asked to.
class UIEffect : public LayoutNode<UIEffect, BanPenetrateTouchLayer> {
public:
    LAYOUT_CREATE(UIEffect)
    bool init() override;

    void setClickClose(bool on) { clickClose_ = on; }
    bool getClickClose() const { return clickClose_; }
    void setNewbieNotification(bool on) { guideNotice_ = on; }
    bool getNewbieNotification() const { return guideNotice_; }

    bool onTouchBegan(lumen::Touch* touch) override;
    void onTimelineDone(const std::string& name) override;

protected:
    ~UIEffect() override = default;

private:
    void close();

    bool clickClose_ = false;
    bool guideNotice_ = false;
};
LAYOUT_LOADER(UIEffect)
// The files of the feedback effects that PlayEffect plays.
LAYOUT_REGISTER(UIEffect, "effect2", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect11", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect12", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect13", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect14", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect15", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "effect5", "UIEffect", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(UIEffect, "skill_begin_effect", "skill_begin_effect", createCCBNodeAndAnmitionmanage)
