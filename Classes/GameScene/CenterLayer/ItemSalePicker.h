#pragma once
// The count picker of a sale (chips or items, one layout for both): beside
// the count it shows the gold the sale brings, "+<value>", the value being
// |unit price x count| worked out in 64 bits so that no price and count
// overflow it. It observes, while on the stage, the notification its logic
// posts after a successful sale (T::kSoldNotification), then signals the
// sale (T's announceSale()) and closes. A failed sale leaves it open with
// its count.
//
// T gives, beside what ItemCountPicker asks for:
//   int unitPrice(Stack&)   the sell price of one of the stack; 0 without a row
//   void announceSale()
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameScene/CenterLayer/ItemCountPicker.h"
#include "engine/core/Engine.h"

template <class T, class Stack>
class ItemSalePicker : public ItemCountPicker<T, Stack> {
    using Picker = ItemCountPicker<T, Stack>;

public:
    // The gold of the chosen count, always positive.
    static int64_t saleValue(int unitPrice, int count) {
        return std::llabs(static_cast<int64_t>(unitPrice) * static_cast<int64_t>(count));
    }
    int64_t get_sale_value() const { return sale_value_; }

    // The logic's success: the sale went through.
    void process_use_item(lumen::Ref*) {
        lumen::RefPtr<lumen::Node> keep(this);
        static_cast<T*>(this)->announceSale();
        this->close();
    }

    void onEnter() override {
        Picker::onEnter();
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(ItemSalePicker::process_use_item), T::kSoldNotification);
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current()) {
            engine->notifications().removeObserver(this, T::kSoldNotification);
        }
        Picker::onExit();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
        LAYOUT_MEMBER("m_pAddCoin", lumen::Label, m_pAddCoin_);
        return Picker::assignMember(target, name, node);
    }

protected:
    ~ItemSalePicker() override = default;

    void countChanged() override {
        Stack* stack = this->get_item_object();
        const int price = stack != nullptr ? static_cast<T*>(this)->unitPrice(*stack) : 0;
        sale_value_ = saleValue(price, this->get_count());
        Picker::showText(m_pAddCoin_.get(), "+" + std::to_string(sale_value_));
    }

private:
    int64_t sale_value_ = 0;

    lumen::RefPtr<lumen::Label> title_ttf_;  // the layout's own title, not written
    lumen::RefPtr<lumen::Label> m_pAddCoin_;
};
