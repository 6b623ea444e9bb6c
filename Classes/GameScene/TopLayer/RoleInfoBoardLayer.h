#pragma once
// The top status bar of the in-game root (z 2): the role's name, level,
// experience with its bar, stamina, activity, VIP level, diamonds, gold,
// stones and fight capacity, and the buttons to the role detail popup and
// the activity and stamina purchases. It redraws when it enters the stage
// and on every change of the role record ("ROLE_INFO_CHANGE"), never
// otherwise. Built with the older factory: no animation manager.
#include <string>

#include "LayoutNode.h"
#include "NumberFontLabelOne.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

class RoleInfoBoardLayer : public LayoutNode<RoleInfoBoardLayer, lumen::Layer> {
public:
    // Where its popups go on the in-game root: above both bars.
    static constexpr int kPopupZ = 999;
    // The experience bar moves to a new value over this time.
    static constexpr float kExpBarSeconds = 0.5f;

    LAYOUT_CREATE(RoleInfoBoardLayer)

    // Redraws every field from the role record.
    void updateInfo();
    void on_change_role_info_callback(lumen::Ref* object);

    void on_info_click(lumen::Ref* sender, unsigned event);
    void on_recharge_click(lumen::Ref* sender, unsigned event);
    void on_addStamina_click(lumen::Ref* sender, unsigned event);

    // The experience bar built from "exp_sprite".
    lumen::ProgressBar* expBar() const { return exp_bar_.get(); }
    NumberFontLabelOne* fightLabel() const { return fight_label_.get(); }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~RoleInfoBoardLayer() override;

private:
    void buildExpBar();
    void buildFightLabel();
    // Adds a popup to the in-game root at kPopupZ; the page stays.
    static void showPopup(lumen::Node* popup);

    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> level_ttf_;
    lumen::RefPtr<lumen::Label> exp_role_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> stone_ttf_;
    lumen::RefPtr<lumen::Label> gold_ttf_;
    lumen::RefPtr<lumen::Label> activity_ttf_;
    lumen::RefPtr<lumen::Label> jinglingshi_ttf_;
    lumen::RefPtr<lumen::Sprite> exp_sprite_;
    lumen::RefPtr<lumen::Node> fight_node_;
    lumen::RefPtr<lumen::Sprite> exp_pool_sprite_;
    lumen::RefPtr<lumen::Sprite> notic_bg_sprite_;
    lumen::RefPtr<lumen::Sprite> notic_sprite_;
    lumen::RefPtr<lumen::ProgressBar> exp_bar_;
    lumen::RefPtr<NumberFontLabelOne> fight_label_;
};
LAYOUT_LOADER(RoleInfoBoardLayer)
LAYOUT_REGISTER(RoleInfoBoardLayer, "RoleInfoBoardLayer", "RoleInfoBoardLayer", openCCBIFileNode)
