#pragma once
// The team screen, a page of the in-game root: a pager with the big
// portrait of each team card (the captain, then the battle team, then the
// guards), the card panel of the card on the current page, and under the
// top edge one of two sliding panels, the formation (captain and four
// slots) or the guards (five slots). From here the player adds, replaces
// and removes team cards, opens the formation editor and the card's
// equipment and detail pages. A page turns when a swipe is longer than a
// third of the screen's width; the pager then snaps to the page in 0.3 s.
//
// The card screens opened from here come back to a new team screen with
// the id of the card they showed (`set_return_card_id`): every redraw
// turns the pager to that card again.
#include <string>
#include <vector>

#include "GameScene/CenterLayer/TeamGuardNode.h"
#include "GameScene/CenterLayer/TeamRoleNode.h"
#include "GameScene/CenterLayer/TeamShowCardLayer.h"
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

class card_pObject;

class TeamLayer : public LayoutNode<TeamLayer, lumen::Layer>, public lumen::ScrollViewDelegate {
public:
    static constexpr const char* kFile = "TeamLayer";
    // The in_team mark of a guard.
    static constexpr int kGuardMark = 3;
    static constexpr int kPagerZ = 1;
    static constexpr int kCardPanelZ = 2;
    static constexpr int kButtonsZ = 4;
    static constexpr int kOpenedZ = 4;
    // A page's portrait stands this far from the page's left edge.
    static constexpr float kPageX = 160.f;
    static constexpr float kPageSeconds = 0.3f;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr const char* kGuardButtonFrame = "ui_duiwu_shouhu.png";
    static constexpr const char* kRoleButtonFrame = "ui_duiwu_duiwu.png";

    LAYOUT_CREATE(TeamLayer)
    bool init() override;

    virtual lumen::Array* get_query_team_list() const { return query_team_list_.get(); }
    virtual void set_query_team_list(lumen::Array* list) { query_team_list_ = list; }
    virtual int get_return_card_id() const { return return_card_id_; }
    virtual void set_return_card_id(int card_id) { return_card_id_ = card_id; }

    // Redraws pages, panels and labels from the page list; nothing while it
    // is empty but clearing the pages and the card panel.
    void upload_value();
    // Snaps the pager to the current page and loads its card's panel when
    // the page changed.
    void adjustScrollView();
    // Shows the current card in the card panel and slides in its panel.
    void load_card_info();
    // Slides in the formation panel (true) or the guard panel; ignored while
    // a slide moves.
    void action_replace_team_state(bool showRole);
    void updataLabel();

    int currentIndex() const { return current_index_; }
    int pageCount() const { return page_count_; }
    bool roleTeamShown() const { return role_shown_; }
    bool panelsMoving() const { return switching_; }
    lumen::ScrollView* pager() const { return pager_.get(); }
    TeamShowCardLayer* cardPanel() const { return card_panel_.get(); }
    TeamRoleNode* roleNode() const { return role_node_.get(); }
    TeamGuardNode* guardNode() const { return guard_node_.get(); }

    // --- buttons of the layout
    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_select_team_4_click(lumen::Ref* sender, unsigned event);
    void on_select_guard_team_click(lumen::Ref* sender, unsigned event);
    void on_select_role_team_click(lumen::Ref* sender, unsigned event);

    // --- what the panels, the editor and the player's state tell it; the
    // newbie guide calls on_select_team_2_click with no object.
    void on_card_list_change_callback(lumen::Ref* object);
    void end_edit_team(lumen::Ref* object);
    void process_team_card_list(lumen::Ref* object);
    void on_select_team_1_click(lumen::Ref* card);
    void on_select_team_2_click(lumen::Ref* object = nullptr);
    void on_select_team_3_click(lumen::Ref* object = nullptr);
    void on_edit_team_click(lumen::Ref* object = nullptr);
    void view_card_select_click_callback(lumen::Ref* object);
    void on_equip_list_change_callback(lumen::Ref* object);

    void onTouchesBegan(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches) override;

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~TeamLayer() override;

private:
    card_pObject* currentCard() const;
    void action_show_card();
    void panelsMoved();
    void openTeamPicker(int tag, bool guard);

    lumen::RefPtr<lumen::Sprite> team_captain_sprite_;
    lumen::RefPtr<lumen::Sprite> team_sprites_[4];
    lumen::RefPtr<lumen::Label> m_pCommandLabel_;
    lumen::RefPtr<lumen::Label> m_pFightPower_;
    lumen::RefPtr<lumen::Button> team_2_btn_;
    lumen::RefPtr<lumen::Node> scroll_node_;
    lumen::RefPtr<lumen::Button> role_team_btn_;
    lumen::RefPtr<lumen::Button> guard_team_btn_;

    lumen::RefPtr<lumen::ScrollView> pager_;
    lumen::RefPtr<lumen::Array> query_team_list_;
    // The card ids of the pages drawn, in page order.
    std::vector<int> page_cards_;
    int current_index_ = 0;
    int page_count_ = 0;
    int last_loaded_index_ = 0;
    lumen::Point touch_start_;
    lumen::RefPtr<TeamShowCardLayer> card_panel_;
    lumen::RefPtr<TeamRoleNode> role_node_;
    lumen::RefPtr<TeamGuardNode> guard_node_;
    bool role_shown_ = true;
    bool switching_ = false;
    int return_card_id_ = 0;
};
LAYOUT_LOADER(TeamLayer)
LAYOUT_REGISTER(TeamLayer, "TeamLayer", "TeamLayer", createCCBNodeAndAnmitionmanage)
