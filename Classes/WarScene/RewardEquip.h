#pragma once
#include <string>

#include "WarScene/RewardIcon.h"

// An equipment reward, drawn on the item icon's layout: the equipment
// kind's icon and a count; a tap can open the kind's tip.
class RewardEquip : public RewardIcon<RewardEquip> {
public:
    LAYOUT_CREATE(RewardEquip)

    REWARD_ICON_VALUES(equip_id, equip_cout)

    // Draws the count and the kind's icon; an id of 0 draws nothing, an id
    // of no kind leaves the icon as laid out.
    void upload_value() override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~RewardEquip() override;
    lumen::Node* createTip() override;
};
LAYOUT_LOADER(RewardEquip)
LAYOUT_REGISTER(RewardEquip, "RewardItem", "RewardItem", createCCBNodeAndAnmitionmanage)
