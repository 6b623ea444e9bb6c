/*
 * Builds a ranking row in two stages: loading the layout puts one scaled-down portrait in each
 * card place, and each later fill only rewrites the labels, hands the portraits their card ids and
 * shows or hides the places. The player must be set before upload_value, which reads everything
 * from it. Portraits are made once and reused, so refilling a recycled row creates no new ones.
 */
#include "GameScene/CenterLayer/BattlePassLevelRankCell.h"

#include "GameScene/CenterLayer/TeamCard.h"
#include "Util/NodexUtil.h"

namespace {

constexpr const char* kPortraitFile = "TeamCard";

void showNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

}  // namespace

BattlePassLevelRankCell::~BattlePassLevelRankCell() = default;

void BattlePassLevelRankCell::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // A place missing from the layout, or a portrait that could not be created, leaves
    // portraits_[k] null; the fill therefore tests both again.
    for (size_t k = 0; k < kCardCount; ++k) {
        if (!card_node_[k]) continue;
        TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage(kPortraitFile, kPortraitFile);
        if (portrait == nullptr) continue;
        portrait->setScale(kPortraitScale);
        card_node_[k]->addChild(portrait);
        portraits_[k] = portrait;
    }
}

// The portraits redraw themselves as the row enters the stage, which a
// list row does each time it is filled.
void BattlePassLevelRankCell::upload_value() {
    if (!rank_) return;
    if (name_ttf_) name_ttf_->setString(rank_->get_role_name());
    showNumber(max_level_ttf_.get(), rank_->get_max_level());
    showNumber(rank_count_ttf_.get(), rank_->get_rank());
    const int cardTypes[kCardCount] = {rank_->get_card_type_1(), rank_->get_card_type_2(), rank_->get_card_type_3(),
                                       rank_->get_card_type_4(), rank_->get_card_type_5()};
    // Every place is hidden first, because a recycled row may still show the former player's
    // cards. With card types 12, 0, 7, 0, 0 only places 0 and 2 come back, and the gap between
    // them is not closed up.
    for (size_t k = 0; k < kCardCount; ++k) {
        if (card_node_[k]) card_node_[k]->setVisible(false);
    }
    for (size_t k = 0; k < kCardCount; ++k) {
        if (cardTypes[k] == 0 || !card_node_[k]) continue;
        card_node_[k]->setVisible(true);
        if (portraits_[k] != nullptr) portraits_[k]->set_card_id(cardTypes[k]);
    }
}

bool BattlePassLevelRankCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("max_level_ttf", lumen::Label, max_level_ttf_);
    LAYOUT_MEMBER("rank_count_ttf", lumen::Label, rank_count_ttf_);
    LAYOUT_MEMBER("card_node_1", lumen::Node, card_node_[0]);
    LAYOUT_MEMBER("card_node_2", lumen::Node, card_node_[1]);
    LAYOUT_MEMBER("card_node_3", lumen::Node, card_node_[2]);
    LAYOUT_MEMBER("card_node_4", lumen::Node, card_node_[3]);
    LAYOUT_MEMBER("card_node_5", lumen::Node, card_node_[4]);
    return true;
}
