#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"

namespace lumen {

// Events of a control button; a handler's mask is a set of them.
enum ControlEvent : unsigned {
    kTouchDown = 1,
    kDragInside = 2,
    kDragOutside = 4,
    kDragEnter = 8,
    kDragExit = 16,
    kUpInside = 32,
    kUpOutside = 64,
    kTouchCancel = 128,
};

using SEL_Control = void (Ref::*)(Ref* sender, unsigned event);
#define control_selector(SEL) static_cast<::lumen::SEL_Control>(&SEL)

// A control button: a title and a nine-patch background per state, and
// handlers called for the events in their masks. Enabled, visible,
// touch-enabled and highlighted are separate flags.
//
// On entering the stage it registers a one-by-one touch handler at
// priority 0 that swallows when zoom-on-touch-down is set (the flag is read
// then). It claims a touch only inside its world bounding box, when it is
// enabled and touch-enabled and it and every ancestor are visible (and
// every ancestor button is enabled).
class Button : public Node, public TouchTarget {
public:
    enum class State { Normal, Highlighted };

    Button();
    static Button* create(const std::string& title = std::string(), NinePatch* normal = nullptr,
                          NinePatch* highlighted = nullptr);

    // Handler targets are not retained; each is kept alive during its call.
    void addHandler(Ref* target, SEL_Control selector, unsigned events = kUpInside,
                    const std::string& name = std::string());
    void removeHandlers() { handlers_.clear(); }
    // Calls, as the button would, every handler whose mask has the event.
    void fire(unsigned event);
    // The handler names the layout gave it (for tools and tests).
    std::vector<std::string> handlerNames() const;
    bool hasHandler() const { return !handlers_.empty(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on) { highlighted_ = on; }
    bool zoomOnTouchDown() const { return zoom_; }
    void setZoomOnTouchDown(bool on) { zoom_ = on; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    NinePatch* background(State state) const;
    void setBackground(State state, NinePatch* patch);
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    // Whether a touch at this world point would be taken.
    bool takesTouchAt(Point world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void registerInput() override;
    std::string describe() const override;

private:
    struct Handler {
        Ref* target;
        SEL_Control selector;
        unsigned events;
        std::string name;
    };

    std::vector<Handler> handlers_;
    std::string title_;
    RefPtr<NinePatch> normal_;
    RefPtr<NinePatch> highlightedBg_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool zoom_ = true;
    bool inside_ = false;
};

}  // namespace lumen
