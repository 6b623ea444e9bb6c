/*
 * Keeps the status bar in step with the role record. Once the layout is loaded, onNodeLoaded turns
 * two of its placeholders into live nodes: the experience sprite becomes a progress bar and the
 * fight node marks the place of a number label. While on stage the layer listens for role changes,
 * and each one leads to updateInfo, which rewrites every field. The buttons take a separate path:
 * each creates its popup and hands it to showPopup, which puts it on the in-game root and not on
 * this bar.
 */
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/ShopAcitityLayer.h"
#include "GameScene/CenterLayer/ShopStaminaLayer.h"
#include "GameScene/TopLayer/RoleDetailLayer.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace {

void show(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

std::string number(int value) { return NodexUtil::intValueToString(value); }

// The value is not limited to the maximum: 130 of 120 reads "130/120".
std::string ofMaximum(int value, int maximum) { return number(value) + "/" + number(maximum); }

// The role must not be null; both callers check it first. A missing level row counts as 0.
int upgradeExpOf(const role_pObject* role) {
    const role_expObject* row = role->get_exp_config();
    return row != nullptr ? row->getrole_exp_upgrade_exp() : 0;
}

// The role's experience as a share of its level's upgrade experience, in
// percent; 0 when the level row asks for none.
float expPercent(const role_pObject* role) {
    // buildExpBar passes the role on unchecked, and it may not be loaded yet.
    if (role == nullptr) return 0;
    const int upgrade = upgradeExpOf(role);
    if (upgrade == 0) return 0;
    // Divides as double, since whole numbers would drop the fraction: 150 of 600 gives 25 percent.
    return static_cast<float>(static_cast<double>(role->get_exp()) / upgrade * 100.0);
}

}  // namespace

RoleInfoBoardLayer::~RoleInfoBoardLayer() = default;

// Needs the members already bound by assignMember, because both builders work from layout nodes.
void RoleInfoBoardLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (name_ttf_) {
        // The definition takes the label's own font name and its size cut to a whole number, so
        // the layout still decides both.
        name_ttf_->setTextDefinition(
            NodexUtil::getTextDefinition(static_cast<int>(name_ttf_->fontSize()), name_ttf_->fontName()));
    }
    buildExpBar();
    buildFightLabel();
}

// Replaces the layout's sprite with a bar drawn from it. If the sprite, the text or the text's
// parent is missing, exp_bar_ stays null and updateInfo leaves the bar out.
void RoleInfoBoardLayer::buildExpBar() {
    if (!exp_sprite_ || !exp_role_ttf_ || exp_role_ttf_->parent() == nullptr) return;
    lumen::Node* parent = exp_role_ttf_->parent();
    // The sprite's position is reused under the text's parent, so it fits only while the sprite
    // and the text share that parent in the layout.
    const lumen::Point at = exp_sprite_->position();
    exp_sprite_->detach(true);
    exp_bar_ = lumen::ProgressBar::create(exp_sprite_.get());
    exp_bar_->setType(lumen::ProgressBar::Type::Bar);
    // With the midpoint at x 0 and a change rate of 1 across and 0 upward, the bar grows from its
    // left edge and keeps its height.
    exp_bar_->setMidpoint(lumen::Point(0, 0));
    exp_bar_->setChangeRate(lumen::Point(1, 0));
    exp_bar_->setPosition(at);
    // Set directly, so the bar first appears at the role's present share and does not run up from
    // zero.
    exp_bar_->setPercent(expPercent(CoreData::shareCoreData()->get_my_role_info()));
    // The text is raised to 1 and the bar added at 0, so the figures stay readable on top of the
    // bar.
    parent->setChildZ(exp_role_ttf_.get(), 1);
    parent->addChild(exp_bar_.get(), 0);
}

// fight_node_ only marks a place: the number label becomes its sibling and takes over its anchor
// and position. The number itself comes from updateInfo.
void RoleInfoBoardLayer::buildFightLabel() {
    if (!fight_node_ || fight_node_->parent() == nullptr) return;
    fight_label_ = NumberFontLabelOne::create();
    fight_label_->setAnchor(fight_node_->anchor());
    fight_label_->setPosition(fight_node_->position());
    fight_node_->parent()->addChild(fight_label_.get());
}

void RoleInfoBoardLayer::onEnter() {
    LayoutNode::onEnter();
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(RoleInfoBoardLayer::on_change_role_info_callback), ROLE_INFO_CHANGE);
    // Changes posted while the layer was off the stage were not heard, so entering redraws once by
    // itself.
    updateInfo();
}

void RoleInfoBoardLayer::onExit() {
    // Undoes the registration in onEnter; without it the layer would still be called while off the
    // stage, and be registered again on the next entry.
    lumen::Engine::current()->notifications().removeObserver(this, ROLE_INFO_CHANGE);
    LayoutNode::onExit();
}

void RoleInfoBoardLayer::on_change_role_info_callback(lumen::Ref*) { updateInfo(); }

void RoleInfoBoardLayer::updateInfo() {
    // Before the role is loaded there is nothing to show.
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (role == nullptr) return;
    show(name_ttf_.get(), role->get_name());
    show(level_ttf_.get(), number(role->get_level()));
    show(exp_role_ttf_.get(), ofMaximum(role->get_exp(), upgradeExpOf(role)));
    show(hp_ttf_.get(), ofMaximum(role->get_stamina(), role->get_max_stamina()));
    // The label names do not match what they show: title_ttf_ gets the VIP level and stone_ttf_
    // the diamonds, while the stones go to jinglingshi_ttf_.
    show(title_ttf_.get(), number(role->get_vip_level()));
    show(stone_ttf_.get(), number(role->get_diamond()));
    show(gold_ttf_.get(), number(role->get_gold()));
    show(activity_ttf_.get(), ofMaximum(role->get_activity(), role->get_max_activity()));
    show(jinglingshi_ttf_.get(), number(role->get_stone()));
    if (exp_bar_) {
        // Starts from the percentage the bar shows now, so it does not jump. When the share falls,
        // say from 90 to 10 after a level-up, the bar runs backwards.
        exp_bar_->runAction(lumen::ProgressFromTo::create(kExpBarSeconds, exp_bar_->percent(), expPercent(role)));
    }
    if (fight_label_) fight_label_->upload_value(role->get_f_capacity());
}

// Accepts null, so the click handlers can pass on a factory's result without checking it.
void RoleInfoBoardLayer::showPopup(lumen::Node* popup) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    if (popup == nullptr) return;  // its layout could not be read (logged)
    game->addChild(popup, kPopupZ);
}

void RoleInfoBoardLayer::on_info_click(lumen::Ref*, unsigned) {
    showPopup(RoleDetailLayer::createCCBNodeAndAnmitionmanage("RoleDetailLayer", "RoleDetailLayer"));
}

void RoleInfoBoardLayer::on_recharge_click(lumen::Ref*, unsigned) {
    showPopup(ShopAcitityLayer::createCCBNodeAndAnmitionmanage("ShopAcitityLayer", "ShopAcitityLayer"));
}

void RoleInfoBoardLayer::on_addStamina_click(lumen::Ref*, unsigned) {
    showPopup(ShopStaminaLayer::createCCBNodeAndAnmitionmanage("ShopStaminaLayer", "ShopStaminaLayer"));
}

// exp_sprite_ and fight_node_ are the two nodes onNodeLoaded builds from; the labels are filled by
// updateInfo.
bool RoleInfoBoardLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
    LAYOUT_MEMBER("exp_role_ttf", lumen::Label, exp_role_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("stone_ttf", lumen::Label, stone_ttf_);
    LAYOUT_MEMBER("gold_ttf", lumen::Label, gold_ttf_);
    LAYOUT_MEMBER("activity_ttf", lumen::Label, activity_ttf_);
    LAYOUT_MEMBER("jinglingshi_ttf", lumen::Label, jinglingshi_ttf_);
    LAYOUT_MEMBER("exp_sprite", lumen::Sprite, exp_sprite_);
    LAYOUT_MEMBER("fight_node", lumen::Node, fight_node_);
    LAYOUT_MEMBER("exp_pool_sprite", lumen::Sprite, exp_pool_sprite_);
    LAYOUT_MEMBER("notic_bg_sprite", lumen::Sprite, notic_bg_sprite_);
    LAYOUT_MEMBER("notic_sprite", lumen::Sprite, notic_sprite_);
    return true;
}

lumen::SEL_Control RoleInfoBoardLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_info_click", RoleInfoBoardLayer::on_info_click);
    LAYOUT_HANDLER("on_recharge_click", RoleInfoBoardLayer::on_recharge_click);
    LAYOUT_HANDLER("on_addStamina_click", RoleInfoBoardLayer::on_addStamina_click);
    return nullptr;
}
