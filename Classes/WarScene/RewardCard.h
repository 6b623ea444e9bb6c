#pragma once
#include <string>

#include "WarScene/RewardIcon.h"

// A card reward: the card type's picture in its quality frame and a count;
// a tap can open the card type's viewer. It draws itself only when it
// enters the stage.
class RewardCard : public RewardIcon<RewardCard> {
public:
    // The quality frame, fitted around the picture.
    static constexpr float kFrameScaleX = 0.9f;
    static constexpr float kFrameScaleY = 0.77f;

    LAYOUT_CREATE(RewardCard)

    REWARD_ICON_VALUES(card_id, card_count)

    // Tints the picture and its quality frame.
    void setIconColor(lumen::Color3B color) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~RewardCard() override;
    // A type of no card row leaves the icon, count included, as laid out.
    void upload_value() override;
    lumen::Node* createTip() override;

private:
    lumen::RefPtr<lumen::Sprite> quality_sprite_;
};
LAYOUT_LOADER(RewardCard)
LAYOUT_REGISTER(RewardCard, "RewardCard", "RewardCard", createCCBNodeAndAnmitionmanage)
