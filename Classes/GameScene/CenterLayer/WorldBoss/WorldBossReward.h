#pragma once
#include <string>

#include "LayoutPopup.h"
#include "PoCpp/world_boss_object.h"
#include "engine/base/RefPtr.h"

// The world-boss reward popup that the home page lays over the in-game root
// when the results of a boss fight wait. Its least form: the popup's layout
// with its title, the boss it was handed, and its back button, which closes
// it.
class WorldBossReward : public LayoutPopup<WorldBossReward> {
public:
    LAYOUT_CREATE(WorldBossReward)

    // The boss whose results the popup shows (kept while it lives).
    void set_world_boss_obj(world_boss_object* boss) { world_boss_obj_ = boss; }
    world_boss_object* get_world_boss_obj() const { return world_boss_obj_.get(); }

    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~WorldBossReward() override;

private:
    lumen::RefPtr<world_boss_object> world_boss_obj_;
};
LAYOUT_LOADER(WorldBossReward)
LAYOUT_REGISTER(WorldBossReward, "WorldBossReward", "WorldBossReward", createCCBNodeAndAnmitionmanage)
