#pragma once
// The role's level-up popup after a battle, on the in-game root at z 999.
// Its least form, until the battle playback comes: touching it posts
// "battle_levelup_close" and closes it. The playback completes it (the new
// level and what it brings).
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"

class BattleEndUpgrade : public LayoutNode<BattleEndUpgrade, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "BattleEndUpgrade";

    LAYOUT_CREATE(BattleEndUpgrade)

    void on_click_close(lumen::Ref* sender, unsigned event);
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~BattleEndUpgrade() override = default;
};
LAYOUT_LOADER(BattleEndUpgrade)
LAYOUT_REGISTER(BattleEndUpgrade, BattleEndUpgrade::kFile, BattleEndUpgrade::kFile, createCCBNodeAndAnmitionmanage)
