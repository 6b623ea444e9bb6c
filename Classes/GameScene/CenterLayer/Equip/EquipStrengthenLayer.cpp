/*
 * Draws the strengthening popup of one piece and sends its two requests. upload_info does all the
 * drawing from equip_, the equipment config and the player's role, and runs on entering, after
 * each readable reply and after each change of the equipment list. The buttons only send the
 * piece's id; nothing is raised locally, so a new level shows once the piece itself has changed.
 * equip_id_ outlives the piece object and is what finds it again in a changed list.
 */
#include "GameScene/CenterLayer/Equip/EquipStrengthenLayer.h"

#include <cstdint>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexJson.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

const char* const kStrengthenReply = KIND_KEY(ACTION_EQUIP_STRENGTHEN);
const char* const kStrengthenToTopReply = KIND_KEY(ACTION_EQUIP_STRENGTHEN_TO_TOP);
// What a strengthen reply's data tells beyond the change set.
constexpr const char* kCritKey = "crit";
constexpr const char* kLevelKey = "equip_l";
const lumen::Color3B kBlockedRed(255, 0, 0);
// The crit number starts at (0.5, 0.25) of the popup and rises 0.75 of it.
constexpr float kCritStartX = 0.5f;
constexpr float kCritStartY = 0.25f;
// In a popup 400 high the number starts at 100, rises by 300 and ends at 400, the top edge.
constexpr float kCritRiseHeight = 0.75f;

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

void setText(lumen::Label* label, const std::string& line) {
    if (label != nullptr) label->setString(line);
}

// An integer member written as one (a fraction or a text is none).
bool integerMember(const Json::Value& data, const char* key, int& out) {
    // The object check comes first because JsonCpp's isMember must not be called on an array or a
    // plain value.
    if (!data.isObject() || !data.isMember(key)) return false;
    const Json::Value& value = data[key];
    // JsonCpp's isInt() also accepts a real such as 2.0, so the type is checked as well; isInt()
    // then keeps out numbers too large for asInt().
    if ((value.type() != Json::intValue && value.type() != Json::uintValue) || !value.isInt()) return false;
    out = value.asInt();
    return true;
}

}  // namespace

EquipStrengthenLayer::~EquipStrengthenLayer() = default;

void EquipStrengthenLayer::set_equip_object(equip_pObject* piece) {
    equip_ = piece;
    // A null piece leaves the id alone, so on_equip_list_change can still find the piece by it.
    if (piece != nullptr) equip_id_ = piece->get_id();
}

void EquipStrengthenLayer::upload_info() {
    equip_pObject* piece = equip_.get();
    if (piece == nullptr) return;
    equip_config* equips = equip_config::shareConfig();
    equipObject* row = equips->query_equip_by_type_id(piece->get_equip_type());
    if (row == nullptr) return;

    if (equip_icon_) NodexUtil::replaceSpriteFrame(equip_icon_.get(), row->getequip_equip_image() + ".png");
    if (label_equip_name_) {
        label_equip_name_->setString(text(row->getequip_name()));
        label_equip_name_->setColor(equips->get_equip_name_color_by_quality(row->getequip_quality()));
    }
    const int level = piece->get_strengthen_level();
    const std::string prefix = text(kLevelText);
    // Level 99 reads "99-> 100"; level 100 stands alone, as no next level is shown from there.
    setText(label_level_.get(), level < kTopLevel ? TextFormat::fill("%s: %d-> %d", {prefix, level, level + 1})
                                                  : TextFormat::fill("%s: %d", {prefix, level}));

    std::vector<ST_EQUIP_STRENGTHEN_PROPERTY> gains;
    equips->fill_equip_strengthen_add_property_vect(row, gains);
    lumen::Label* const lines[] = {label_p1_.get(), label_p2_.get()};
    for (size_t i = 0; i < 2; ++i) {
        // Cleared first, so a type with fewer than two gains leaves the spare line empty.
        setText(lines[i], std::string());
        if (i >= gains.size()) continue;
        const int now = equips->get_equip_property_by_string_id(piece, gains[i].string_id);
        // With a present value of 120 and a gain of 15 the line reads "120 -> 135".
        setText(lines[i], TextFormat::fill("%s: %d -> %d", {text(gains[i].string_id), now, now + gains[i].value}));
    }

    // Level 9 and quality 3 cost 10 x 3 x 200 = 6000 gold. The cast comes before the products so
    // that they are worked out in 64 bits and do not overflow an int.
    const long long cost = static_cast<long long>(level + 1) * row->getequip_quality() * kGoldPerLevelAndQuality;
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    // Without role data both gold and role level count as 0, so even a piece of level 0 is blocked
    // by the level check below.
    const long long gold = role != nullptr ? role->get_gold() : 0;
    const int roleLevel = role != nullptr ? role->get_level() : 0;
    lumen::logDebug("cost:%lld, have:%lld", cost, gold);
    // Gold equal to the cost is enough; only less than the cost blocks.
    if (cost > gold) {
        if (label_gold_) label_gold_->setColor(kBlockedRed);
        disableStrengthen();
    }
    // A piece may reach the role's level but not pass it: at role level 12 a piece of level 11 can
    // go on and one of level 12 cannot. Both checks run, so both lines can be red at once.
    if (level >= roleLevel) {
        if (label_level_) label_level_->setColor(kBlockedRed);
        disableStrengthen();
    }
    setText(label_gold_.get(), TextFormat::fill("%s: %d", {text(kGoldText), cost}));
}

void EquipStrengthenLayer::disableStrengthen() {
    if (btn_strengthen_) btn_strengthen_->setEnabled(false);
    if (btn_strengthen_to_top_) btn_strengthen_to_top_->setEnabled(false);
}

void EquipStrengthenLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

void EquipStrengthenLayer::on_strengthen_click(lumen::Ref*, unsigned) {
    // Sends nothing while no piece is set.
    if (equip_) ActionManage::shareManager()->action_send_logic_equip_strengthen(equip_->get_id());
}

void EquipStrengthenLayer::on_strengthen_to_top_click(lumen::Ref*, unsigned) {
    if (equip_) ActionManage::shareManager()->action_send_logic_equip_strengthen_to_top(equip_->get_id());
}

// Serves the replies of both buttons. A refusal shows the server's alert, a success may float the
// crit number, and either way the popup is drawn again.
void EquipStrengthenLayer::on_equip_strengthen_result(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
    } else {
        Json::Value data;
        int crit = 0, reached = 0;
        // The number floats only if the data parses, both members are integers, crit is above 0
        // and the layout has "_node_crit". That node is just a condition here: the label is added
        // to the popup itself.
        if (NodexJson::parse(reply->get_reuslt_all_data(), data) && integerMember(data, kCritKey, crit) &&
            integerMember(data, kLevelKey, reached) && crit > 0 && node_crit_)
            shor_crit_animation(crit);
    }
    upload_info();
}

void EquipStrengthenLayer::on_equip_list_change(lumen::Ref*) {
    lumen::Array* list = CoreData::shareCoreData()->get_my_equip_list();
    for (size_t i = 0; list != nullptr && i < list->count(); ++i) {
        auto* piece = dynamic_cast<equip_pObject*>(list->at(i));
        if (piece != nullptr && piece->get_id() == get_equip_id()) {
            // The list may hold a new object for the same id, so the popup takes that one and
            // drops its old one. If the id is not in the list, the old piece stays and is drawn
            // again.
            set_equip_object(piece);
            break;
        }
    }
    upload_info();
}

void EquipStrengthenLayer::shor_crit_animation(int crit) {
    lumen::Label* label = lumen::Label::create(TextFormat::fill("+%d", {crit}), std::string(), kCritFontSize);
    label->setAnchor(lumen::Point(0.5f, 0));
    label->setColor(kBlockedRed);
    // Keeps the number unseen while the first delay runs.
    label->setOpacity(0);
    const lumen::Size size = contentSize();
    label->setPosition(size.width * kCritStartX, size.height * kCritStartY);
    addChild(label);
    // The label waits 1.3 seconds, then rises and fades together for 1.5, and after 2.8 seconds in
    // all remove_label_crit takes it off the popup. Without that last step each crit would leave
    // an invisible label behind.
    label->runAction(lumen::Sequence::create({
        lumen::DelayTime::create(kCritWait),
        lumen::Spawn::create({lumen::MoveBy::create(kCritRise, lumen::Point(0, size.height * kCritRiseHeight)),
                              lumen::Show::create(), lumen::FadeOut::create(kCritRise)}),
        lumen::CallFunc::createN(this, callfuncN_selector(EquipStrengthenLayer::remove_label_crit)),
    }));
}

void EquipStrengthenLayer::remove_label_crit(lumen::Node* label) {
    if (label != nullptr) label->detach(true);
}

void EquipStrengthenLayer::onEnter() {
    LayoutPopup::onEnter();
    ActionManage* actions = ActionManage::shareManager();
    actions->addTargetActionWithForKeyName(kStrengthenReply, this,
                                           sinvocation_selector(EquipStrengthenLayer::on_equip_strengthen_result));
    // Both reply kinds go to the same handler, as their replies are read in the same way.
    actions->addTargetActionWithForKeyName(kStrengthenToTopReply, this,
                                           sinvocation_selector(EquipStrengthenLayer::on_equip_strengthen_result));
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(EquipStrengthenLayer::on_equip_list_change), EQUIP_LIST_CHANGE);
    // Draws the piece set before the popup entered the stage; set_equip_object itself draws
    // nothing.
    upload_info();
}

void EquipStrengthenLayer::onExit() {
    // Matches the observer added in onEnter; the check covers leaving when the engine is already
    // gone.
    if (lumen::Engine* engine = lumen::Engine::current())
        engine->notifications().removeObserver(this, EQUIP_LIST_CHANGE);
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutPopup::onExit();
}

bool EquipStrengthenLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("_label_equip_name", lumen::Label, label_equip_name_);
    LAYOUT_MEMBER("_label_level", lumen::Label, label_level_);
    LAYOUT_MEMBER("_label_p1", lumen::Label, label_p1_);
    LAYOUT_MEMBER("_label_p2", lumen::Label, label_p2_);
    LAYOUT_MEMBER("_label_gold", lumen::Label, label_gold_);
    LAYOUT_MEMBER("_equip_icon", lumen::Sprite, equip_icon_);
    LAYOUT_MEMBER("_btn_strengthen", lumen::Button, btn_strengthen_);
    LAYOUT_MEMBER("_btn_strengthen_to_top", lumen::Button, btn_strengthen_to_top_);
    LAYOUT_MEMBER("_btn_back", lumen::Button, btn_back_);
    LAYOUT_MEMBER("_node_crit", lumen::Node, node_crit_);
    return true;
}

lumen::SEL_Control EquipStrengthenLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", EquipStrengthenLayer::on_back_click);
    LAYOUT_HANDLER("on_strengthen_click", EquipStrengthenLayer::on_strengthen_click);
    LAYOUT_HANDLER("on_strengthen_to_top_click", EquipStrengthenLayer::on_strengthen_to_top_click);
    // A handler name not listed above resolves to none.
    return nullptr;
}
