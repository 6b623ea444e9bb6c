/*
 * Answers the purchase popup's questions about price, allowance and today's count from RoleLogic
 * and sends the purchase through ShopLogic; it stores nothing, so each call asks again.
 */
#include "GameScene/CenterLayer/ShopAcitityLayer.h"

#include "Logic/RoleLogic.h"
#include "Logic/ShopLogic.h"

ShopAcitityLayer::~ShopAcitityLayer() = default;

int ShopAcitityLayer::price() { return RoleLogic::share()->add_activity_cost_diamond(); }
int ShopAcitityLayer::allowance() { return RoleLogic::share()->add_activity_count(); }
int ShopAcitityLayer::today() { return RoleLogic::share()->check_curr_day_add_activity_count(); }
bool ShopAcitityLayer::mayBuy() { return RoleLogic::share()->check_curr_day_add_activity(); }
void ShopAcitityLayer::send() { ShopLogic::share()->action_add_activity(); }
