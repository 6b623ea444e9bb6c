#pragma once
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"

// A layout-built popup: it swallows the touches below it, opens with the
// layout's "open" timeline and, once its "close" timeline has ended,
// removes itself from its parent. Other timelines leave it in place.
template <class T, class Base = BanPenetrateTouchLayer>
class LayoutPopup : public LayoutNode<T, Base> {
public:
    void openPopup() { this->runTimeline("open"); }
    // Plays "close"; a layout without one closes at once rather than leave
    // a popup that can never go.
    void closePopup() {
        if (!this->runTimeline("close")) this->detach(true);
    }
    void onTimelineDone(const std::string& name) override {
        if (name == "close") this->detach(true);
    }

protected:
    ~LayoutPopup() override = default;
};
