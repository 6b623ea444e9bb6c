/*
 * Turns a card type id into a portrait: lookUp fills a Look from one of the two card tables, and
 * upload_value spreads it over the sprites and the star row. Setting the id draws nothing by
 * itself; the drawing happens on entering the stage or when the owner calls upload_value. The
 * sprites come from the layout and may be absent, so each is checked before use.
 */
#include "GameScene/CenterLayer/TeamCard.h"

#include "GameData/CardConfig.h"
#include "GameScene/CenterLayer/StarNode.h"
#include "Util/NodexUtil.h"
#include "engine/actions/MoveTo.h"

namespace {

constexpr int kAttackProfession = 1;
constexpr int kSpeedProfession = 2;
constexpr int kDefenceProfession = 3;

// The badge frame of a quality step, or null for a quality without one.
const char* badgeOf(int quality) {
    // Two qualities can share a badge: 4 and 7 have the first, 5 and 8 the second, while 9 has the
    // third to itself.
    switch (quality) {
        case 4:
        case 7: return "ui_duiwu_up1.png";
        case 5:
        case 8: return "ui_duiwu_up2.png";
        case 9: return "ui_duiwu_up3.png";
        default: return nullptr;
    }
}

}  // namespace

TeamCard::~TeamCard() = default;

bool TeamCard::init() {
    // A tint or fade set on the portrait thereby reaches its sprites as well.
    setCascadesColor(true);
    setCascadesOpacity(true);
    return true;
}

// The star row takes the placeholder's position and goes under the same parent, so that the
// position means the same spot. Without such a parent it hangs on the portrait itself. The parent
// keeps the row alive; star_row_ is a plain pointer to it.
void TeamCard::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    StarNode* row = StarNode::create();
    row->set_star_count(0);
    lumen::Node* holder = star_node_ && star_node_->parent() != nullptr ? star_node_->parent() : this;
    if (star_node_) row->setPosition(star_node_->position());
    holder->addChild(row);
    star_row_ = row;
}

// Id 0 means no type was set yet. An owner that sets the id after this point has to call
// upload_value itself.
void TeamCard::onEnter() {
    LayoutNode::onEnter();
    if (card_id_ != 0) upload_value();
}

// The player table is asked first, so an id found in both is drawn as a player card. On false,
// look is left untouched.
bool TeamCard::lookUp(Look& look) const {
    CardConfig* cards = CardConfig::shareConfig();
    if (card_typeObject* row = cards->query_card_type_config_card_id(card_id_)) {
        look = {row->getcard_type_image_file(), row->getcard_type_quality(), row->getcard_type_star(),
                row->getcard_type_profession()};
        return true;
    }
    if (npc_card_typeObject* row = cards->query_npc_card_type_config_card_id(card_id_)) {
        look = {row->getnpc_card_type_image_file(), row->getnpc_card_type_quality(), row->getnpc_card_type_star(),
                row->getnpc_card_type_profession()};
        return true;
    }
    return false;
}

// The frame names are built from the values: quality 5 gives "ui_duiwu_5.png". The lookup comes
// before any drawing, so an unknown type cannot leave a half-changed portrait.
void TeamCard::upload_value() {
    Look look;
    if (!lookUp(look)) return;
    if (card_sprite_) NodexUtil::replaceTexture(card_sprite_.get(), look.image + ".png");
    if (quailty_sprite_) {
        NodexUtil::replaceSpriteFrame(quailty_sprite_.get(),
                                      "ui_duiwu_" + NodexUtil::intValueToString(look.quality) + ".png");
    }
    if (star_row_ != nullptr) star_row_->set_star_count(look.star);
    set_quality_lvl(look.quality);
    showProfession(look.profession);
}

// A profession outside the three keeps the icon already there.
void TeamCard::showProfession(int profession) {
    const char* frame = profession == kAttackProfession    ? "ui_duiwu_gong.png"
                        : profession == kSpeedProfession   ? "ui_duiwu_min.png"
                        : profession == kDefenceProfession ? "ui_duiwu_fang.png"
                                                           : nullptr;
    if (frame != nullptr && profession_sprite_) NodexUtil::replaceSpriteFrame(profession_sprite_.get(), frame);
}

// The badge is hidden and not just left, so a portrait told another type does not keep the old
// one's badge.
void TeamCard::set_quality_lvl(int quality) {
    if (!quality_lvl_sprite_) return;
    const char* badge = badgeOf(quality);
    quality_lvl_sprite_->setVisible(badge != nullptr);
    if (badge != nullptr) NodexUtil::replaceSpriteFrame(quality_lvl_sprite_.get(), badge);
}

void TeamCard::moveToNewPos(lumen::Point point) {
    if (position() == point) return;
    runAction(lumen::MoveTo::create(kMoveSeconds, point));
}

// Does nothing, but gives the layout's button name a handler to resolve to.
void TeamCard::on_select_click(lumen::Ref*, unsigned) {}

bool TeamCard::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("quailty_sprite", lumen::Sprite, quailty_sprite_);
    LAYOUT_MEMBER("card_sprite", lumen::Sprite, card_sprite_);
    LAYOUT_MEMBER("star_node", lumen::Node, star_node_);
    LAYOUT_MEMBER("profession_sprite", lumen::Sprite, profession_sprite_);
    LAYOUT_MEMBER("quality_lvl_sprite", lumen::Sprite, quality_lvl_sprite_);
    return true;
}

lumen::SEL_Control TeamCard::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", TeamCard::on_select_click);
    return nullptr;
}
