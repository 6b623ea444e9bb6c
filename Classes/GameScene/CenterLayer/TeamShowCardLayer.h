#pragma once
// The card panel of the team screen: the card on the pager's current page
// with its level, command cost, the four stats and what the equipment adds
// to each, fight power, the names of its four unions (green while a union
// is active) and its six equipment slots. Its buttons open the card's
// nature and skill pages, the level-up popup, the replace picker and the
// equipment switch list of a slot. The team screen gives it each new card
// and plays its change animation ("out", redraw, "in").
//
// It keeps the card's id and looks the card and what it wears up in the
// player's state at each use, since a merge replaces the records. Without a
// card it draws nothing and its card buttons do nothing.
#include <array>
#include <string>

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/CardFigures.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class card_pObject;
class equip_pObject;

class TeamShowCardLayer : public LayoutNode<TeamShowCardLayer, lumen::Layer> {
public:
    static constexpr int kSlotCount = 6;
    // The pages and popups it opens lie on the in-game root at z 4; the
    // switch list lies over the panel.
    static constexpr int kOpenedZ = 4;
    static constexpr int kSwitchListZ = 999;
    static constexpr int kSwitchListTag = kGuideTargetTag;
    static constexpr const char* kIconSheet = "icon_item.plist";
    static constexpr const char* kOutTimeline = "out";
    static constexpr const char* kInTimeline = "in";

    LAYOUT_CREATE(TeamShowCardLayer)

    // Shows this card (its id is kept); null shows no card.
    virtual void set_card_object(card_pObject* card);
    // The card of the kept id in the player's list; null when there is none.
    virtual card_pObject* get_card_object() const;
    int get_card_id() const { return card_id_; }

    // Redraws from the card; nothing without one.
    void upload_value();
    void update_equip(card_pObject* card);
    // Plays "out"; its end redraws and plays "in".
    void action_chanage();
    // Opens the equipment switch list of position `position` (1..6).
    void show_equip_switch_layer(int position);

    void on_nature_click(lumen::Ref* sender, unsigned event);
    void on_uplevel_click(lumen::Ref* sender, unsigned event);
    void on_replace_click(lumen::Ref* sender, unsigned event);
    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_1_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_2_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_3_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_4_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_5_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_6_click(lumen::Ref* sender, unsigned event);

    void onTimelineDone(const std::string& name) override;
    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~TeamShowCardLayer() override;

private:
    struct Slot {
        lumen::RefPtr<lumen::Sprite> sprite;
        lumen::RefPtr<lumen::Label> name;
        lumen::RefPtr<lumen::Label> level;
    };
    void drawUnions(card_pObject* card);
    void drawSlot(Slot& slot, int slotNumber, equip_pObject* piece);
    void selectSlot(int slot);

    int card_id_ = 0;

    CardFigures figures_;
    std::array<Slot, kSlotCount> slots_;
};
LAYOUT_LOADER(TeamShowCardLayer)
LAYOUT_REGISTER(TeamShowCardLayer, "TeamShowCardLayer", "TeamShowCardLayer", createCCBNodeAndAnmitionmanage)
