#pragma once
// One floor of the tower's reward list: the floor number and up to four
// icons, the floor's three items and its diamonds, each in its own holder
// under its slot's tag. A slot the floor gives nothing in stays empty, also
// when the row showed another floor before.
#include <string>

#include "GameData/battle_pass_levelObject.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class BattlePassRewardCell : public LayoutNode<BattlePassRewardCell, lumen::Node> {
public:
    static constexpr const char* kFile = "BattlePassRewardCell";
    static constexpr size_t kSlotCount = 4;
    // The icon's tag in slot i (0 to 3) is kFirstSlotTag + i; the last slot
    // holds the diamonds.
    static constexpr int kFirstSlotTag = 1001;
    static constexpr size_t kDiamondSlot = 3;
    // The diamond icon: its kind in the drop numbering.
    static constexpr int kDiamondKind = 2;

    LAYOUT_CREATE(BattlePassRewardCell)

    virtual battle_pass_levelObject* get_battle_pass_level_object() const { return level_.get(); }
    virtual void set_battle_pass_level_object(battle_pass_levelObject* level) { level_ = level; }

    // Draws the row's floor; nothing without one.
    void upload_value();

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~BattlePassRewardCell() override;

private:
    // Puts `icon` (null: none) in the slot, in place of what it held.
    void showSlot(size_t slot, lumen::Node* icon);

    lumen::RefPtr<battle_pass_levelObject> level_;
    lumen::RefPtr<lumen::Label> level_ttf_;
    lumen::RefPtr<lumen::Node> item_type_node_[kSlotCount];
};
LAYOUT_LOADER(BattlePassRewardCell)
LAYOUT_REGISTER(BattlePassRewardCell, "BattlePassRewardCell", "BattlePassRewardCell", createCCBNodeAndAnmitionmanage)
