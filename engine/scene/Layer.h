#pragma once
#include "engine/input/Keypad.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace lumen {

// A full-window node that can take touches and the back key. Its position
// is its lower-left corner. Touch is off until enabled; the mode is
// all-at-once unless set to one-by-one (priority 0 and swallowing unless
// changed). Handlers are registered while the layer is on the stage.
class Layer : public Node, public TouchTarget, public TouchesTarget, public BackKeyTarget {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    Layer();
    static Layer* create();

    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on);
    TouchMode touchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode);
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    bool swallowsTouches() const { return swallows_; }
    void setSwallowsTouches(bool on);
    bool keypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool on);

    // Defaults: a one-by-one layer claims nothing, the back key does nothing.
    bool onTouchBegan(Touch*) override { return false; }
    void onBackKey() override {}

protected:
    void registerInput() override;
    // How the layer's touch handler registers (overridable, as the guide's
    // regions do).
    virtual void registerWithTouchDispatcher();
    void reregister();

private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallows_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace lumen
