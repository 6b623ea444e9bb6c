#pragma once
// The row every card list shows: one player card with its portrait, name,
// team mark, totals, command cost, fight power and level, and up to four
// buttons. It never acts itself: each button posts its notification with the
// row as the object, and the list that observes it decides. Two files build
// it under the loader "TeamSelectCell": "TeamSelectCell" for the card lists
// and pickers, "NewTeamSelectCell" for the team pickers; a file may leave
// members out, and the row skips what its file lacks.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class TeamCard;

class TeamSelectCell : public LayoutNode<TeamSelectCell, lumen::Node> {
public:
    static constexpr float kPortraitScale = 0.45f;
    // The card's in_team values.
    static constexpr int kBattleTeam = 1;
    static constexpr int kCaptain = 2;
    static constexpr int kGuardTeam = 3;

    LAYOUT_CREATE(TeamSelectCell)

    virtual card_pObject* get_card_type_object() const { return card_.get(); }
    virtual void set_card_type_object(card_pObject* card) { card_ = card; }
    virtual bool get_is_team_layer() const { return is_team_layer_; }
    virtual void set_is_team_layer(bool on) { is_team_layer_ = on; }

    // Fills the row from its card; without a card it draws nothing.
    void upload_value();
    // Shows or hides the level-up, view and quality-up buttons together.
    void setCellBtnVisiable(bool visible);
    // The sale choice, with its tick.
    void setSellState(bool selected);
    bool isSelected() const { return selected_; }
    TeamCard* portrait() const { return portrait_; }

    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_card_click(lumen::Ref* sender, unsigned event);
    void on_levelUp_click(lumen::Ref* sender, unsigned event);
    void on_qualityUp_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~TeamSelectCell() override;

private:
    void showCardSellSelectSprite(bool visible);
    void showTeamMark(int inTeam);
    void post(const char* name);

    lumen::RefPtr<card_pObject> card_;
    bool is_team_layer_ = false;
    bool selected_ = false;
    TeamCard* portrait_ = nullptr;  // a child of card_sprite_

    lumen::RefPtr<lumen::Sprite> card_sprite_;
    lumen::RefPtr<lumen::Sprite> captain_sprite_;
    lumen::RefPtr<lumen::Sprite> state_sprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> ts_ttf_;
    lumen::RefPtr<lumen::Label> zdl_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> act_ttf_;
    lumen::RefPtr<lumen::Label> def_ttf_;
    lumen::RefPtr<lumen::Label> spd_ttf_;
    lumen::RefPtr<lumen::Label> m_pLevel_;
    lumen::RefPtr<lumen::Node> m_pSellSelect_;
    lumen::RefPtr<lumen::Button> uplevel_btn_;
    lumen::RefPtr<lumen::Button> view_btn_;
    lumen::RefPtr<lumen::Button> m_pQuityBtn_;
    lumen::RefPtr<lumen::Button> select_btn_;
    lumen::RefPtr<lumen::Button> m_pEnterStageBtn_;
};
LAYOUT_LOADER(TeamSelectCell)
LAYOUT_REGISTER(TeamSelectCell, "TeamSelectCell", "TeamSelectCell", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(TeamSelectCell, "NewTeamSelectCell", "TeamSelectCell", createCCBNodeAndAnmitionmanage)
