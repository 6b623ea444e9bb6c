/*
 * Fills in what the snatch page template leaves to this page: the request for the current tab's
 * players, the cost label and the layout's names. A tab button stores its rob type and then calls
 * ask, which reads it back from curr_rob_type_, so the order matters. prepareRow hands the same
 * value to a row for its later launch.
 */
#include "GameScene/CenterLayer/IndianaLayer.h"

IndianaLayer::~IndianaLayer() = default;

void IndianaLayer::ask() { IndianaLogic::share()->query_indiana(curr_rob_type_); }

void IndianaLayer::on_enemy_click(lumen::Ref*, unsigned) { SnatchTabs::openEnemies(); }

// This page's own tab: nothing to do.
void IndianaLayer::on_indiana_click(lumen::Ref*, unsigned) {}

void IndianaLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    Page::onNodeLoaded(node, loader);
    if (cost_ttf_) cost_ttf_->setString(kCostText);
}

bool IndianaLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("btn_node", lumen::Node, btn_node_);
    LAYOUT_MEMBER("cost_ttf", lumen::Label, cost_ttf_);
    // Names that match nothing above go on to the base page.
    return Page::assignMember(target, name, node);
}

lumen::SEL_Control IndianaLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_1_click", IndianaLayer::on_select_click<1>);
    // One template serves all six buttons; the number in angle brackets is the rob type the button
    // selects.
    LAYOUT_HANDLER("on_select_2_click", IndianaLayer::on_select_click<2>);
    LAYOUT_HANDLER("on_select_3_click", IndianaLayer::on_select_click<3>);
    LAYOUT_HANDLER("on_select_4_click", IndianaLayer::on_select_click<4>);
    LAYOUT_HANDLER("on_select_5_click", IndianaLayer::on_select_click<5>);
    LAYOUT_HANDLER("on_select_6_click", IndianaLayer::on_select_click<6>);
    LAYOUT_HANDLER("on_enemy_click", IndianaLayer::on_enemy_click);
    LAYOUT_HANDLER("on_indiana_click", IndianaLayer::on_indiana_click);
    return Page::resolveButtonHandler(target, name);
}
