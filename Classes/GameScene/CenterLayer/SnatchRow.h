#pragma once
// A treasure-snatch rival's row (the snatch list's and the enemy list's):
// name, level and fighting value, up to N card portraits, the state sprite
// the layout draws, and the button that launches the snatch battle against
// the rival (with what the row's launch gives).
#include <cstddef>
#include <string>

#include "GameScene/CenterLayer/RivalRow.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

template <class T, size_t N>
class SnatchRow : public RivalRow<T, N> {
    static_assert(N <= 6, "a snatch row has at most six card places");

public:
    void on_select_click(lumen::Ref*, unsigned) {
        other_role_pObject* role = this->get_role_object();
        LM_GUARD(role != nullptr);
        launch(*role);
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        static constexpr const char* kCardNodes[] = {"card_node_1", "card_node_2", "card_node_3",
                                                     "card_node_4", "card_node_5", "card_node_6"};
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("name_ttf", lumen::Label, this->name_);
        LAYOUT_MEMBER("lv_ttf", lumen::Label, this->level_);
        LAYOUT_MEMBER("zdl_ttf", lumen::Label, this->third_);
        LAYOUT_MEMBER("state_sprite", lumen::Sprite, state_sprite_);
        for (size_t k = 0; k < N; ++k) {
            LAYOUT_MEMBER(kCardNodes[k], lumen::Node, this->card_node_[k]);
        }
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_select_click", SnatchRow::on_select_click);
        return nullptr;
    }

protected:
    ~SnatchRow() override = default;

    // Launches the snatch battle against the row's rival.
    virtual void launch(const other_role_pObject& role) = 0;

    int thirdValue(const other_role_pObject& role) const override { return role.get_fighting_value(); }

private:
    // Bound, left as the layout draws it.
    lumen::RefPtr<lumen::Sprite> state_sprite_;
};
