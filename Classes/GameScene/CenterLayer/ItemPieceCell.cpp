/*
 * Draws one chip stack and answers its two buttons. The count comes from the stack, while name,
 * description and icon come from the config row ItemLogic finds for its type. A sale is left to
 * the page, which gets this row as the notification's object and reads the stack from it; the tip
 * is opened here, on the root scene.
 */
#include "GameScene/CenterLayer/ItemPieceCell.h"

#include "GameData/StringConfig.h"
#include "GameData/item_chipObject.h"
#include "GameScene/CenterLayer/PieceTip.h"
#include "Logic/ItemLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

ItemPieceCell::~ItemPieceCell() = default;

void ItemPieceCell::upload_value() {
    if (!stack_) return;
    if (m_pPieceCount_) m_pPieceCount_->setString(NodexUtil::intValueToString(stack_->get_item_count()));
    item_chipObject* kind = ItemLogic::share()->get_item_chip_config(stack_->get_item_type());
    // An unknown kind stops here with the count already set; name, description and icon stay as
    // they were.
    if (kind == nullptr) return;
    StringConfig* texts = StringConfig::shareConfig();
    if (m_pPieceName_) m_pPieceName_->setString(texts->getString(kind->getitem_chip_name()));
    if (m_pPieceDesc_) m_pPieceDesc_->setString(texts->getString(kind->getitem_chip_desc()));
    // The config holds the image name without its extension: "a" asks for the frame "a.png".
    if (m_pPieceIcon_) NodexUtil::replaceSpriteFrame(m_pPieceIcon_.get(), kind->getitem_chip_image_file() + ".png");
}

void ItemPieceCell::on_sell_item_click(lumen::Ref*, unsigned) {
    // Holds the row until post returns, in case an observer takes it out of the table meanwhile.
    lumen::RefPtr<ItemPieceCell> keep(this);
    lumen::Engine::current()->notifications().post(ITEM_PIECE_SELL_NOTIFICATION, this);
}

void ItemPieceCell::on_view_tip_click(lumen::Ref*, unsigned) {
    if (!stack_) return;
    MainScene* root = MainScene::shareScene();
    LM_GUARD(root != nullptr);
    PieceTip* tip = PieceTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip");
    LM_GUARD(tip != nullptr);
    tip->initWithData(ItemLogic::share()->get_item_chip_config(stack_->get_item_type()));
    root->addChild(tip, kTipZ);
}

bool ItemPieceCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pPieceName", lumen::Label, m_pPieceName_);
    LAYOUT_MEMBER("m_pPieceDesc", lumen::Label, m_pPieceDesc_);
    LAYOUT_MEMBER("m_pPieceCount", lumen::Label, m_pPieceCount_);
    LAYOUT_MEMBER("m_pPieceIcon", lumen::Sprite, m_pPieceIcon_);
    return true;
}

lumen::SEL_Control ItemPieceCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_sell_item_click", ItemPieceCell::on_sell_item_click);
    LAYOUT_HANDLER("on_view_tip_click", ItemPieceCell::on_view_tip_click);
    return nullptr;
}
