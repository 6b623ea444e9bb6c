#pragma once
// The shape of the two diamond purchases (stamina and activity): a popup
// that shows the price of one purchase and today's purchases out of the
// day's allowance, sends the purchase when the player confirms and the
// allowance is not used up, and closes on cancel or when the purchase went
// through. A refused purchase leaves it open (the logic shows the alert).
//
// T names what it buys:
//   static constexpr const char* kBoughtNotification;  // posted on success
//   static int price();      // diamonds per purchase
//   static int allowance();  // purchases a local day
//   static int today();      // purchases made today
//   static bool mayBuy();    // another purchase allowed today
//   static void send();      // the purchase request
#include <cstdio>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "Util/NodexUtil.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

template <class T>
class PurchasePopup : public LayoutNode<T, BanPenetrateTouchLayer> {
public:
    void on_one_button_click(lumen::Ref*, unsigned) {
        if (T::mayBuy()) T::send();
    }
    void on_two_button_click(lumen::Ref*, unsigned) { this->detach(true); }
    void on_add_call_back(lumen::Ref*) { this->detach(true); }

    void onEnter() override {
        LayoutNode<T, BanPenetrateTouchLayer>::onEnter();
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(PurchasePopup::on_add_call_back), T::kBoughtNotification);
        if (cost_ttf_) cost_ttf_->setString(NodexUtil::intValueToString(T::price()));
        if (count_ttf_) {
            char text[32];
            std::snprintf(text, sizeof text, "%d/%d", T::today(), T::allowance());
            count_ttf_->setString(text);
        }
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current())
            engine->notifications().removeObserver(this, T::kBoughtNotification);
        LayoutNode<T, BanPenetrateTouchLayer>::onExit();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("one_btn", lumen::Button, one_btn_);
        LAYOUT_MEMBER("two_btn", lumen::Button, two_btn_);
        LAYOUT_MEMBER("count_ttf", lumen::Label, count_ttf_);
        LAYOUT_MEMBER("cost_ttf", lumen::Label, cost_ttf_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_one_button_click", PurchasePopup::on_one_button_click);
        LAYOUT_HANDLER("on_two_button_click", PurchasePopup::on_two_button_click);
        return nullptr;
    }

protected:
    ~PurchasePopup() override = default;

private:
    lumen::RefPtr<lumen::Button> one_btn_;
    lumen::RefPtr<lumen::Button> two_btn_;
    lumen::RefPtr<lumen::Label> count_ttf_;
    lumen::RefPtr<lumen::Label> cost_ttf_;
};
