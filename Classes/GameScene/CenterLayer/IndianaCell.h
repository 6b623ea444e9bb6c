#pragma once
// A rival of the snatch list: six card portraits (a card without a type
// shows none), and the launch against the rival with the rival's rob type
// and the tab the row was filled under.
#include "GameScene/CenterLayer/SnatchRow.h"

class IndianaCell : public SnatchRow<IndianaCell, 6> {
public:
    static constexpr const char* kFile = "IndianaCell";

    LAYOUT_CREATE(IndianaCell)

    // The snatch page's tab (rob type) the row launches under.
    virtual int get_curr_rob_type() const { return curr_rob_type_; }
    virtual void set_curr_rob_type(int type) { curr_rob_type_ = type; }

protected:
    ~IndianaCell() override;

    void launch(const other_role_pObject& role) override;
    bool cardShown(const other_role_card_pObject& card) const override;

private:
    int curr_rob_type_ = 1;
};
LAYOUT_LOADER(IndianaCell)
LAYOUT_REGISTER(IndianaCell, "IndianaCell", "IndianaCell", createCCBNodeAndAnmitionmanage)
