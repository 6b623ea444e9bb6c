/*
 * Supplies the purchase popup with the stamina price, allowance and today's count, each fetched
 * from RoleLogic at the moment of the call, and hands the purchase itself to ShopLogic.
 */
#include "GameScene/CenterLayer/ShopStaminaLayer.h"

#include "Logic/RoleLogic.h"
#include "Logic/ShopLogic.h"

ShopStaminaLayer::~ShopStaminaLayer() = default;

int ShopStaminaLayer::price() { return RoleLogic::share()->add_stamina_cost_diamond(); }
int ShopStaminaLayer::allowance() { return RoleLogic::share()->add_stamina_count(); }
int ShopStaminaLayer::today() { return RoleLogic::share()->check_curr_day_add_stamina_count(); }
bool ShopStaminaLayer::mayBuy() { return RoleLogic::share()->check_curr_day_add_stamina(); }
void ShopStaminaLayer::send() { ShopLogic::share()->action_add_stamina(); }
