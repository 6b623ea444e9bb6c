#pragma once
#include "Alert/AlertDelegate.h"
#include "BanMenuPenetrateTouchLayer.h"
#include "engine/platform/Log.h"

// The base of the alert popups: a touch-swallowing popup over a dimmer,
// with a listener for its buttons.
class AlertNode : public BanMenuPenetrateTouchLayer {
public:
    void setDelegate(AlertDelegate* delegate) { delegate_ = delegate; }
    AlertDelegate* getDelegate() const { return delegate_; }
    bool isShown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    // An alert whose layout could not be read: the queue drops it.
    bool isUsable() const { return usable_; }
    void setUsable(bool usable) { usable_ = usable; }

    // Tells the delegate, then leaves the screen and the queue.
    virtual void alertClickedButton(int index);

protected:
    ~AlertNode() override = default;

private:
    AlertDelegate* delegate_ = nullptr;  // not retained
    bool shown_ = false;
    bool usable_ = true;
};

// The alert built from its layout, or, when the layout cannot be read, a
// bare alert of the class that the queue drops (callers queue what they
// get without looking).
template <class T>
T* alertOrBare(T* built, const char* layout) {
    if (built != nullptr) return built;
    lumen::logError("alert layout %s cannot be read", layout);
    T* bare = T::create();
    if (bare != nullptr) bare->setUsable(false);
    return bare;
}
