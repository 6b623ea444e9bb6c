/*
 * Draws one card's figures, unions and equipment into labels and sprites bound from the layout,
 * and opens other screens for that card. State is little more than the card id: drawing and button
 * handlers fetch the record through get_card_object and stop, or pass on null, when it is gone.
 * Setting a card draws nothing; the caller follows with upload_value, or with action_chanage,
 * which redraws between two timelines. Equipment is numbered in two ways, by icon slot on screen
 * and by position in the game data, and CardEquipLayer converts the first into the second.
 */
#include "GameScene/CenterLayer/TeamShowCardLayer.h"

#include <vector>

#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "GameScene/CenterLayer/TeamCaptainSelectLayer.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "Logic/CardLogic.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

// The in_team mark of the team's captain.
constexpr int kCaptainMark = 2;
const lumen::Color3B kActiveUnion(113, 249, 68);
const lumen::Color3B kInactiveUnion(255, 255, 255);

void setText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

TeamShowCardLayer::~TeamShowCardLayer() = default;

// Id 0 stands for no card, and get_card_object answers null for it without searching the player's
// list.
void TeamShowCardLayer::set_card_object(card_pObject* card) { card_id_ = card != nullptr ? card->get_id() : 0; }

card_pObject* TeamShowCardLayer::get_card_object() const {
    return card_id_ != 0 ? CoreData::shareCoreData()->get_card_by_id(card_id_) : nullptr;
}

void TeamShowCardLayer::upload_value() {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    // Runs before the steps below, which blank the command text and recolour the union labels;
    // their results have to be the last ones written.
    figures_.draw(card);
    // A card type without a row has no command cost to show.
    if (card->get_config() == nullptr) setText(figures_.command.get(), std::string());
    update_equip(card);
    drawUnions(card);
}

void TeamShowCardLayer::drawUnions(card_pObject* card) {
    // With a union row present this method sets just the colour of a label and leaves its text
    // alone.
    card_union_by_class_idObject* unions = card->get_union_config();
    for (size_t k = 0; k < figures_.unionNames.size(); ++k) {
        lumen::Label* label = figures_.unionNames[k].get();
        if (label == nullptr) continue;
        if (unions == nullptr) {
            // A class without a union row names no union.
            label->setString(std::string());
            // Labels are reused from card to card, so the green of an earlier active union is
            // reset along with the text.
            label->setColor(kInactiveUnion);
            continue;
        }
        // The label index k picks the id directly, so figures_.unionNames may not hold more than
        // these four entries; the third label, k = 2, takes union id 3.
        const int ids[] = {
            unions->getcard_union_by_class_id_union_id_1(), unions->getcard_union_by_class_id_union_id_2(),
            unions->getcard_union_by_class_id_union_id_3(), unions->getcard_union_by_class_id_union_id_4()};
        const bool active = CardLogic::share()->check_union_is_activity(ids[k]);
        label->setColor(active ? kActiveUnion : kInactiveUnion);
    }
}

void TeamShowCardLayer::update_equip(card_pObject* card) {
    LM_GUARD(card != nullptr);
    std::vector<equip_pObject*> worn;
    // The list is ordered by equipment position, with position 1 at index 0. The loop relies on an
    // entry for each position it asks for, null where nothing is worn.
    CoreData::shareCoreData()->get_equip_array_by_card_id(card->get_id(), worn);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // The converter takes a 0-based icon index and gives a 1-based position. If icon slot 3
        // (index 2) maps to position 5, worn[4] is drawn into slots_[2].
        const int position = CardEquipLayer::get_equip_position_by_icon_index(slot - 1);
        drawSlot(slots_[static_cast<size_t>(slot - 1)], slot, worn[static_cast<size_t>(position - 1)]);
    }
}

void TeamShowCardLayer::drawSlot(Slot& slot, int slotNumber, equip_pObject* piece) {
    equip_config* equips = equip_config::shareConfig();
    // The row stays null both for an empty slot and for a kind without a row, so one test below
    // covers the two cases.
    equipObject* row = piece != nullptr ? equips->query_equip_by_type_id(piece->get_equip_type()) : nullptr;
    // The name depends on the piece alone, so a piece without a row still gets the name looked up
    // for its type, while an empty slot gets an empty text.
    setText(slot.name.get(), piece != nullptr ? equips->get_equip_name_by_type(piece->get_equip_type()) : "");
    // A piece whose kind has no equipment row shows as an empty slot, so no
    // picture or level of the card shown before stays.
    if (row == nullptr) {
        setText(slot.level.get(), std::string());
        // The empty picture depends on the slot number, so this takes the 1-based icon slot and
        // not the equipment position.
        if (slot.sprite) NodexUtil::replaceSpriteFrame(slot.sprite.get(), CardEquipLayer::emptySlotFrame(slotNumber));
        return;
    }
    // From here on piece is not null, since a row is looked up just for an existing piece. The
    // table keeps the image name without its extension.
    if (slot.sprite) NodexUtil::replaceSpriteFrame(slot.sprite.get(), row->getequip_equip_image() + ".png");
    if (slot.name) slot.name->setColor(equips->get_equip_name_color_by_quality(row->getequip_quality()));
    setText(slot.level.get(), NodexUtil::intValueToString(piece->get_strengthen_level()));
}

// The old figures stay on screen while "out" plays, because set_card_object stores an id without
// drawing. The new card has to be set before that timeline ends.
void TeamShowCardLayer::action_chanage() { runTimeline(kOutTimeline); }

void TeamShowCardLayer::onTimelineDone(const std::string& name) {
    // Ends of other timelines are ignored; if "in" were let through, its own end would redraw and
    // start it again.
    if (name != kOutTimeline) return;
    upload_value();
    runTimeline(kInTimeline);
}

// Takes an equipment position, not an icon slot; a tap handler converts first through selectSlot.
// Numbers outside 1 to 6 are dropped, and so is a request whose card is no longer in the player's
// list.
void TeamShowCardLayer::show_equip_switch_layer(int position) {
    if (position < 1 || position > kSlotCount) return;
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    EquipSwitchLayer::openForCardSlot(this, card_id_, position, kSwitchListTag, kSwitchListZ);
}

void TeamShowCardLayer::on_nature_click(lumen::Ref*, unsigned) {
    // The card may be null here and in on_skill_click; that case is left to CardPageTabs::open,
    // while the level-up and replace handlers test it themselves.
    CardPageTabs::open<CardNatureLayer>("CardNatureLayer", get_card_object(), E_RETURN_TEAM);
}

void TeamShowCardLayer::on_skill_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardSkillLayer>("CardSkillLayer", get_card_object(), E_RETURN_TEAM);
}

void TeamShowCardLayer::on_uplevel_click(lumen::Ref*, unsigned) {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    CardUpgradeLayer* popup = CardUpgradeLayer::createCCBNodeAndAnmitionmanage("CardUpgradeLayer", "CardUpgradeLayer");
    LM_GUARD(popup != nullptr);
    // The card is handed over before addChild, so the popup already has it when it enters the
    // stage.
    popup->setCard(card);
    game->addChild(popup, kOpenedZ);
}

void TeamShowCardLayer::on_replace_click(lumen::Ref*, unsigned) {
    card_pObject* card = get_card_object();
    if (card == nullptr) return;
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    // The captain is changed through a picker of its own, which is given no card id from here.
    if (card->get_in_team() == kCaptainMark) {
        TeamCaptainSelectLayer* picker =
            TeamCaptainSelectLayer::createCCBNodeAndAnmitionmanage("TeamCaptainSelectLayer", "TeamCaptainSelectLayer");
        LM_GUARD(picker != nullptr);
        game->addChild(picker, kOpenedZ);
        return;
    }
    TeamSelectLayer* picker = TeamSelectLayer::createCCBNodeAndAnmitionmanage("TeamSelectLayer", "TeamSelectLayer");
    LM_GUARD(picker != nullptr);
    // The kept id becomes the card to replace, and guard mode stays at its default, off. With card
    // 57 shown and card 81 picked, the picker asks for action_switch_team_card_one_by_one(57, 81).
    picker->set_curr_card_type(card_id_);
    game->addChild(picker, kOpenedZ);
}

void TeamShowCardLayer::selectSlot(int slot) {
    // Uses the same conversion as update_equip, so a tap opens the list for the position whose
    // piece is drawn in that slot.
    show_equip_switch_layer(CardEquipLayer::get_equip_position_by_icon_index(slot - 1));
}

void TeamShowCardLayer::on_select_equip_1_click(lumen::Ref*, unsigned) { selectSlot(1); }
void TeamShowCardLayer::on_select_equip_2_click(lumen::Ref*, unsigned) { selectSlot(2); }
void TeamShowCardLayer::on_select_equip_3_click(lumen::Ref*, unsigned) { selectSlot(3); }
void TeamShowCardLayer::on_select_equip_4_click(lumen::Ref*, unsigned) { selectSlot(4); }
void TeamShowCardLayer::on_select_equip_5_click(lumen::Ref*, unsigned) { selectSlot(5); }
void TeamShowCardLayer::on_select_equip_6_click(lumen::Ref*, unsigned) { selectSlot(6); }

void TeamShowCardLayer::onEnter() {
    LayoutNode::onEnter();
    lumen::Engine::current()->frames().loadSheet(kIconSheet);
}

bool TeamShowCardLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The shared figures get the first chance at a name; one they accept never reaches the slot
    // bindings below.
    if (figures_.assignMember(name, node)) return true;
    // The number in a layout name is the icon slot, one above its index in slots_:
    // "_label_equip_4", "_label_level_4" and "equip_icon_4_sprite" all fill slots_[3].
    LAYOUT_MEMBER("_label_equip_1", lumen::Label, slots_[0].name);
    LAYOUT_MEMBER("_label_equip_2", lumen::Label, slots_[1].name);
    LAYOUT_MEMBER("_label_equip_3", lumen::Label, slots_[2].name);
    LAYOUT_MEMBER("_label_equip_4", lumen::Label, slots_[3].name);
    LAYOUT_MEMBER("_label_equip_5", lumen::Label, slots_[4].name);
    LAYOUT_MEMBER("_label_equip_6", lumen::Label, slots_[5].name);
    LAYOUT_MEMBER("_label_level_1", lumen::Label, slots_[0].level);
    LAYOUT_MEMBER("_label_level_2", lumen::Label, slots_[1].level);
    LAYOUT_MEMBER("_label_level_3", lumen::Label, slots_[2].level);
    LAYOUT_MEMBER("_label_level_4", lumen::Label, slots_[3].level);
    LAYOUT_MEMBER("_label_level_5", lumen::Label, slots_[4].level);
    LAYOUT_MEMBER("_label_level_6", lumen::Label, slots_[5].level);
    LAYOUT_MEMBER("equip_icon_1_sprite", lumen::Sprite, slots_[0].sprite);
    LAYOUT_MEMBER("equip_icon_2_sprite", lumen::Sprite, slots_[1].sprite);
    LAYOUT_MEMBER("equip_icon_3_sprite", lumen::Sprite, slots_[2].sprite);
    LAYOUT_MEMBER("equip_icon_4_sprite", lumen::Sprite, slots_[3].sprite);
    LAYOUT_MEMBER("equip_icon_5_sprite", lumen::Sprite, slots_[4].sprite);
    LAYOUT_MEMBER("equip_icon_6_sprite", lumen::Sprite, slots_[5].sprite);
    // A name that matches nothing also ends in true.
    return true;
}

lumen::SEL_Control TeamShowCardLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    // These texts must match the handler names in the layout file; an unmatched name gives a null
    // handler.
    LAYOUT_HANDLER("on_nature_click", TeamShowCardLayer::on_nature_click);
    LAYOUT_HANDLER("on_uplevel_click", TeamShowCardLayer::on_uplevel_click);
    LAYOUT_HANDLER("on_replace_click", TeamShowCardLayer::on_replace_click);
    LAYOUT_HANDLER("on_skill_click", TeamShowCardLayer::on_skill_click);
    LAYOUT_HANDLER("on_select_equip_1_click", TeamShowCardLayer::on_select_equip_1_click);
    LAYOUT_HANDLER("on_select_equip_2_click", TeamShowCardLayer::on_select_equip_2_click);
    LAYOUT_HANDLER("on_select_equip_3_click", TeamShowCardLayer::on_select_equip_3_click);
    LAYOUT_HANDLER("on_select_equip_4_click", TeamShowCardLayer::on_select_equip_4_click);
    LAYOUT_HANDLER("on_select_equip_5_click", TeamShowCardLayer::on_select_equip_5_click);
    LAYOUT_HANDLER("on_select_equip_6_click", TeamShowCardLayer::on_select_equip_6_click);
    return nullptr;
}
