#pragma once
#include <string>

#include "GameData/item_chipObject.h"
#include "GameScene/CenterLayer/KindTip.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

// The tip of an item chip (a card piece), read from the item tip's layout:
// its title, name, icon, description and the chapters where it drops.
class PieceTip : public KindTip<PieceTip> {
public:
    static constexpr const char* kTitle = "精灵碎片";

    LAYOUT_CREATE(PieceTip)

    // The chip kind shown.
    virtual item_chipObject* getPieceObj() const { return piece_.get(); }
    virtual void setPieceObj(item_chipObject* row) { piece_ = row; }

    // Fills the tip; a null row leaves it unfilled.
    void initWithData(item_chipObject* row);

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~PieceTip() override;

private:
    lumen::RefPtr<item_chipObject> piece_;
    lumen::RefPtr<lumen::Label> m_pTitle_;
};
LAYOUT_LOADER(PieceTip)
LAYOUT_REGISTER(PieceTip, "ItemTip", "ItemTip", createCCBNodeAndAnmitionmanage)
