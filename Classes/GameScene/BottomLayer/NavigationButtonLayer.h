#pragma once
// The bottom navigation bar of the in-game root (z 4): five buttons that
// swap the page (each press builds a new one, also of the page that shows)
// and, on the task button, a badge with the number of completed tasks
// waiting for their award.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

class NavigationButtonLayer : public LayoutNode<NavigationButtonLayer, lumen::Layer> {
public:
    // The pages' z on the in-game root (the shop at the root's default).
    static constexpr int kHomeZ = 1;
    static constexpr int kInstanceZ = 1;
    static constexpr int kTaskZ = 1;
    static constexpr int kTeamZ = 2;
    // The badge's blink: down to kBlinkOpacity and back, each way this long.
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr int kBlinkOpacity = 100;
    static constexpr float kSettleSeconds = 0.01f;

    LAYOUT_CREATE(NavigationButtonLayer)

    // Redraws the badge from the task logic's count.
    void process_task_completed_count(lumen::Ref* object);
    // Nothing to redraw for a change of the card list.
    void process_battle_copy_count(lumen::Ref* object);

    void on_home_page_click(lumen::Ref* sender, unsigned event);
    void on_instance_click(lumen::Ref* sender, unsigned event);
    void on_reward_click(lumen::Ref* sender, unsigned event);
    void on_shop_click(lumen::Ref* sender, unsigned event);
    void on_team_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~NavigationButtonLayer() override;

private:
    lumen::RefPtr<lumen::Node> m_pTaskNode_;
    lumen::RefPtr<lumen::Button> home_btn_;
    lumen::RefPtr<lumen::Button> team_btn_;
    lumen::RefPtr<lumen::Button> copy_btn_;
    lumen::RefPtr<lumen::Button> task_btn_;
    lumen::RefPtr<lumen::Button> shop_btn_;
    lumen::RefPtr<lumen::Label> take_award_count_ttf_;
};
LAYOUT_LOADER(NavigationButtonLayer)
LAYOUT_REGISTER(NavigationButtonLayer, "NavigationButtonLayer", "NavigationButtonLayer", createCCBNodeAndAnmitionmanage)
