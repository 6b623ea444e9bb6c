#pragma once
// The server list popup over the login screen: one row per game server of
// the login screen's list, on the board of its layout. Pressing a row
// tells the login screen the chosen id ("SELECT_SERVICE_ID") and closes
// the popup; its close button closes it without a choice. It swallows the
// touches below it, shows its rows once "open" has played and removes
// itself once "close" has.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

class GameServiceListLayer : public LayoutListScreen<GameServiceListLayer, BanPenetrateTouchLayer> {
public:
    // Every row of the board.
    static constexpr float kRowWidth = 175;
    static constexpr float kRowHeight = 31;

    LAYOUT_CREATE(GameServiceListLayer)
    bool init() override;

    // Shows these servers (service_address_object entries, kept while the
    // popup lives); null shows none.
    void reloadTableList(lumen::Array* list);
    lumen::Array* get_table_list() const { return listArray(); }
    void set_table_list(lumen::Array* list);

    // A row's choice: passed on to the login screen, then the popup closes.
    // A row under a finger that dragged the board chooses nothing: the
    // rows move with the finger, so a scroll would end on one.
    void pushServiceID(lumen::Ref* object);
    void onCloseClick(lumen::Ref* sender, unsigned event);

    // The rows.
    lumen::Size listCellSize() const override { return lumen::Size(kRowWidth, kRowHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(lumen::Touch* touch) override;
    void onTouchMoved(lumen::Touch* touch) override;
    void onTouchEnded(lumen::Touch* touch) override;
    void onTouchCancelled(lumen::Touch* touch) override;

protected:
    ~GameServiceListLayer() override = default;

private:
    // Hides the rows and plays "close" (a layout without it closes at once).
    void close();

    lumen::RefPtr<lumen::Sprite> boardSprite_;
    // The finger down went as far from where it began as a drag goes.
    bool dragging_ = false;
};
LAYOUT_LOADER(GameServiceListLayer)
LAYOUT_REGISTER(GameServiceListLayer, "GameServiceListLayer", "GameServiceListLayer", createCCBNodeAndAnmitionmanage)
