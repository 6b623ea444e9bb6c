#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class ArrowAction;

// One step's touch region of the newbie guide: it dims the screen around a
// hole (in world coordinates) where the control the player should touch
// stands, points at the hole with the hand, and posts
// "Action_Region_Click" once for a touch that ends in the hole. A region
// with an empty hole dims the whole screen and takes a touch anywhere.
//
// It claims and swallows every touch at the guide's priority; it is added
// after the guide layer, so among equal priorities it is asked first. It
// takes no touch until half a second after it entered the stage, so a tap
// meant for the screen before cannot run the guide on.
class ActionRegionLayer : public lumen::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr uint8_t kDimAlpha = 160;
    static constexpr float kArmDelay = 0.5f;

    // A region for the hole (the zero rectangle: no hole), autoreleased; null
    // when it cannot be built.
    static ActionRegionLayer* create_rect(const lumen::Rect& rect);
    bool init_rect(float x, float y, float w, float h);

    virtual const lumen::Rect& get_view_rect() const { return view_rect_; }
    virtual void set_view_rect(const lumen::Rect& rect) { view_rect_ = rect; }

    // Arms the region: touch ends count from now on.
    void action_next();
    bool armed() const { return armed_; }
    // The pointing hand; null for a hole with no width or no height.
    ArrowAction* arrow() const { return arrow_.get(); }

    void onEnter() override;
    bool onTouchBegan(lumen::Touch* touch) override;
    void onTouchEnded(lumen::Touch* touch) override;

protected:
    ~ActionRegionLayer() override;

private:
    void armAfterDelay(float dt);
    void addDimmer(float x, float y, float w, float h);
    bool takesTouchAt(lumen::Point world) const;

    lumen::Rect view_rect_;
    bool armed_ = false;
    bool posted_ = false;
    lumen::RefPtr<ArrowAction> arrow_;
};
