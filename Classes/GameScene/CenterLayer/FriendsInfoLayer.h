#pragma once
// The popup of one friend's card team, opened from a friend row: the
// friend's name, level and fight power over the list of the friend's team
// cards, one FriendsInfoCell a row (card 0 the lowest). It asks for the
// cards itself when it enters the stage and closes with its close button.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/relation_friend_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class FriendsInfoLayer : public LayoutListScreen<FriendsInfoLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "FriendsInfoLayer";
    static constexpr float kCellWidth = 228.0f;
    static constexpr float kCellHeight = 65.5f;
    static constexpr float kRowScale = 0.73f;

    LAYOUT_CREATE(FriendsInfoLayer)
    bool init() override;
    // Set by the opener before the popup goes on the stage.
    RECORD_ROW(relation_friend_pObject, relation_friend_object)

    // The friend's team cards (card_pObject), cell i showing card i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // Asks for the friend's cards and shows the friend; nothing without one.
    void upload_value();
    // The friend's cards arrived (the object is their array).
    void upload_table_list_value(lumen::Ref* object);

    void on_close_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~FriendsInfoLayer() override;

private:
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> level_ttf_;
    lumen::RefPtr<lumen::Label> fight_ttf_;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(FriendsInfoLayer)
LAYOUT_REGISTER(FriendsInfoLayer, "FriendsInfoLayer", "FriendsInfoLayer", createCCBNodeAndAnmitionmanage)
