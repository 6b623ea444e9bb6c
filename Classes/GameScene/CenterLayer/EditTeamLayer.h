#pragma once
// The formation editor: the battle team's portraits on the six formation
// places 0..5, dragged from place to place and saved in one request. A drop
// changes the places in the player's card team at once; the save sends
// them, and the popup goes away only when the server takes them (a refusal
// leaves it open with the places as dragged, to try again). Cards on places
// above 5 (the guards) are neither drawn nor sent.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class TeamCard;

class EditTeamLayer : public LayoutNode<EditTeamLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "EditTeamLayer";
    static constexpr int kPlaces = 6;
    // Place p is drawn on the frame tagged p + kFrameTagBase, its portrait
    // tagged p + kPortraitTagBase.
    static constexpr int kFrameTagBase = 1;
    static constexpr int kPortraitTagBase = 1000;
    static constexpr float kPortraitScale = 0.55f;

    LAYOUT_CREATE(EditTeamLayer)
    bool init() override;

    // The card-team entries of the last draw, which the save sends.
    virtual lumen::Array* get_team_list() const { return team_list_.get(); }
    virtual void set_team_list(lumen::Array* list) { team_list_ = list; }
    // The card-team list of the last card-team reply.
    virtual lumen::Array* get_curr_team_list() const { return curr_team_list_.get(); }
    virtual void set_curr_team_list(lumen::Array* list) { curr_team_list_ = list; }

    // Draws a portrait for each card of the player's card team on the
    // places 0..5, in place of the ones drawn before.
    void upload_value();
    // The portrait dragged now (null between drags).
    TeamCard* draggedPortrait() const;

    void on_done_click(lumen::Ref* sender, unsigned event);
    // The card-team reply, drawn whatever its code; the save's reply.
    void process_team_card_list(lumen::Ref* sender, lumen::Ref* result);
    void process_switch_formation_card(lumen::Ref* sender, lumen::Ref* result);

    bool onTouchBegan(lumen::Touch* touch) override;
    void onTouchMoved(lumen::Touch* touch) override;
    void onTouchEnded(lumen::Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~EditTeamLayer() override;

private:
    // The frame of place p (null when the layout has none).
    lumen::Node* frameOf(int place) const;
    // The first place whose frame holds the point; -1 when none does.
    int placeAt(lumen::Point point) const;
    // Every portrait back to white and onto its entry's frame, retagged.
    void settlePortraits();
    // The place q's card goes to place p and the card of place p, if any, to q.
    static void swapPlaces(int q, int p);

    lumen::RefPtr<lumen::Array> team_list_;
    lumen::RefPtr<lumen::Array> curr_team_list_;
    lumen::RefPtr<TeamCard> dragged_;
    lumen::RefPtr<lumen::Sprite> card_sprite_[kPlaces];
};
LAYOUT_LOADER(EditTeamLayer)
LAYOUT_REGISTER(EditTeamLayer, "EditTeamLayer", "EditTeamLayer", createCCBNodeAndAnmitionmanage)
