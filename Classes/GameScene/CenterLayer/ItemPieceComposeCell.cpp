/*
 * Draws one compose recipe: the portrait and name of the card it makes, the chip's name, and the
 * chips owned against those needed. The portrait node is created once, when the layout has loaded,
 * and upload_value only changes its card id. Both buttons post the cell itself, leaving the action
 * to whoever observes the notification.
 */
#include "GameScene/CenterLayer/ItemPieceComposeCell.h"

#include "GameData/StringConfig.h"
#include "GameData/card_typeObject.h"
#include "GameData/item_chipObject.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "NotificationNames.h"
#include "Util/TextFormat.h"
#include "engine/core/Engine.h"

namespace {

// The chips owned and the chips the recipe needs.
constexpr const char* kCountFormat = "%d/%d";

}  // namespace

ItemPieceComposeCell::~ItemPieceComposeCell() = default;

void ItemPieceComposeCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    portrait_ = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    // The portrait hangs under m_pPieceIcon, so that member must be assigned before this runs.
    LM_GUARD(portrait_ && m_pPieceIcon_);
    portrait_->setScale(kPortraitScale);
    m_pPieceIcon_->addChild(portrait_.get());
}

void ItemPieceComposeCell::upload_value() {
    if (!recipe_) return;
    // The portrait draws itself when it enters the stage.
    if (portrait_) portrait_->set_card_id(recipe_->getitem_chip_compound_id());
    StringConfig* texts = StringConfig::shareConfig();
    card_typeObject* card = recipe_->get_card_config();
    item_chipObject* chip = recipe_->get_config();
    // A missing card or chip row blanks its label, so no text of an earlier recipe remains.
    if (m_pPieceName_)
        m_pPieceName_->setString(card != nullptr ? texts->getString(card->getcard_type_card_name()) : "");
    if (m_pPieceDesc_) m_pPieceDesc_->setString(chip != nullptr ? texts->getString(chip->getitem_chip_name()) : "");
    if (m_pPieceCount_) {
        // The owned count is not capped at the need: 45 chips for a recipe of 30 read "45/30".
        m_pPieceCount_->setString(TextFormat::fill(
            kCountFormat, {recipe_->get_item_chip_count(), recipe_->getitem_chip_compound_need_chip_count()}));
    }
}

void ItemPieceComposeCell::on_compose_click(lumen::Ref*, unsigned) {
    // An exact match is enough: with 30 needed, 30 owned posts the request and 29 does nothing.
    if (!recipe_ || recipe_->get_item_chip_count() < recipe_->getitem_chip_compound_need_chip_count()) return;
    // Keeps the cell alive until post returns, should an observer remove it.
    lumen::RefPtr<ItemPieceComposeCell> keep(this);
    lumen::Engine::current()->notifications().post(ITEMCOMPOSE_NOTIFICATION, this);
}

// Posts whatever the chip count, and even without a recipe, so an observer must check the recipe
// itself.
void ItemPieceComposeCell::on_show_view_click(lumen::Ref*, unsigned) {
    lumen::RefPtr<ItemPieceComposeCell> keep(this);
    lumen::Engine::current()->notifications().post(ITEMCOMPOSECELL_SHOW_VIEW_NOTIFICATION, this);
}

bool ItemPieceComposeCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pPieceName", lumen::Label, m_pPieceName_);
    LAYOUT_MEMBER("m_pPieceDesc", lumen::Label, m_pPieceDesc_);
    LAYOUT_MEMBER("m_pPieceCount", lumen::Label, m_pPieceCount_);
    LAYOUT_MEMBER("m_pPieceIcon", lumen::Node, m_pPieceIcon_);
    return true;
}

lumen::SEL_Control ItemPieceComposeCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_compose_click", ItemPieceComposeCell::on_compose_click);
    LAYOUT_HANDLER("on_show_view_click", ItemPieceComposeCell::on_show_view_click);
    return nullptr;
}
