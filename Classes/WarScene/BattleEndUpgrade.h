#pragma once
// The role's level-up popup after a battle, on the in-game root at z 999:
// the stamina, activity, card capacity, command and friend capacity before
// the new level and after it. The first touch that ends on it posts
// "battle_levelup_close" and closes it.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class BattleEndUpgrade : public LayoutNode<BattleEndUpgrade, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "BattleEndUpgrade";

    LAYOUT_CREATE(BattleEndUpgrade)

    // The "next" labels from the role and its level's row, the "curr" ones
    // from the row before it; a missing row leaves its labels as laid out.
    void upload_value();

    void onEnter() override;
    void onTouchEnded(lumen::Touch* touch) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~BattleEndUpgrade() override;

private:
    lumen::RefPtr<lumen::Label> curr_hp_;
    lumen::RefPtr<lumen::Label> next_hp_;
    lumen::RefPtr<lumen::Label> curr_activity_;
    lumen::RefPtr<lumen::Label> next_activity_;
    lumen::RefPtr<lumen::Label> curr_card_;
    lumen::RefPtr<lumen::Label> next_card_;
    lumen::RefPtr<lumen::Label> curr_ts_;
    lumen::RefPtr<lumen::Label> next_ts_;
    lumen::RefPtr<lumen::Label> curr_friends_;
    lumen::RefPtr<lumen::Label> next_friends_;
    lumen::RefPtr<lumen::Node> scroll_node_;
};
LAYOUT_LOADER(BattleEndUpgrade)
LAYOUT_REGISTER(BattleEndUpgrade, BattleEndUpgrade::kFile, BattleEndUpgrade::kFile, createCCBNodeAndAnmitionmanage)
