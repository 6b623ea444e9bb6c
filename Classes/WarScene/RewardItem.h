#pragma once
#include <string>

#include "WarScene/RewardIcon.h"

// An item reward: the item kind's icon and a count; a tap can open the
// item's tip.
class RewardItem : public RewardIcon<RewardItem> {
public:
    LAYOUT_CREATE(RewardItem)

    REWARD_ICON_VALUES(item_id, item_cout)

    // Draws the count and the kind's icon; an id of 0 draws nothing, an id
    // of no kind leaves the icon as laid out.
    void upload_value() override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~RewardItem() override;
    lumen::Node* createTip() override;
};
LAYOUT_LOADER(RewardItem)
LAYOUT_REGISTER(RewardItem, "RewardItem", "RewardItem", createCCBNodeAndAnmitionmanage)
