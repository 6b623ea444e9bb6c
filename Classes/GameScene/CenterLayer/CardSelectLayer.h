#pragma once
// The card list: every card the player owns, one TeamSelectCell row each,
// best first (quality, then level, both high first), with a profession
// filter. A row's buttons open the card's detail hub as the current page,
// or the level-up or quality popup over the list. In sale mode the team's
// cards (captain, members, guards) are left out, the rows' buttons hide,
// and the player picks cards to sell to the system for the gold of their
// levels; the sale ends when the server has taken it. The back button
// returns to the home page.
//
// The table shows once the layout's opening timeline has played, where the
// layout's "table_node" stands. It fills from the bottom, so the top row
// shows the first card of the list.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/ScreeningType.h"
#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class card_pObject;

class CardSelectLayer : public LayoutListScreen<CardSelectLayer, BanPenetrateTouchLayer> {
public:
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;

    LAYOUT_CREATE(CardSelectLayer)
    bool init() override;

    // The rows in display order (card_pObject).
    lumen::Array* get_table_list() const { return listArray(); }
    void set_table_list(lumen::Array* list);
    // Builds the rows under this filter (it becomes the current one): the
    // player's cards that pass it, in sale mode only those in no team,
    // best first. The table is not reloaded.
    void get_table_list(ScreeningType filter);
    ScreeningType getScreeningType() const { return screening_; }
    // Whether a card passes a filter: any card passes "all", otherwise the
    // profession of its card type must be the filter's.
    static bool passesScreening(const card_pObject* card, ScreeningType filter);

    // --- sale mode
    // The cards chosen, in the order chosen.
    lumen::Array* get_sell_list() const { return sell_list_.get(); }
    void set_sell_list(lumen::Array* list);
    // Whether a card is chosen, by its id as "%d": 1 chosen, 0 not.
    lumen::Dictionary* get_select_state() const { return select_state_.get(); }
    bool isSellMode() const { return sell_mode_; }
    int getSellGoldCount() const { return sell_gold_; }
    // Every listed card marked as not chosen.
    void initSelectState();

    // --- the layout's buttons
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_all_click(lumen::Ref* sender, unsigned event);
    void on_attact_click(lumen::Ref* sender, unsigned event);
    void on_speed_click(lumen::Ref* sender, unsigned event);
    void on_defend_click(lumen::Ref* sender, unsigned event);
    void on_sell_click(lumen::Ref* sender, unsigned event);
    void on_confirm_click(lumen::Ref* sender, unsigned event);

    // --- what it observes on the stage (the rows post themselves)
    void on_card_click(lumen::Ref* row);
    void cardSelectSell(lumen::Ref* row);
    void loadCardLevelUplayer(lumen::Ref* row);
    void loadCardQualityUplayer(lumen::Ref* row);
    // The level-up and quality popups closed: the table takes touches
    // again and shows the cards as they are now.
    void openTableView(lumen::Ref* object);
    // The sale went through.
    void cardSellCallBack(lumen::Ref* object);

    // --- the rows
    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~CardSelectLayer() override;

private:
    void applyFilter(ScreeningType filter);
    bool isChosen(const card_pObject* card) const;
    void setChosen(const card_pObject* card, bool chosen);
    void showSellGold();
    void showCardCount();
    void setTableTouch(bool on);

    lumen::RefPtr<lumen::Array> sell_list_;
    lumen::RefPtr<lumen::Dictionary> select_state_;
    ScreeningType screening_ = SCREENING_ALL;
    bool sell_mode_ = false;
    int sell_gold_ = 0;

    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Node> m_pSellLableNode_;
    lumen::RefPtr<lumen::Label> m_pSellGoldCount_;
    lumen::RefPtr<lumen::Label> m_pCardCount_;
    lumen::RefPtr<lumen::Button> m_pConfirmBtn_;
    lumen::RefPtr<lumen::Button> m_pSellBtn_;
};
LAYOUT_LOADER(CardSelectLayer)
LAYOUT_REGISTER(CardSelectLayer, "CardSelectLayer", "CardSelectLayer", createCCBNodeAndAnmitionmanage)
