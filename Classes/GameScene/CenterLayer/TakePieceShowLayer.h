#pragma once
// The drawn card piece (item chip) shown with its count ("effect8").
#include <string>

#include "GameData/card_take_objectObject.h"
#include "GameScene/CenterLayer/DrawShowLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class TakePieceShowLayer : public DrawShowLayer<TakePieceShowLayer> {
public:
    LAYOUT_CREATE(TakePieceShowLayer)

    virtual card_take_objectObject* get_piece_object() const { return drawn(); }
    virtual void set_piece_object(card_take_objectObject* object) { setDrawn(object); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~TakePieceShowLayer() override;
    // A chip of no row leaves the layout as it is.
    void upload_value() override;

private:
    lumen::RefPtr<lumen::Sprite> m_pIcon_;
    lumen::RefPtr<lumen::Label> m_pName_;
};
LAYOUT_LOADER(TakePieceShowLayer)
LAYOUT_REGISTER(TakePieceShowLayer, "effect8", "TakePieceShowLayer", createCCBNodeAndAnmitionmanage)
