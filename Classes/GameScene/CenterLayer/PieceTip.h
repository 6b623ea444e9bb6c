#pragma once
#include "GameData/item_chipObject.h"
#include "LeastPopup.h"
#include "engine/base/RefPtr.h"

// The tip of an item chip (a card piece), read from the item tip's layout.
// Its least form: it keeps the chip kind it is given and closes on its back
// button.
class PieceTip : public LeastPopup<PieceTip> {
public:
    LAYOUT_CREATE(PieceTip)

    // The chip kind shown.
    virtual item_chipObject* getPieceObj() const { return piece_.get(); }
    virtual void setPieceObj(item_chipObject* row) { piece_ = row; }

    // Fills the tip; a null row leaves it unfilled.
    void initWithData(item_chipObject* row);

protected:
    ~PieceTip() override;

private:
    lumen::RefPtr<item_chipObject> piece_;
};
LAYOUT_LOADER(PieceTip)
LAYOUT_REGISTER(PieceTip, "ItemTip", "ItemTip", createCCBNodeAndAnmitionmanage)
