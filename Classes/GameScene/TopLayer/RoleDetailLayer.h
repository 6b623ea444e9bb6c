#pragma once
// The role detail popup over the in-game root: the role's figures, read
// once when it enters the stage, and, counted down every second, the time
// to the next stamina and activity point, until both are full, and the
// truce and protection left. It asks for the role detail and the buff list
// each time it opens. It closes on its back button or on a touch that no
// button took; its gift button opens the gift-code entry as its child.
#include <cstdint>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class RoleDetailLayer : public LayoutNode<RoleDetailLayer, BanPenetrateTouchLayer> {
public:
    // One point of stamina or activity comes every this many seconds.
    static constexpr int kPointSeconds = 600;
    static constexpr float kTickSeconds = 1.0f;
    // The buff types it shows.
    static constexpr int kTruceBuff = 1;
    static constexpr int kProtectionBuff = 2;

    LAYOUT_CREATE(RoleDetailLayer)

    // Fills every figure from the role record.
    void upload_value();
    void process_role_detail(lumen::Ref* manager, lumen::Ref* result);
    void process_role_buff(lumen::Ref* manager, lumen::Ref* result);
    void update_time(float dt);

    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_gift_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onExit() override;
    void onTouchEnded(lumen::Touch* touch) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~RoleDetailLayer() override;

private:
    // One of the two regenerating values: when its next point comes and
    // when it is full (Unix seconds).
    struct Regeneration {
        int64_t next = 0;
        int64_t full = 0;
    };
    static Regeneration regenerationFrom(int64_t lastCheck, int value, int maximum);
    // The seconds to the next point: the next point steps ahead by whole
    // periods once it has passed; 0 when the value is at its maximum.
    static int secondsToNextPoint(Regeneration& regeneration, int64_t now, int value, int maximum);
    void showCountDown(lumen::Label* nextLine, lumen::Label* fullLine, Regeneration& regeneration, int64_t now,
                       int value, int maximum);

    lumen::RefPtr<role_pObject> role_;
    Regeneration stamina_;
    Regeneration activity_;
    int64_t truce_end_ = 0;
    int64_t protection_end_ = 0;

    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> lvl_ttf_;
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> captain_ttf_;
    lumen::RefPtr<lumen::Label> gold_ttf_;
    lumen::RefPtr<lumen::Label> diamond_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> hp_next_time_ttf_;
    lumen::RefPtr<lumen::Label> hp_next_all_time_ttf_;
    lumen::RefPtr<lumen::Label> energy_ttf_;
    lumen::RefPtr<lumen::Label> energy_next_time_ttf_;
    lumen::RefPtr<lumen::Label> energy_next_all_time_ttf_;
    lumen::RefPtr<lumen::Label> vip_ttf_;
    lumen::RefPtr<lumen::Label> exp_ttf_;
    lumen::RefPtr<lumen::Label> prestige_ttf_;
    lumen::RefPtr<lumen::Label> exp_pool_ttf_;
    lumen::RefPtr<lumen::Label> team_count_ttf_;
    lumen::RefPtr<lumen::Label> truce_ttf_;
    lumen::RefPtr<lumen::Label> protected_ttf_;
};
LAYOUT_LOADER(RoleDetailLayer)
LAYOUT_REGISTER(RoleDetailLayer, "RoleDetailLayer", "RoleDetailLayer", createCCBNodeAndAnmitionmanage)
