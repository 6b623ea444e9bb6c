/*
 * Lists the unions of a card type's class in the table that the shared union list screen provides.
 * Loading the layout puts the table in place of a marker node, and each entry to the stage then
 * refills it for the type set by that time.
 */
#include "GameScene/CenterLayer/ViewUnionLayer.h"

#include "GameData/CardConfig.h"

namespace {

constexpr const char* kOutTimeline = "out";
// A card type's class: the type without its last digit, the quality.
constexpr int kClassDivisor = 10;

}  // namespace

ViewUnionLayer::~ViewUnionLayer() = default;

int ViewUnionLayer::viewedQuality() const {
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card_type_);
    // Quality 0 stands for a type without a row.
    return row != nullptr ? row->getcard_type_quality() : 0;
}

void ViewUnionLayer::upload_value() {
    CardConfig* cards = CardConfig::shareConfig();
    if (cards->query_card_type_config_card_id(card_type_) == nullptr) return;
    // Integer division drops the last digit: type 123 belongs to class 12.
    set_table_list(unionIdsOf(cards->query_card_union_by_class_id(card_type_ / kClassDivisor)));
    reloadList();
}

bool ViewUnionLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

void ViewUnionLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (table_node_) buildTableInPlaceOf(table_node_.get());
}

void ViewUnionLayer::onTimelineDone(const std::string& name) {
    if (name == kOutTimeline) setVisible(false);
}

void ViewUnionLayer::onEnter() {
    UnionListScreen::onEnter();
    upload_value();
}
