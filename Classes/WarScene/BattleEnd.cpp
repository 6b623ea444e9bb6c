#include "WarScene/BattleEnd.h"

#include "NotificationNames.h"
#include "engine/core/Engine.h"

void BattleEnd::on_click_close(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(BATTLEEND_NOTIFICATION, this);
}

lumen::SEL_Control BattleEnd::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_click_close", BattleEnd::on_click_close);
    return nullptr;
}
