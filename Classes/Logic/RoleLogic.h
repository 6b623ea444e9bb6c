#pragma once
// The role logic: the role's union skills, its details, the newbie-guide
// checkpoint, and the day's purchase counters and free draw that the shop
// and draw screens read from the role's details.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class RoleLogic : public lumen::Ref {
public:
    // Diamonds per purchase and purchases allowed per local day.
    static constexpr int kActivityCostDiamond = 80;
    static constexpr int kActivityPerDay = 99;
    static constexpr int kStaminaCostDiamond = 120;
    static constexpr int kStaminaPerDay = 30;
    // Seconds from one free draw until the count-down of the next ends.
    static constexpr int kFreeDrawSeconds = 172800;
    // The guide's first step for a new role, and the value of a finished guide.
    static constexpr int kFirstGuideStep = 80;
    static constexpr int kGuideOver = 801;

    // The one logic object, made (and its handlers registered) on first use.
    static RoleLogic* share();
    // Releases the instance when there is one and forgets it.
    static void clear();
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // The role's union skills (role_skill_pObject), as last queried.
    virtual lumen::Array* get_role_skill_list() const { return role_skill_list_.get(); }
    virtual void set_role_skill_list(lumen::Array* list);

    // --- requests
    void query_role_union_skill_list();
    void action_set_role_union_skill(int role_skill_id);
    void action_upgrade_role_skill(int role_skill_id);
    void query_role_info_detail();
    void action_set_new_guide_value(int step);
    // Its reply starts, resumes or skips the newbie guide.
    void query_new_guide_value();

    // --- replies
    void process_set_role_union_skill(lumen::Ref* sender, lumen::Ref* result);
    void process_upgrade_role_skill(lumen::Ref* sender, lumen::Ref* result);
    void process_role_union_skill_list(lumen::Ref* sender, lumen::Ref* result);
    void process_role_info_detail(lumen::Ref* sender, lumen::Ref* result);
    void process_set_new_guide_value(lumen::Ref* sender, lumen::Ref* result);
    void process_query_new_guide_value(lumen::Ref* sender, lumen::Ref* result);

    // --- the day's counters, from the role's details ("today" is the local day of now)
    // True when the last free diamond draw was not today.
    bool check_free_take_card();
    // Seconds until the free-draw count-down ends, never below 0.
    int check_free_take_card_time();
    int check_curr_day_add_activity_count();
    int add_activity_cost_diamond() { return kActivityCostDiamond; }
    int add_activity_count() { return kActivityPerDay; }
    bool check_curr_day_add_activity();
    int check_curr_day_add_stamina_count();
    int add_stamina_cost_diamond() { return kStaminaCostDiamond; }
    int add_stamina_count() { return kStaminaPerDay; }
    bool check_curr_day_add_stamina();

    static const LogicHandlerTable& handlers();

protected:
    RoleLogic() = default;
    ~RoleLogic() override = default;

private:
    lumen::RefPtr<lumen::Array> role_skill_list_;
};
