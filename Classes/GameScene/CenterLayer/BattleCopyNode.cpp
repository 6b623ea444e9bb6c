/*
 * Draws a section's marker from its log and reports a touch on it. The log must be set before the
 * marker enters the stage, since onEnter draws at once through upload_value. The section's
 * configuration gives the name and picture, while the log's passed difficulty gives the stars and
 * the timeline.
 */
#include "GameScene/CenterLayer/BattleCopyNode.h"

#include "GameData/StringConfig.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

// The highest difficulty a section can be won at: one star each.
constexpr int kHighestDifficulty = 3;

void showIf(lumen::Sprite* star, bool shown) {
    if (star != nullptr) star->setVisible(shown);
}

}  // namespace

BattleCopyNode::~BattleCopyNode() = default;

void BattleCopyNode::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

void BattleCopyNode::upload_value() {
    battle_copy_section_log_pObject* log = get_battle_copy_section_log_object();
    if (log == nullptr) return;
    battle_copy_sectionObject* section = log->get_section_config();
    // Without a configuration the name and picture stay as laid out, but the stars and timeline
    // are still drawn from the log.
    if (section != nullptr) {
        if (m_pName_)
            m_pName_->setString(StringConfig::shareConfig()->getString(section->getbattle_copy_section_name()));
        if (icon_sprite_) {
            NodexUtil::replaceTexture(icon_sprite_.get(),
                                      section->getbattle_copy_section_node_icon_image_name() + ".png");
        }
    }
    // A difficulty outside 1-3 is a section not won yet: no stars, "new".
    int stars = log->get_passed_difficulty_type();
    if (stars < 1 || stars > kHighestDifficulty) stars = 0;
    // Each star is set to shown or hidden, so a redraw also clears old ones. A difficulty of 2
    // shows stars 1 and 2, hides 3 and plays "normal"; a 4 became 0 above, so it shows none and
    // plays "new".
    showIf(star_sprite_1_.get(), stars >= 1);
    showIf(star_sprite_2_.get(), stars >= 2);
    showIf(star_sprite_3_.get(), stars >= 3);
    runTimeline(stars > 0 ? kPassedTimeline : kNewTimeline);
}

// The marker itself is the object posted, so an observer can read the chosen section's log from
// it.
void BattleCopyNode::on_select_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(BATTLE_COPY_NODE_NOTIFICATION, this);
}

bool BattleCopyNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, icon_sprite_);
    LAYOUT_MEMBER("star_sprite_1", lumen::Sprite, star_sprite_1_);
    LAYOUT_MEMBER("star_sprite_2", lumen::Sprite, star_sprite_2_);
    LAYOUT_MEMBER("star_sprite_3", lumen::Sprite, star_sprite_3_);
    LAYOUT_MEMBER("m_pName", lumen::Label, m_pName_);
    return true;
}

lumen::SEL_Control BattleCopyNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", BattleCopyNode::on_select_click);
    return nullptr;
}
