#pragma once
// What the popups that choose how many of one stack to use or sell share:
// the stack (retained), a count that starts at 1, four step buttons bounded
// by the owned count and by 1, a confirm button that sends the request only
// when the stack holds at least the count, and a close button. The stack's
// icon, name and owned count are drawn when the popup enters the stage; the
// owned count is not refreshed while it is open. A popup stays open until
// its request succeeds.
//
// T is the popup, Stack the owned record (get_item_count). T gives:
//   bool showStack(Stack&)   icon and name of the stack's row; false without a row
//   void sendCount(Stack&, int count)
// and may override countChanged() to draw more with the count.
#include <algorithm>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameData/StringConfig.h"
#include "LayoutNode.h"
#include "Util/NodexUtil.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

template <class T, class Stack>
class ItemCountPicker : public LayoutNode<T, BanPenetrateTouchLayer> {
public:
    // The steps of the four buttons.
    static constexpr int kSmallStep = 1;
    static constexpr int kLargeStep = 10;

    virtual Stack* get_item_object() const { return stack_.get(); }
    virtual void set_item_object(Stack* stack) { stack_ = stack; }
    int get_count() const { return count_; }

    // The count after a step up (capped at the owned count) or down (floored at 1).
    static int countUp(int count, int step, int owned) { return std::min(count + step, owned); }
    static int countDown(int count, int step) { return count >= step + 1 ? count - step : 1; }

    // Icon, name and owned count; nothing without a stack or without its row.
    virtual void upload_value() {
        Stack* stack = stack_.get();
        if (stack == nullptr || !self().showStack(*stack)) return;
        showText(item_count_ttf_.get(), std::to_string(stack->get_item_count()));
        countChanged();
    }

    void on_add_one_click(lumen::Ref*, unsigned) { setCount(countUp(count_, kSmallStep, owned())); }
    void on_add_ten_click(lumen::Ref*, unsigned) { setCount(countUp(count_, kLargeStep, owned())); }
    void on_minus_one_click(lumen::Ref*, unsigned) { setCount(countDown(count_, kSmallStep)); }
    void on_minus_ten_click(lumen::Ref*, unsigned) { setCount(countDown(count_, kLargeStep)); }

    void on_done_click(lumen::Ref*, unsigned) {
        Stack* stack = stack_.get();
        if (stack == nullptr || stack->get_item_count() < count_) return;
        self().sendCount(*stack, count_);
    }

    void on_cancel_click(lumen::Ref*, unsigned) { close(); }

    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override { showCountLabel(); }

    void onEnter() override {
        LayoutNode<T, BanPenetrateTouchLayer>::onEnter();
        upload_value();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
        LAYOUT_MEMBER("item_use_count_ttf", lumen::Label, item_use_count_ttf_);
        LAYOUT_MEMBER("icon_sprite", lumen::Sprite, icon_sprite_);
        LAYOUT_MEMBER("item_name_ttf", lumen::Label, item_name_ttf_);
        LAYOUT_MEMBER("done_btn", lumen::Button, done_btn_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_done_click", ItemCountPicker::on_done_click);
        LAYOUT_HANDLER("on_cancel_click", ItemCountPicker::on_cancel_click);
        LAYOUT_HANDLER("on_add_one_click", ItemCountPicker::on_add_one_click);
        LAYOUT_HANDLER("on_add_ten_click", ItemCountPicker::on_add_ten_click);
        LAYOUT_HANDLER("on_minus_one_click", ItemCountPicker::on_minus_one_click);
        LAYOUT_HANDLER("on_minus_ten_click", ItemCountPicker::on_minus_ten_click);
        return nullptr;
    }

protected:
    ~ItemCountPicker() override = default;

    // What else the popup draws with the count; nothing here.
    virtual void countChanged() {}

    // The icon frame "<image>.png" and the string-table text of the name.
    void showRow(const std::string& imageFile, int nameId) {
        if (icon_sprite_) NodexUtil::replaceSpriteFrame(icon_sprite_.get(), imageFile + ".png");
        showText(item_name_ttf_.get(), StringConfig::shareConfig()->getString(nameId));
    }

    static void showText(lumen::Label* label, const std::string& text) {
        if (label != nullptr) label->setString(text);
    }

    // Removes the popup; a handler runs inside the popup's own button, so it
    // is kept until the handler returns.
    void close() {
        lumen::RefPtr<lumen::Node> keep(this);
        this->detach(true);
    }

private:
    T& self() { return static_cast<T&>(*this); }
    int owned() const { return stack_ ? stack_->get_item_count() : 0; }
    void showCountLabel() { showText(item_use_count_ttf_.get(), std::to_string(count_)); }
    void setCount(int count) {
        count_ = count;
        showCountLabel();
        countChanged();
    }

    lumen::RefPtr<Stack> stack_;
    int count_ = 1;

    lumen::RefPtr<lumen::Label> item_count_ttf_;
    lumen::RefPtr<lumen::Label> item_use_count_ttf_;
    lumen::RefPtr<lumen::Sprite> icon_sprite_;
    lumen::RefPtr<lumen::Label> item_name_ttf_;
    lumen::RefPtr<lumen::Button> done_btn_;
};
