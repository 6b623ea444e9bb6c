/*
 * Takes a gift code through an edit box laid over a frame, copies each change into a label, and
 * sends the label's text when the done button is clicked. The reply comes to
 * on_active_gift_code_result, which shows an error or opens the reward popup. The node registers
 * for that reply on entering the stage and withdraws on leaving it, so the two steps must stay
 * paired.
 */
#include "GameScene/CenterLayer/GiftCodeInputNode.h"

#include "GameScene/DropShowViewLayer.h"
#include "Logic/DropList.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexJson.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kReplyKey = KIND_KEY(ACTION_ACTIVE_GIFT_CODE);
// The rows the code gave, among the reply's members.
constexpr const char* kDrops = "drops";

void moveToX(lumen::Node* node, float x) { node->setPosition(x, node->position().y); }

}  // namespace

GiftCodeInputNode::~GiftCodeInputNode() = default;

std::string GiftCodeInputNode::code() const {
    // Read from the label, because the box is emptied when editing ends; without a label the code
    // is empty.
    return _label_input_code_ ? _label_input_code_->getString() : std::string();
}

void GiftCodeInputNode::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    lumen::NinePatch* frame = _input_sprite_.get();
    // The box needs the frame for its size and place and the frame's parent to hold it; without
    // them code_box_ stays null.
    LM_GUARD(frame != nullptr && frame->parent() != nullptr);
    lumen::EditBox* box = lumen::EditBox::create(frame->contentSize(), lumen::NinePatch::create(kBoxImage));
    box->setAnchor(frame->anchor());
    box->setPosition(frame->position());
    box->setFontSize(kCodeFontSize);
    box->setMaxLength(kCodeMaxLength);
    box->setDelegate(this);
    box->setInputMode(lumen::EditBox::InputMode::Numeric);
    // The edit callbacks compare this tag and ignore any box that carries another.
    frame->parent()->addChild(box, 0, kCodeBoxTag);
    code_box_ = box;
}

void GiftCodeInputNode::editBegan(lumen::EditBox* box) {
    if (box->tag() != kCodeBoxTag) return;
    moveToX(box, kEditingX);
    // The old code goes as soon as editing begins, so an edit that ends with nothing typed leaves
    // an empty code.
    if (_label_input_code_) _label_input_code_->setString(std::string());
}

void GiftCodeInputNode::textChanged(lumen::EditBox* box, const std::string& text) {
    if (box->tag() != kCodeBoxTag) return;
    if (_label_input_code_) _label_input_code_->setString(text);
}

void GiftCodeInputNode::editEnded(lumen::EditBox* box) {
    if (box->tag() != kCodeBoxTag) return;
    // The box returns to the label's x, while its y was never changed.
    if (_label_input_code_) moveToX(box, _label_input_code_->position().x);
    // The label keeps the code.
    box->setText(std::string());
}

void GiftCodeInputNode::on_done_click(lumen::Ref*, unsigned) {
    ActionManage::shareManager()->action_send_active_gift_code(code());
}

void GiftCodeInputNode::on_cancel_click(lumen::Ref*, unsigned) { detach(true); }

void GiftCodeInputNode::on_active_gift_code_result(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    // Zero means success; another value goes to the error alert as its code, and no reward popup
    // opens.
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    const std::string data = reply->get_reuslt_all_data();
    lumen::logDebug("result: %s", data.c_str());
    // The rows come beside the change set of what they gave ("game_role",
    // "list_item", ...), so they are read from the whole reply, not from
    // its highest-sorting member.
    lumen::Array* rows = DropList::build(NodexJson::parserToKey(data, kDrops), DropMerge::none);
    DropShowViewLayer* popup =
        DropShowViewLayer::createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer");
    // The reply has already reported success, so without the popup only the display of the drops
    // is lost.
    if (popup == nullptr) return;
    popup->set_drop_object_list(rows);
    // As a child of this node, the reward popup goes with it when the player cancels.
    addChild(popup);
}

bool GiftCodeInputNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("_label_input_code", lumen::Label, _label_input_code_);
    LAYOUT_MEMBER("_input_sprite", lumen::NinePatch, _input_sprite_);
    return true;
}

lumen::SEL_Control GiftCodeInputNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", GiftCodeInputNode::on_done_click);
    LAYOUT_HANDLER("on_cancel_click", GiftCodeInputNode::on_cancel_click);
    return nullptr;
}

void GiftCodeInputNode::onEnter() {
    LayoutNode::onEnter();
    // The key ties this handler to replies of the gift-code action, the one on_done_click sends.
    ActionManage::shareManager()->addTargetActionWithForKeyName(
        kReplyKey, this, sinvocation_selector(GiftCodeInputNode::on_active_gift_code_result));
}

void GiftCodeInputNode::onExit() {
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}
