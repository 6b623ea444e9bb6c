#pragma once
// The nature page of one card: its picture, level, command cost, stats with
// the equipment bonuses, fight power, union names and the levels of its six
// natures. A nature opens its upgrade popup over the page; the page also
// opens the quality and level-up popups and the card's other tabs.
#include <array>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/CardFigures.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/HeldCard.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class card_pObject;

class CardNatureLayer : public LayoutNode<CardNatureLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "CardNatureLayer";
    static constexpr int kNatures = 6;
    // The nature popups over the page, and the level-up popup over the in-game root.
    static constexpr int kNaturePopupZ = 999;
    static constexpr int kUpgradePopupZ = 5;
    // The feedback effect of an upgrade the server made.
    static constexpr int kUpgradeEffect = 5;

    LAYOUT_CREATE(CardNatureLayer)

    // The card the page shows; null keeps the card it had.
    virtual void set_card_object(card_pObject* card) { card_.set(card); }
    virtual card_pObject* get_card_object() const { return card_.get(); }
    virtual int get_card_id() const { return card_.id(); }
    virtual void setReturnLayer(int layer) { return_layer_ = layer; }
    virtual int getReturnLayer() const { return return_layer_; }
    // The nature "on_upgard_nature_click" upgrades: 0, no nature, until set
    // (no screen sets it).
    virtual int get_select_index() const { return select_index_; }
    virtual void set_select_index(int index) { select_index_ = index; }

    // A nature level as the page shows it: at least two digits.
    static std::string levelText(int level);

    // Draws the card; nothing without one.
    void upload_value();
    // Opens the popup of nature 1..6 over the page.
    void openNature(int nature);

    void on_select_nature1_click(lumen::Ref* sender, unsigned event);
    void on_select_nature2_click(lumen::Ref* sender, unsigned event);
    void on_select_nature3_click(lumen::Ref* sender, unsigned event);
    void on_select_nature4_click(lumen::Ref* sender, unsigned event);
    void on_select_nature5_click(lumen::Ref* sender, unsigned event);
    void on_select_nature6_click(lumen::Ref* sender, unsigned event);
    void on_quality_click(lumen::Ref* sender, unsigned event);
    void on_uplevel_click(lumen::Ref* sender, unsigned event);
    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_union_click(lumen::Ref* sender, unsigned event);
    void on_equip_click(lumen::Ref* sender, unsigned event);
    void on_upgard_nature_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    void process_upgrade_card_nature(lumen::Ref* sender, lumen::Ref* result);
    void on_card_list_change_callback(lumen::Ref* object);

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardNatureLayer() override;

private:
    bool hasNaturePopup() const;

    HeldCard card_;
    int select_index_ = 0;
    int return_layer_ = E_RETURN_CARD_LIST;

    lumen::RefPtr<ViewCard> view_card_;
    lumen::RefPtr<lumen::Node> team_card_node_;
    CardFigures figures_;
    std::array<lumen::RefPtr<lumen::Label>, kNatures> nature_ttf_;
    lumen::RefPtr<lumen::Button> quality_btn_;
    lumen::RefPtr<lumen::Button> nature_1_btn_;
};
LAYOUT_LOADER(CardNatureLayer)
LAYOUT_REGISTER(CardNatureLayer, "CardNatureLayer", "CardNatureLayer", createCCBNodeAndAnmitionmanage)
