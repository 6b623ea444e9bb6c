#pragma once
#include <string>

#include "LayoutPopup.h"

// The least form of a popup whose own screen is not written yet: its
// layout (a title and a back button), swallowing the touches below it,
// closed at once by "on_back_click" (it has no closing animation). The
// screen's own class replaces it whole.
template <class T>
class LeastPopup : public LayoutPopup<T> {
public:
    void on_back_click(lumen::Ref*, unsigned) { this->detach(true); }

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", LeastPopup::on_back_click);
        return nullptr;
    }

protected:
    ~LeastPopup() override = default;
};
