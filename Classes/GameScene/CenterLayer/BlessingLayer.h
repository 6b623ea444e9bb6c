#pragma once
// The daily blessing page, the first page of the events area, opened from
// the home page's events building. It shows the blessings given today out
// of the 99 a local day allows and the price of the next one; its button
// blesses, and each blessing's gold opens in a small popup. Its tabs lead
// to the two mini games, its close button back to the home page.
//
// The server decides the gold and charges the price: the button stays
// enabled below 99 whatever the player holds, and a blessing the server
// cannot charge comes back refused.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

class BlessingLayer : public LayoutNode<BlessingLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "BlessingLayer";
    static constexpr int kMaxBlessings = 99;

    LAYOUT_CREATE(BlessingLayer)

    // The diamonds the blessing after `today` blessings costs: the first
    // two of a day are free, then 2 more for each.
    static int priceAfter(int today);
    // Blessings given on today's local date (0 before any log).
    static int blessingsToday();

    // The blessing log arrived: the count, and the price or the over text.
    void upload_value(lumen::Ref*);
    // A blessing went through (the gold, boxed): its popup, then the log
    // asked for again.
    void award_done(lumen::Ref* gold);

    void on_select_click(lumen::Ref*, unsigned);
    void on_takeGlod_click(lumen::Ref*, unsigned);
    void on_hammer_click(lumen::Ref*, unsigned);
    void on_close_click(lumen::Ref*, unsigned);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~BlessingLayer() override;

private:
    lumen::RefPtr<lumen::Label> number_ttf_;
    lumen::RefPtr<lumen::Label> m_pCost_;
    lumen::RefPtr<lumen::Node> m_pCostNode_;
    lumen::RefPtr<lumen::Label> m_pBlessingOver_;
    lumen::RefPtr<lumen::Button> m_pBlessingBtn_;
};
LAYOUT_LOADER(BlessingLayer)
LAYOUT_REGISTER(BlessingLayer, "BlessingLayer", "BlessingLayer", createCCBNodeAndAnmitionmanage)
