#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"

WorldBossReward::~WorldBossReward() = default;

// No closing animation yet: back removes the popup at once.
void WorldBossReward::on_back_click(lumen::Ref*, unsigned) { detach(true); }

lumen::SEL_Control WorldBossReward::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", WorldBossReward::on_back_click);
    return nullptr;
}
