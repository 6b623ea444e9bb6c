#pragma once
// The large card picture with its name, at the top of the card detail,
// skill, nature and card-type screens. Its layout has one timeline per star
// count ("1", "2", ...). The owning screen draws it; it does not draw itself.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class ViewCard : public LayoutNode<ViewCard, lumen::Node> {
public:
    LAYOUT_CREATE(ViewCard)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // Draws the card type of the player card table; any other id leaves the
    // card as it was.
    void upload_value();

    // Posts VIEWCARD_SELECT_CLICK_NOTIFICATION, without an object.
    void on_select_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ViewCard() override;

private:
    int card_type_ = 0;
    lumen::RefPtr<lumen::Sprite> p_sprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Sprite> quality_sprite_;
    lumen::RefPtr<lumen::Sprite> role_sprite_;
};
LAYOUT_LOADER(ViewCard)
LAYOUT_REGISTER(ViewCard, "ViewCard", "ViewCard", createCCBNodeAndAnmitionmanage)
