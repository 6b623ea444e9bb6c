#pragma once
// The drawn card shown large: its picture and its stars. Built from
// "effect4" for a single draw and from "effect9" inside the ten-draw show,
// which goes on with its reveal when this one closes.
#include <string>

#include "GameData/card_take_objectObject.h"
#include "GameScene/CenterLayer/DrawShowLayer.h"
#include "engine/scene/Sprite.h"

class TakeCardShowLayer : public DrawShowLayer<TakeCardShowLayer> {
public:
    static constexpr int kStars = 4;

    LAYOUT_CREATE(TakeCardShowLayer)

    virtual card_take_objectObject* get_card_object() const { return drawn(); }
    virtual void set_card_object(card_take_objectObject* object) { setDrawn(object); }

    // The first `star` of the four star sprites shown, the others hidden;
    // a star count outside 1 to 4 leaves them as laid out.
    void upload_star_show(int star);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~TakeCardShowLayer() override;
    // A card type of no row shows nothing.
    void upload_value() override;
    void willClose() override;

private:
    lumen::RefPtr<lumen::Node> card_node_;
    lumen::RefPtr<lumen::Sprite> card_sprite_;
    lumen::RefPtr<lumen::Sprite> star_sprites_[kStars];
};
LAYOUT_LOADER(TakeCardShowLayer)
LAYOUT_REGISTER(TakeCardShowLayer, "effect4", "TakeCardShowLayer", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(TakeCardShowLayer, "effect9", "TakeCardShowLayer", createCCBNodeAndAnmitionmanage)
