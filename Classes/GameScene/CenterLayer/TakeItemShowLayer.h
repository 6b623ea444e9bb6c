#pragma once
// The drawn item shown with its count ("effect10"), under a name label of
// its own.
#include <string>

#include "GameData/card_take_objectObject.h"
#include "GameScene/CenterLayer/DrawShowLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class TakeItemShowLayer : public DrawShowLayer<TakeItemShowLayer> {
public:
    static constexpr const char* kNameFont = "FZJianZhi-M23S.ttf";
    static constexpr float kNameFontSize = 12;
    // The name stands at this share of the icon's height.
    static constexpr float kNameHeight = 0.82f;

    LAYOUT_CREATE(TakeItemShowLayer)

    virtual card_take_objectObject* get_item_object() const { return drawn(); }
    virtual void set_item_object(card_take_objectObject* object) { setDrawn(object); }

    lumen::Label* nameLabel() const { return name_label_.get(); }

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~TakeItemShowLayer() override;
    // An item type of no row leaves the layout as it is.
    void upload_value() override;

private:
    lumen::RefPtr<lumen::Sprite> card_sprite_;
    lumen::RefPtr<lumen::Label> name_label_;
};
LAYOUT_LOADER(TakeItemShowLayer)
LAYOUT_REGISTER(TakeItemShowLayer, "effect10", "TakeItemShowLayer", createCCBNodeAndAnmitionmanage)
