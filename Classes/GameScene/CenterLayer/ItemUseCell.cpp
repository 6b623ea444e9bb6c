/*
 * Draws one item stack as a bag row and turns its buttons into requests. The stack has to be set
 * before upload_value(), which copies the type row's icon and texts and the stack's count into the
 * layout nodes that were bound. Use and sell post a notification carrying the row itself, so an
 * observer can read the stack from it, while the tip button builds and opens its popup directly.
 */
#include "GameScene/CenterLayer/ItemUseCell.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/ItemTip.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

ItemUseCell::~ItemUseCell() = default;

void ItemUseCell::upload_value() {
    if (!item_) return;
    item_typeObject* kind = item_->get_item_config();
    // A kind without a row draws nothing (its stack cannot be shown).
    if (kind == nullptr) return;
    StringConfig* texts = StringConfig::shareConfig();
    // The row holds the bare image name and the frame name adds the suffix: "sword" is looked up
    // as "sword.png".
    if (icon_sprite_) NodexUtil::replaceSpriteFrame(icon_sprite_.get(), kind->getitem_type_image_file() + ".png");
    if (item_name_ttf_) item_name_ttf_->setString(texts->getString(kind->getitem_type_name()));
    if (item_detail_ttf_) item_detail_ttf_->setString(texts->getString(kind->getitem_type_desc()));
    if (item_count_ttf_) {
        item_count_ttf_->setString(NodexUtil::intValueToString(item_->get_item_count()));
        if (item_count_ttf_->parent() != nullptr) item_count_ttf_->parent()->setChildZ(item_count_ttf_.get(), 1);
    }
    if (use_btn_) {
        // A usage target of 1 leaves the button unhighlighted and touchable; a target of 2
        // highlights it and turns touches off. Both states are written on every draw, so a row
        // given another stack does not keep the old one.
        const bool usable = kind->getitem_type_usage_target() == kUsedOnRole;
        use_btn_->setHighlighted(!usable);
        use_btn_->setTouchEnabled(usable);
    }
}

void ItemUseCell::on_use_click(lumen::Ref*, unsigned) {
    // Holds the row until post() returns, in case an observer drops the last other reference to
    // it.
    lumen::RefPtr<ItemUseCell> keep(this);
    lumen::Engine::current()->notifications().post(ITEMUSECELL_ON_USE_CLICK, this);
}

void ItemUseCell::on_sell_item_click(lumen::Ref*, unsigned) {
    lumen::RefPtr<ItemUseCell> keep(this);
    lumen::Engine::current()->notifications().post(ITEMUSECELL_ON_SELL_CLICK, this);
}

void ItemUseCell::on_view_tip_click(lumen::Ref*, unsigned) {
    if (!item_) return;
    MainScene* root = MainScene::shareScene();
    LM_GUARD(root != nullptr);
    ItemTip* tip = ItemTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip");
    LM_GUARD(tip != nullptr);
    tip->initWithData(item_->get_item_config());
    root->addChild(tip, kTipZ);
}

bool ItemUseCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, icon_sprite_);
    LAYOUT_MEMBER("item_name_ttf", lumen::Label, item_name_ttf_);
    LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
    LAYOUT_MEMBER("item_detail_ttf", lumen::Label, item_detail_ttf_);
    LAYOUT_MEMBER("use_btn", lumen::Button, use_btn_);
    return true;
}

lumen::SEL_Control ItemUseCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_use_click", ItemUseCell::on_use_click);
    LAYOUT_HANDLER("on_sell_item_click", ItemUseCell::on_sell_item_click);
    LAYOUT_HANDLER("on_view_tip_click", ItemUseCell::on_view_tip_click);
    return nullptr;
}
