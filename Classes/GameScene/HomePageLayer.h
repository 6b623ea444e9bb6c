#pragma once
#include <string>

#include "LayoutNode.h"
#include "PoCpp/world_boss_object.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

// The home page: the main city, the first page of the in-game root and the
// page every "home" builds again. Each building is a button that lights
// its highlight while pressed and, released inside, swaps its feature's
// page in. It holds the four entry nodes (online award, world boss, road to
// victory, continuous-login award), hides the buildings the role's level
// has not opened, and on each entry closes a waiting alert, asks for the
// completed tasks and the world bosses, and pops up the world-boss reward
// when a boss fight's results wait.
class HomePageLayer : public LayoutNode<HomePageLayer, lumen::Layer> {
public:
    // Where the opened pages lie on the in-game root: the card list above
    // the bottom bar, the other buildings' pages where the home page was.
    static constexpr int kCardListZ = 4;
    static constexpr int kBuildingPageZ = 1;
    static constexpr int kWorldBossRewardZ = 4;

    LAYOUT_CREATE(HomePageLayer)

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    // The buildings (each with its highlight) and the two plain buttons.
    void on_jingling_click(lumen::Ref* sender, unsigned event);
    void on_chuangcheng_click(lumen::Ref* sender, unsigned event);
    void on_chuangguang_click(lumen::Ref* sender, unsigned event);
    void on_jinjichang_click(lumen::Ref* sender, unsigned event);
    void on_beibao_click(lumen::Ref* sender, unsigned event);
    void on_tujian_click(lumen::Ref* sender, unsigned event);
    void on_shejiao_click(lumen::Ref* sender, unsigned event);
    void on_zuheji_click(lumen::Ref* sender, unsigned event);
    void on_duobao_click(lumen::Ref* sender, unsigned event);
    void on_huodong_click(lumen::Ref* sender, unsigned event);
    void on_shezhi_click(lumen::Ref* sender, unsigned event);

    // Hides and disables the buildings the role's level keeps locked (the
    // treasure snatching, the tower, the arena), shows and enables the
    // others. Run on each entry only.
    void setFunctionLock();
    // The world-boss info's observer: the first boss of the list is kept;
    // with results waiting in the world-boss logic, their reward popup is
    // shown once and the results are let go.
    void setWorldBossObj(lumen::Ref* object);
    void on_card_list_change_callback(lumen::Ref* object);
    // Nothing on the page depends on the card list yet.
    void upload_value() {}
    // Stops the buildings' idle animation (the layout's "no" timeline).
    void stop_animation() { runTimeline("no"); }
    // The daily login award is shown by its own entry node, not here.
    void loadDayLoginAward() {}
    void showDayLoginAward() {}

    virtual world_boss_object* get_world_boss_obj() const { return world_boss_obj_.get(); }
    virtual void set_world_boss_obj(world_boss_object* boss) { world_boss_obj_ = boss; }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~HomePageLayer() override;

private:
    // Lights or darkens a building's highlight by the touch's event; true
    // when the finger was lifted on the building.
    static bool releasedOn(lumen::Sprite* highlight, unsigned event);
    // Presses the one-button alert on the screen, unless its button ends the
    // game (the lost connection's): that one waits for the player.
    static void pressOpenAlert();

    lumen::RefPtr<lumen::Sprite> m_pDuoBao_;
    lumen::RefPtr<lumen::Sprite> m_pCangKu_;
    lumen::RefPtr<lumen::Sprite> m_pHeChengShi_;
    lumen::RefPtr<lumen::Sprite> m_pJingJiChang_;
    lumen::RefPtr<lumen::Sprite> m_pTuJian_;
    lumen::RefPtr<lumen::Sprite> m_pSheJiao_;
    lumen::RefPtr<lumen::Sprite> m_pDaoGuan_;
    lumen::RefPtr<lumen::Sprite> m_pYanJiuSuo_;
    lumen::RefPtr<lumen::Sprite> m_pJingLing_;
    lumen::RefPtr<lumen::Sprite> m_pRankBg_;
    lumen::RefPtr<lumen::Sprite> m_pIndianaBg_;
    lumen::RefPtr<lumen::Sprite> m_pBattlePassBg_;
    lumen::RefPtr<lumen::Sprite> m_pRankLabel_;
    lumen::RefPtr<lumen::Sprite> m_pIndianaLabel_;
    lumen::RefPtr<lumen::Sprite> m_pBattlePassLabel_;
    lumen::RefPtr<lumen::ParticleNode> m_pRankParticle_;
    lumen::RefPtr<lumen::Button> m_pRankBtn_;
    lumen::RefPtr<lumen::Button> m_pIndiana_;
    lumen::RefPtr<lumen::Button> m_pBattlePassBtn_;
    // The buttons the newbie guide points at.
    lumen::RefPtr<lumen::Button> item_btn_;
    lumen::RefPtr<lumen::Button> union_btn_;
    lumen::RefPtr<lumen::Button> card_btn_;
    // The holders of the entry nodes.
    lumen::RefPtr<lumen::Node> online_award_node_;
    lumen::RefPtr<lumen::Node> m_pWorldBossNode_;
    lumen::RefPtr<lumen::Node> m_pRoadToVictoryNode_;
    lumen::RefPtr<lumen::Node> _continue_login_node_;

    lumen::RefPtr<world_boss_object> world_boss_obj_;
};
LAYOUT_LOADER(HomePageLayer)
LAYOUT_REGISTER(HomePageLayer, "HomePageLayer", "HomePageLayer", createCCBNodeAndAnmitionmanage)
