#include "WarScene/BattleEndUpgrade.h"

#include "NotificationNames.h"
#include "engine/core/Engine.h"

void BattleEndUpgrade::on_click_close(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(battle_levelup_close, this);
    detach(true);
}

lumen::SEL_Control BattleEndUpgrade::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_click_close", BattleEndUpgrade::on_click_close);
    return nullptr;
}
