/*
 * Fills a skill row from the player's skill record and the table row behind it, and reports button
 * presses to observers. upload_value fetches the table row once and passes it to the helpers for
 * icon, name and in-use mark, each of which accepts null. A press changes nothing here: it posts a
 * notification with this row as its object.
 */
#include "GameScene/CenterLayer/UnionSkillCell.h"

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

// Pads the id to at least two digits: skill 7 gives "uskill_icon_07.png", skill 12
// "uskill_icon_12.png".
constexpr const char* kIconFormat = "uskill_icon_%.2d.png";
constexpr const char* kLevelFormat = "LV %.2d";

void post(const char* name, UnionSkillCell* row) { lumen::Engine::current()->notifications().post(name, row); }

}  // namespace

UnionSkillCell::~UnionSkillCell() = default;

std::string UnionSkillCell::iconFrame(const role_skillObject* row) {
    return row != nullptr ? TextFormat::fill(kIconFormat, {row->getrole_skill_id()}) : std::string();
}

std::string UnionSkillCell::nameText(const role_skillObject* row) {
    return row != nullptr ? StringConfig::shareConfig()->getString(row->getrole_skill_name()) : std::string();
}

// Compares the row's skill id with the current one in the role detail; without a role detail no
// skill counts as in use.
bool UnionSkillCell::inUse(const role_skillObject* row) {
    const role_detail_pObject* detail = CoreData::shareCoreData()->get_my_role_detail();
    return row != nullptr && detail != nullptr && row->getrole_skill_id() == detail->get_current_role_skill_id();
}

void UnionSkillCell::upload_value() {
    if (!role_skill_) return;
    const role_skillObject* row = role_skill_->get_skill_config();
    if (name_ttf_) name_ttf_->setString(nameText(row));
    // The level comes from the player's record, so it is shown even when the table row is missing.
    if (lvl_ttf_) lvl_ttf_->setString(TextFormat::fill(kLevelFormat, {role_skill_->get_level()}));
    // A skill type the tables lack shows neither icon nor mark.
    for (lumen::Sprite* sprite : {uskill_icon_sprite_.get(), state_sprite_.get()}) {
        // Set both ways, so sprites hidden by a fill without a table row reappear on a later fill
        // that has one.
        if (sprite != nullptr) sprite->setVisible(row != nullptr);
    }
    if (row == nullptr) return;
    if (uskill_icon_sprite_) NodexUtil::replaceSpriteFrame(uskill_icon_sprite_.get(), iconFrame(row));
    const bool used = inUse(row);
    lumen::logDebug("%s", used ? "yizhuangbei" : "weizhuangbei");
    if (state_sprite_) NodexUtil::replaceSpriteFrame(state_sprite_.get(), used ? kInUseFrame : kNotInUseFrame);
}

void UnionSkillCell::on_select_click(lumen::Ref*, unsigned) { post(ON_SELECT_CLICK, this); }

void UnionSkillCell::on_show_click(lumen::Ref*, unsigned) { post(ON_SHOW_CLICK, this); }

bool UnionSkillCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("uskill_icon_sprite", lumen::Sprite, uskill_icon_sprite_);
    LAYOUT_MEMBER("state_sprite", lumen::Sprite, state_sprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("lvl_ttf", lumen::Label, lvl_ttf_);
    LAYOUT_MEMBER("use_btn", lumen::Button, use_btn_);
    return true;
}

lumen::SEL_Control UnionSkillCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", UnionSkillCell::on_select_click);
    LAYOUT_HANDLER("on_show_click", UnionSkillCell::on_show_click);
    return nullptr;
}
