#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The formation page, a page of the in-game root that the bottom bar opens.
// Its least form: the page built from its layout, with its title, keeping
// the card its opener wants selected.
class TeamLayer : public LayoutNode<TeamLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(TeamLayer)

    // The id of the card to select when the page draws its card team; 0
    // for none. Set before the page is shown.
    virtual int get_return_card_id() const { return return_card_id_; }
    virtual void set_return_card_id(int card_id) { return_card_id_ = card_id; }

protected:
    ~TeamLayer() override;

private:
    int return_card_id_ = 0;
};
LAYOUT_LOADER(TeamLayer)
LAYOUT_REGISTER(TeamLayer, "TeamLayer", "TeamLayer", createCCBNodeAndAnmitionmanage)
