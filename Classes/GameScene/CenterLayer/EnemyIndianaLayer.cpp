/*
 * Ties the enemies page to the request that fetches its list and to its two tab buttons, leaving
 * the other buttons to the shared page base.
 */
#include "GameScene/CenterLayer/EnemyIndianaLayer.h"

EnemyIndianaLayer::~EnemyIndianaLayer() = default;

void EnemyIndianaLayer::ask() { IndianaLogic::share()->query_relation_enemy_list(); }

void EnemyIndianaLayer::on_indiana_click(lumen::Ref*, unsigned) { SnatchTabs::openIndiana(); }

// This page's own tab: nothing to do.
void EnemyIndianaLayer::on_enemy_click(lumen::Ref*, unsigned) {}

lumen::SEL_Control EnemyIndianaLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_indiana_click", EnemyIndianaLayer::on_indiana_click);
    LAYOUT_HANDLER("on_enemy_click", EnemyIndianaLayer::on_enemy_click);
    // Names other than these two go to the base's lookup.
    return Page::resolveButtonHandler(target, name);
}
