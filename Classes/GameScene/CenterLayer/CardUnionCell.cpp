/*
 * Fills one union row: its texts come from the union's configuration, its card strip from the card
 * logic. onNodeLoaded creates the strip, and upload_value then refills it for each union shown.
 */
#include "GameScene/CenterLayer/CardUnionCell.h"

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/UnionCard.h"
#include "Logic/CardLogic.h"

CardUnionCell::~CardUnionCell() = default;

void CardUnionCell::upload_value(int union_id, int quality) {
    card_unionObject* row = CardConfig::shareConfig()->query_card_union(union_id);
    StringConfig* strings = StringConfig::shareConfig();
    // An unknown union id empties both texts, so those of an earlier union do not linger.
    const std::string desc = row != nullptr ? strings->getString(row->getcard_union_desc()) : std::string();
    const std::string name = row != nullptr ? strings->getString(row->getcard_union_name()) : std::string();
    CardPopupUtil::showText(union_detail_ttf_.get(), desc.c_str());
    CardPopupUtil::showText(union_name_ttf_.get(), name.c_str());
    if (strip_ != nullptr) strip_->set_card_list(CardLogic::share()->get_card_type_for_union_type(union_id, quality));
}

void CardUnionCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    strip_ = UnionCard::create();
    // The strip becomes a sibling of team_card_node, since the copied position is relative to that
    // node's parent. The cell itself is the holder when there is no such parent.
    lumen::Node* holder = team_card_node_ && team_card_node_->parent() != nullptr ? team_card_node_->parent() : this;
    if (team_card_node_) strip_->setPosition(team_card_node_->position());
    holder->addChild(strip_);
}

bool CardUnionCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    LAYOUT_MEMBER("union_detail_ttf", lumen::Label, union_detail_ttf_);
    LAYOUT_MEMBER("union_name_ttf", lumen::Label, union_name_ttf_);
    return true;
}
