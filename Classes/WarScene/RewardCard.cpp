/*
 * Draws a card reward from its card type's config row and opens the card viewer as its tip. The
 * layout binds the sprites, button and label by name, and the drawing then fills whichever of the
 * two sprites were bound.
 */
#include "WarScene/RewardCard.h"

#include "GameData/CardConfig.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"

RewardCard::~RewardCard() = default;

void RewardCard::setIconColor(lumen::Color3B color) {
    RewardIcon::setIconColor(color);
    // The base class knows nothing of the quality frame, so it is tinted here.
    if (quality_sprite_) quality_sprite_->setColor(color);
}

void RewardCard::upload_value() {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(id_);
    if (row == nullptr) return;
    if (m_pIcon_) NodexUtil::replaceTexture(m_pIcon_.get(), row->getcard_type_image_file() + ".png");
    if (quality_sprite_) {
        // The frame is picked by quality: 3 gives "ui_duiwu_3.png".
        NodexUtil::replaceSpriteFrame(quality_sprite_.get(),
                                      "ui_duiwu_" + NodexUtil::intValueToString(row->getcard_type_quality()) + ".png");
        quality_sprite_->setScaleX(kFrameScaleX);
        quality_sprite_->setScaleY(kFrameScaleY);
    }
    showCountText(count_);
}

lumen::Node* RewardCard::createTip() {
    CardViewInfoLayer* viewer =
        CardViewInfoLayer::createCCBNodeAndAnmitionmanage("CardViewInfoLayer", "CardViewInfoLayer");
    // The viewer is told only the card type; a null viewer is returned as it is.
    if (viewer != nullptr) viewer->set_card_type(id_);
    return viewer;
}

bool RewardCard::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("quality_sprite", lumen::Sprite, quality_sprite_);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, m_pIcon_);
    LAYOUT_MEMBER("m_pBtn", lumen::Button, m_pBtn_);
    LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
    return true;
}
