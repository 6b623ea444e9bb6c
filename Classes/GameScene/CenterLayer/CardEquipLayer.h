#pragma once
// The card detail hub: one card with its picture, level, command cost, four
// stats with their equipment bonuses, fight power, the names of its four
// card unions and its six equipment slots. From it the player opens the
// skill, union and nature pages, the level-up and quality popups and the
// switcher of a slot, and takes off every piece at once.
//
// It keeps its card's id and looks the card up in the player's state at
// each use, since a merge replaces the record. A card that is gone draws
// nothing and the card's buttons do nothing.
#include <array>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/CardFigures.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class card_pObject;
class equip_pObject;

class CardEquipLayer : public LayoutNode<CardEquipLayer, BanPenetrateTouchLayer> {
public:
    static constexpr int kIconCount = 6;
    // Where what the hub opens lies: the detail pages on the in-game root,
    // the formation page it returns to, the level-up popup over the root,
    // the switcher over the hub.
    static constexpr int kDetailPageZ = CardPageTabs::kPageZ;
    static constexpr int kTeamPageZ = CardPageTabs::kTeamPageZ;
    static constexpr int kUpgradePopupZ = 5;
    static constexpr int kSwitcherZ = 4;
    // The sheet of the equipment pictures, left cached for later screens.
    static constexpr const char* kIconSheet = "icon_item.plist";

    LAYOUT_CREATE(CardEquipLayer)

    // Shows this card (its id is kept); null leaves the id as it was.
    virtual void set_card_object(card_pObject* card);
    // The card of the kept id in the player's list; null when it is gone.
    card_pObject* get_card_object() const;
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    virtual void setReturnLayer(int layer) { return_layer_ = layer; }
    virtual int getReturnLayer() const { return return_layer_; }
    // The nature the nature button would upgrade; nothing sets it, and 0 is
    // no nature.
    virtual int get_select_index() const { return select_index_; }
    virtual void set_select_index(int index) { select_index_ = index; }

    // The equipment position shown by icon `index` (0..5): 2, 3, 4, 1, 5,
    // 6; 0 for any other index.
    static int get_equip_position_by_icon_index(int index);
    // The picture of icon `icon` (1..6) while its slot is empty.
    static std::string emptySlotFrame(int icon);

    // Redraws the card: picture, figures, union names and the six slots.
    void upload_value();
    void update_equip(card_pObject* card);
    // Opens the switcher of equipment position `position` (1..6).
    void show_equip_switch_layer(int position);

    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_union_click(lumen::Ref* sender, unsigned event);
    void on_nature_click(lumen::Ref* sender, unsigned event);
    void on_quality_click(lumen::Ref* sender, unsigned event);
    void on_uplevel_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_1_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_2_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_3_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_4_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_5_click(lumen::Ref* sender, unsigned event);
    void on_select_equip_6_click(lumen::Ref* sender, unsigned event);
    void on_unload_all_click(lumen::Ref* sender, unsigned event);
    void on_upgard_nature_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    void on_card_list_change_callback(lumen::Ref* object);
    void on_equip_list_change_callback(lumen::Ref* object);

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardEquipLayer() override;

private:
    // One of the six icons: its picture, equipment name and strengthen level.
    struct Icon {
        lumen::RefPtr<lumen::Sprite> sprite;
        lumen::RefPtr<lumen::Label> name;
        lumen::RefPtr<lumen::Label> level;
    };
    void drawIcon(Icon& icon, int iconNumber, equip_pObject* piece);
    // Swaps a detail page of this card in, handing return layer 1 on.
    template <class Page>
    void openDetailPage(const char* name) {
        CardPageTabs::open<Page>(name, get_card_object(), return_layer_);
    }
    void selectIcon(int icon);

    int card_id_ = 0;
    int return_layer_ = E_RETURN_CARD_LIST;
    int select_index_ = 0;

    lumen::RefPtr<ViewCard> view_card_;
    lumen::RefPtr<lumen::Node> team_card_node_;
    CardFigures figures_;
    std::array<Icon, kIconCount> icons_;
    lumen::RefPtr<lumen::Button> quality_btn_;
    lumen::RefPtr<lumen::Button> nature_1_btn_;
    std::array<lumen::RefPtr<lumen::Button>, kIconCount> _btn_equip_;
    lumen::RefPtr<lumen::Button> _btn_nature_;
};
LAYOUT_LOADER(CardEquipLayer)
LAYOUT_REGISTER(CardEquipLayer, "CardEquipLayer", "CardEquipLayer", createCCBNodeAndAnmitionmanage)
