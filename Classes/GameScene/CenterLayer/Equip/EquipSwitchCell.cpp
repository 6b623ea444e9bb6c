/*
 * Draws one equipment row from the player state and turns its button taps into notifications and
 * popups. The row stores the piece's id, not the record, so drawing and popups search the owned
 * list again at each use. Everything visible goes through upload_value, which runs on a list's
 * request, on entering the stage and on EQUIP_LIST_CHANGE. The cell type and sell mode have to be
 * set before it, since it picks the buttons from them. The sheets_loaded_ flag pairs each load of
 * the sprite sheets with one release, in onExit or the destructor.
 */
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"

#include "ControllScene/GuideTags.h"
#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/Equip/EquipInformationLayer.h"
#include "GameScene/CenterLayer/Equip/EquipStrengthenLayer.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/core/Engine.h"

namespace {

// The popups the row's buttons open, on the in-game root.
constexpr int kPopupZ = 4;
const lumen::Color3B kWearerColour(0, 0, 255);

void setText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void showNode(lumen::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

EquipSwitchCell::~EquipSwitchCell() {
    // A row drawn but never put on the stage still holds its sheets.
    lumen::Engine* engine = lumen::Engine::current();
    // The flag is still set here only if no onExit has released the sheets since the last load.
    if (sheets_loaded_ && engine != nullptr) {
        engine->frames().unloadSheet(kIconSheet);
        engine->frames().unloadSheet(kCardSheet);
    }
}

// Returns the first owned record whose id matches. The id 0 stands for no piece, and the loop
// condition tests it first, so 0 gives null without looking at an entry. A null list gives null
// too, and entries of another type are passed over.
equip_pObject* EquipSwitchCell::pieceOf(int id) {
    lumen::Array* list = CoreData::shareCoreData()->get_my_equip_list();
    for (size_t i = 0; id != 0 && list != nullptr && i < list->count(); ++i) {
        auto* piece = dynamic_cast<equip_pObject*>(list->at(i));
        if (piece != nullptr && piece->get_id() == id) return piece;
    }
    return nullptr;
}

void EquipSwitchCell::set_equip_object(equip_pObject* piece) { equip_id_ = piece != nullptr ? piece->get_id() : 0; }

equip_pObject* EquipSwitchCell::get_equip_object() const { return pieceOf(equip_id_); }

// An early return leaves the row as it was last drawn: without a piece or its equipment row, no
// label or star is touched.
void EquipSwitchCell::upload_value() {
    // A list draws its rows before they enter the stage: the stars and the
    // icon need their sheets from the first draw.
    loadSheets();
    equip_pObject* piece = get_equip_object();
    if (piece == nullptr) return;
    equip_config* equips = equip_config::shareConfig();
    equipObject* row = equips->query_equip_by_type_id(piece->get_equip_type());
    if (row == nullptr) return;
    update_quality_star(row->getequip_quality());
    if (name_ttf_) {
        name_ttf_->setString(text(row->getequip_name()));
        name_ttf_->setColor(equips->get_equip_name_color_by_quality(row->getequip_quality()));
    }
    showStatLines(piece);
    if (equip_sprite_) NodexUtil::replaceSpriteFrame(equip_sprite_.get(), row->getequip_equip_image() + ".png");
    setText(label_level_.get(), NodexUtil::intValueToString(piece->get_strengthen_level()));
    showWearer(piece);
    if (!is_sell_mode_) showOwnButtons();
}

// Packs the positive stats into the label slots without gaps. With values of 120, 0, 35, 0, 0 and
// 8 in the order of kStats, the first three labels read +120, +35 and +8 with their stat names,
// and the fourth stays blank.
void EquipSwitchCell::showStatLines(equip_pObject* piece) {
    equip_config* equips = equip_config::shareConfig();
    // Slots are blanked first, so a redraw with fewer stats leaves no old text behind.
    for (auto& label : label_add_) {
        setText(label.get(), std::string());
        if (label) label->setColor(equips->get_property_color());
    }
    // This order is the order on screen, and it decides which stats are dropped when more than
    // kStatLines are positive: the last ones. Each constant serves both as the property's key and
    // as the string id of its name.
    static const int kStats[] = {equip_config::kStatHp,   equip_config::kStatAttack, equip_config::kStatDefense,
                                 equip_config::kStatCrit, equip_config::kStatAvoid,  equip_config::kStatSpeed};
    int line = 0;
    for (int stat : kStats) {
        if (line >= kStatLines) break;
        const int value = equips->get_equip_property_by_string_id(piece, stat);
        if (value <= 0) continue;
        setText(label_add_[line++].get(), TextFormat::fill("+%d %s", {value, text(stat)}));
    }
}

// The label is blanked before the other tests, so an unworn piece, a missing card, an empty format
// or an unknown card type ends with an empty label instead of the wearer drawn before.
void EquipSwitchCell::showWearer(equip_pObject* piece) {
    if (!label_card_name_) return;
    label_card_name_->setString(std::string());
    if (piece->get_card_id() == 0) return;
    card_pObject* card = CoreData::shareCoreData()->get_card_by_id(piece->get_card_id());
    const std::string format = text(kWearerText);
    if (card == nullptr || format.empty()) return;
    // The name takes two lookups: the piece's card id gives the player's card, and that card's
    // type gives the configuration row with the name's string id.
    card_typeObject* type = CardConfig::shareConfig()->query_card_type_config_card_id(card->get_card_type());
    if (type == nullptr) return;
    label_card_name_->setString(TextFormat::fill(format, {text(type->getcard_type_card_name())}));
    label_card_name_->setColor(kWearerColour);
}

void EquipSwitchCell::showOwnButtons() {
    const bool candidate = cell_type_ == kCandidateCell;
    showNode(btn_select_.get(), candidate);
    showNode(btn_strengthen_.get(), !candidate);
}

// The step between stars is half the frame's content width: with a width of 40, three stars stand
// at x 0, 20 and 40. A count of 0 just clears the old ones.
void EquipSwitchCell::update_quality_star(int count) {
    if (!quality_star_) return;
    while (!quality_star_->children().empty()) quality_star_->removeChild(quality_star_->children().back());
    for (int i = 0; i < count; ++i) {
        lumen::Sprite* star = lumen::Sprite::createWithFrameName(kStarFrame);
        if (star == nullptr) return;
        star->setScale(kStarScale);
        star->setPosition(static_cast<float>(i) * star->contentSize().width * 0.5f, 0);
        quality_star_->addChild(star);
    }
}

void EquipSwitchCell::setSellState(bool selected) {
    selected_ = selected;
    showNode(m_pSellSelect_.get(), selected);
}

void EquipSwitchCell::setCellBtnVisiable(bool visible) {
    if (visible) {
        if (cell_type_ == kCandidateCell) {
            showNode(btn_select_.get(), true);
        } else {
            showNode(btn_strengthen_.get(), true);
        }
    } else {
        showNode(btn_equip_.get(), false);
        showNode(btn_select_.get(), false);
        showNode(btn_strengthen_.get(), false);
    }
    // upload_value reads this flag and skips showOwnButtons while it is set; otherwise a redraw on
    // EQUIP_LIST_CHANGE would bring the buttons back in the middle of a sale.
    is_sell_mode_ = !visible;
}

// The row itself travels as the notification's object; EquipSwitchLayer casts it back to learn
// which piece was tapped.
void EquipSwitchCell::post(const char* name) { lumen::Engine::current()->notifications().post(name, this); }

void EquipSwitchCell::on_select_click(lumen::Ref*, unsigned) { post(EQUIP_SWITCH_CELL_ON_SELECT_CLICK); }
void EquipSwitchCell::on_cell_click(lumen::Ref*, unsigned) { post(EQUIP_SWITCH_CELL_ON_CELL_CLICK); }

void EquipSwitchCell::on_equip_click(lumen::Ref*, unsigned) {
    post(EQUIP_SWITCH_CELL_ON_EQUIP_CLICK);
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    auto* popup = EquipInformationLayer::createCCBNodeAndAnmitionmanage(
        EquipInformationLayer::kFile, EquipInformationLayer::kFile, get_equip_object());
    LM_GUARD(popup != nullptr);
    popup->setTag(kEquipInformationTag);
    popup->update_table_list();
    game->addChild(popup, kPopupZ);
}

void EquipSwitchCell::on_strengthen_click(lumen::Ref*, unsigned) {
    post(EQUIP_SWITCH_CELL_ON_STRENGTHEN_CLICK);
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    auto* popup = EquipStrengthenLayer::createCCBNodeAndAnmitionmanage("EquipStrengthenLayer", "EquipStrengthenLayer");
    LM_GUARD(popup != nullptr);
    equip_pObject* piece = get_equip_object();
    popup->set_equip_object(piece);
    // If the piece is gone by now, the popup gets a null record and the id 0.
    popup->set_equip_id(piece != nullptr ? piece->get_id() : 0);
    popup->setTag(kEquipStrengthenTag);
    game->addChild(popup, kPopupZ);
}

void EquipSwitchCell::on_equip_list_change(lumen::Ref*) { upload_value(); }

// The row observes list changes only between onEnter and onExit, so the redraw here picks up what
// changed while it was off the stage. It also loads the sheets again if an earlier onExit gave
// them up.
void EquipSwitchCell::onEnter() {
    LayoutNode::onEnter();
    lumen::Engine* engine = lumen::Engine::current();
    engine->notifications().addObserver(this, notification_selector(EquipSwitchCell::on_equip_list_change),
                                        EQUIP_LIST_CHANGE);
    upload_value();
}

// Each upload_value calls this, but the flag lets only the first call load. Without an engine the
// flag stays false, and the next draw tries again.
void EquipSwitchCell::loadSheets() {
    lumen::Engine* engine = lumen::Engine::current();
    if (sheets_loaded_ || engine == nullptr) return;
    engine->frames().loadSheet(kIconSheet);
    engine->frames().loadSheet(kCardSheet);
    sheets_loaded_ = true;
}

void EquipSwitchCell::onExit() {
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, EQUIP_LIST_CHANGE);
        if (sheets_loaded_) {
            engine->frames().unloadSheet(kIconSheet);
            engine->frames().unloadSheet(kCardSheet);
            // Cleared so that the destructor doesn't unload the sheets a second time and the next
            // onEnter loads them again.
            sheets_loaded_ = false;
        }
    }
    LayoutNode::onExit();
}

// Binds the layout's nodes to the members by name; the pointers are empty until then, so the
// drawing methods test them. The stat labels count from 1 in the layout and from 0 in label_add_,
// so _label_add_4 fills the last slot, label_add_[3].
bool EquipSwitchCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("equip_sprite", lumen::Sprite, equip_sprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("_label_add_1", lumen::Label, label_add_[0]);
    LAYOUT_MEMBER("_label_add_2", lumen::Label, label_add_[1]);
    LAYOUT_MEMBER("_label_add_3", lumen::Label, label_add_[2]);
    LAYOUT_MEMBER("_label_add_4", lumen::Label, label_add_[3]);
    LAYOUT_MEMBER("_label_level", lumen::Label, label_level_);
    LAYOUT_MEMBER("_label_card_name", lumen::Label, label_card_name_);
    LAYOUT_MEMBER("_btn_select", lumen::Button, btn_select_);
    LAYOUT_MEMBER("_btn_strengthen", lumen::Button, btn_strengthen_);
    LAYOUT_MEMBER("_btn_equip", lumen::Button, btn_equip_);
    LAYOUT_MEMBER("_quality_star", lumen::Node, quality_star_);
    LAYOUT_MEMBER("m_pSellSelect", lumen::Node, m_pSellSelect_);
    return true;
}

lumen::SEL_Control EquipSwitchCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", EquipSwitchCell::on_select_click);
    LAYOUT_HANDLER("on_cell_click", EquipSwitchCell::on_cell_click);
    LAYOUT_HANDLER("on_equip_click", EquipSwitchCell::on_equip_click);
    LAYOUT_HANDLER("on_strengthen_click", EquipSwitchCell::on_strengthen_click);
    return nullptr;
}
