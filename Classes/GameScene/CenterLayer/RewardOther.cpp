/*
 * Draws a reward's icon and count from values its owner sets beforehand. The type and the
 * numbering together pick a row of a fixed table, and entering the stage does the drawing. After a
 * later change of type, count or numbering the owner has to call upload_value itself, because the
 * setters only store.
 */
#include "GameScene/CenterLayer/RewardOther.h"

#include "Util/NodexUtil.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace {

struct IconFrame {
    E_RewardType numbering;
    int type;
    const char* frame;
};

// The same type number means different things in the two numberings: 4 is role experience among
// drops but friend points among tasks, so both columns have to match.
constexpr IconFrame kIconFrames[] = {
    {kRewardTypeDrop, 1, "ty_coin.png"},             // gold
    {kRewardTypeDrop, 2, "ty_stone.png"},            // diamonds
    {kRewardTypeDrop, 3, "ui_zhandou_jlsicon.png"},  // stone
    {kRewardTypeDrop, 4, "ty_renwujingyan.png"},     // role experience
    {kRewardTypeDrop, 5, "ty_kapianjingyan.png"},    // card experience
    {kRewardTypeTask, 3, "ty_prestige.png"},         // prestige
    {kRewardTypeTask, 4, "ty_friend.png"},           // friend points
    {kRewardTypeTask, 5, "ty_stone.png"},            // diamonds
    {kRewardTypeTask, 6, "ty_coin.png"},             // gold
    {kRewardTypeTask, 7, "ui_zhandou_jlsicon.png"},  // stone
};

}  // namespace

RewardOther::~RewardOther() = default;

bool RewardOther::init() {
    if (!LayoutNode::init()) return false;
    // Its frames are then there wherever the icon is shown.
    lumen::Engine* engine = lumen::Engine::current();
    // Without an engine there is no frame cache to load the sheets into, so creation fails here.
    LM_GUARD(engine != nullptr, false);
    engine->frames().loadSheet(kCommonSheet);
    engine->frames().loadSheet(kBattleSheet);
    return true;
}

std::string RewardOther::iconFrame(E_RewardType numbering, int type) {
    for (const IconFrame& entry : kIconFrames) {
        if (entry.numbering == numbering && entry.type == type) return entry.frame;
    }
    return std::string();
}

void RewardOther::showCount(bool on) {
    if (m_pCount_) m_pCount_->setVisible(on);
}

void RewardOther::upload_value() {
    if (m_pCount_) m_pCount_->setString(NodexUtil::intValueToString(count_));
    // An empty name means the table has no such pair; the sprite then keeps its present frame,
    // while the count above is already updated.
    std::string frame = iconFrame(numbering_, type_);
    if (!frame.empty() && icon_sprite_) NodexUtil::replaceSpriteFrame(icon_sprite_.get(), frame);
}

void RewardOther::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

bool RewardOther::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, icon_sprite_);
    LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
    return true;
}
