#pragma once
// One of the player's enemies: five card portraits (a card of id 0 shows
// none), and the revenge launch against the enemy, which names no rob type.
#include "GameScene/CenterLayer/SnatchRow.h"

class EnemyIndianaCell : public SnatchRow<EnemyIndianaCell, 5> {
public:
    static constexpr const char* kFile = "EnemyIndianaCell";

    LAYOUT_CREATE(EnemyIndianaCell)

protected:
    ~EnemyIndianaCell() override;

    void launch(const other_role_pObject& role) override;
    bool cardShown(const other_role_card_pObject& card) const override;
};
LAYOUT_LOADER(EnemyIndianaCell)
LAYOUT_REGISTER(EnemyIndianaCell, "EnemyIndianaCell", "EnemyIndianaCell", createCCBNodeAndAnmitionmanage)
