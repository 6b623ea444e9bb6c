#pragma once
// What the four tappable reward icons (card, item, piece, equipment) share:
// an icon over a button, a count label, the type id and count they show,
// and the tip popup that a tap opens on a node their owner names. Each
// icon binds its own members (so a member of the wrong kind names its own
// file), draws itself when it enters the stage and builds its own tip.
#include <string>

#include "LayoutNode.h"
#include "Util/NodexUtil.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

// The accessor pairs of an icon's kind id and count, under the icon's own
// names.
#define REWARD_ICON_VALUES(ID, COUNT)                  \
    virtual int get_##ID() const { return id_; }       \
    virtual void set_##ID(int id) { id_ = id; }        \
    virtual int get_##COUNT() const { return count_; } \
    virtual void set_##COUNT(int count) { count_ = count; }

template <class T>
class RewardIcon : public LayoutNode<T, lumen::Node> {
public:
    // Where a tip popup goes on the node it is opened on.
    static constexpr int kTipZ = 4;

    void showCount(bool on) {
        if (m_pCount_) m_pCount_->setVisible(on);
    }
    // Whether the button swallows the touches it takes (and zooms while
    // pressed). The button reads it when it enters the stage, so the owner
    // sets it before adding the icon; reward cells in lists pass false so
    // that a drag on an icon still scrolls the list.
    void setSwallow(bool on) {
        if (m_pBtn_) m_pBtn_->setZoomOnTouchDown(on);
    }
    virtual void setIconColor(lumen::Color3B color) {
        if (m_pIcon_) m_pIcon_->setColor(color);
    }
    // A tap then opens the icon's tip on `parent`; without a parent a tap
    // shows nothing. The parent is not held: once it is gone the tip has
    // nowhere to open.
    void showTip(lumen::Node* parent) {
        tipEnabled_ = true;
        tipParent_ = parent;
    }

    void on_select_click(lumen::Ref*, unsigned) {
        lumen::Node* parent = tipParent_.get();
        if (!tipEnabled_ || parent == nullptr) return;
        if (lumen::Node* tip = createTip()) parent->addChild(tip, kTipZ);
    }

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_select_click", RewardIcon::on_select_click);
        return nullptr;
    }

    void onEnter() override {
        LayoutNode<T, lumen::Node>::onEnter();
        upload_value();
    }

protected:
    ~RewardIcon() override = default;

    virtual void upload_value() = 0;
    // The tip filled with what the icon shows; null when it cannot be built.
    virtual lumen::Node* createTip() = 0;

    void showCountText(int count) {
        if (m_pCount_) m_pCount_->setString(NodexUtil::intValueToString(count));
    }
    void showIconFrame(const std::string& image) {
        if (m_pIcon_) NodexUtil::replaceSpriteFrame(m_pIcon_.get(), image + ".png");
    }

    lumen::RefPtr<lumen::Sprite> m_pIcon_;
    lumen::RefPtr<lumen::Button> m_pBtn_;
    lumen::RefPtr<lumen::Label> m_pCount_;
    int id_ = 0;
    int count_ = 0;

private:
    bool tipEnabled_ = false;
    lumen::WeakPtr<lumen::Node> tipParent_;
};
