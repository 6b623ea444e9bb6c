#pragma once
#include <string>

#include "WarScene/RewardIcon.h"

// A card-piece (item chip) reward, drawn on the item icon's layout: the
// chip's icon and a count; a tap can open the chip's tip.
class RewardPiece : public RewardIcon<RewardPiece> {
public:
    LAYOUT_CREATE(RewardPiece)

    REWARD_ICON_VALUES(item_id, item_cout)

    // Draws the count and the chip's icon; an id of 0 draws nothing, an id
    // of no chip leaves the icon as laid out.
    void upload_value() override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~RewardPiece() override;
    lumen::Node* createTip() override;
};
LAYOUT_LOADER(RewardPiece)
LAYOUT_REGISTER(RewardPiece, "RewardItem", "RewardItem", createCCBNodeAndAnmitionmanage)
