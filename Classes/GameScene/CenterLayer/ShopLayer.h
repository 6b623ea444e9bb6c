#pragma once
// The card-draw page of the in-game root, which the bottom bar's shop
// button opens: a carousel of four draw panels (friend-point, diamond,
// friend-point, diamond) that the player drags sideways, one page a drag.
// The panels' draws go out through the shop logic; the drawn objects open
// one of the result shows, and a refused draw only enables the panels again.
#include <string>
#include <vector>

#include "LayoutNode.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include "GameScene/CenterLayer/AwardCardNode.h"

class ShopLayer : public LayoutNode<ShopLayer, lumen::Layer> {
public:
    static constexpr int kPanels = 4;
    // A drag at least this long turns the page; a shorter one snaps back.
    static constexpr float kPageDragPoints = 50.0f;
    // The panels move at two window widths a second.
    static constexpr float kMoveSpeedFactor = 0.5f;
    // The free draw's kind.
    static constexpr int kFreeDrawKind = 100;
    // The single shows' take targets.
    static constexpr int kTakeCard = 1;
    static constexpr int kTakePiece = 2;
    static constexpr int kTakeItem = 3;
    // The ten-draw show on the in-game root.
    static constexpr int kTenShowZ = 4;
    // The item and piece icons of the result shows, held while the page is on the stage.
    static constexpr const char* kIconSheet = "icon_item.plist";

    LAYOUT_CREATE(ShopLayer)
    bool init() override;

    virtual int get_currPage() const { return curr_page_; }
    virtual void set_currPage(int page) { curr_page_ = page; }

    // Panel i (0 to 3) in creation order; null before the layout is read.
    AwardCardNode* panel(int i) const;
    // Where a panel stands at `slot` places right of the centre (-1 to 2).
    static lumen::Point slot(int offset);

    void toNextNode();
    void toLastNode();
    void returnPosition();
    void isActionOver(float dt);

    void on_select_firends_click(lumen::Ref* sender, unsigned event);
    void on_select_diamonds_click(lumen::Ref* sender, unsigned event);
    void on_select_tianyun_click(lumen::Ref* sender, unsigned event);
    void on_next_click(lumen::Ref* sender, unsigned event);
    void on_last_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_nothing_click(lumen::Ref* sender, unsigned event);

    void on_take_card(lumen::Ref* object);
    void on_take_ten_card(lumen::Ref* object);
    void on_take_free_card(lumen::Ref* object);
    void on_take_card_result(lumen::Ref* object);
    void on_take_card_error(lumen::Ref* object);

    void onTouchesBegan(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches) override;

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ShopLayer() override;

private:
    // Every panel to its slot of the current page in the time the current
    // panel needs to the centre; `atOnce` is put there without moving.
    void moveToPage(AwardCardNode* atOnce);
    void enableAllPanels();

    lumen::RefPtr<AwardCardNode> panels_[kPanels];
    lumen::Point touch_start_;
    int curr_page_ = 0;
    bool sheet_loaded_ = false;
};
LAYOUT_LOADER(ShopLayer)
LAYOUT_REGISTER(ShopLayer, "ShopLayer", "ShopLayer", createCCBNodeAndAnmitionmanage)
