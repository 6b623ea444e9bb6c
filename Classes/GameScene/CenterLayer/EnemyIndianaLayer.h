#pragma once
// The player's enemies, those who robbed the player, newest as the server
// lists them, each with its revenge button; with the ways back to the
// snatch page and home.
#include <string>

#include "GameScene/CenterLayer/EnemyIndianaCell.h"
#include "GameScene/CenterLayer/SnatchPage.h"

class EnemyIndianaLayer : public SnatchPage<EnemyIndianaLayer, EnemyIndianaCell> {
    using Page = SnatchPage<EnemyIndianaLayer, EnemyIndianaCell>;

public:
    static constexpr const char* kFile = "EnemyIndianaLayer";
    static constexpr const char* kObserved = RELATION_ENEMY_NOTIFICATION;
    static constexpr float kCellHeight = 70.0f;

    LAYOUT_CREATE(EnemyIndianaLayer)

    static lumen::Array* listOf(IndianaLogic* logic) { return logic->get_relation_enemy_list(); }
    void ask();

    void on_indiana_click(lumen::Ref* sender, unsigned event);
    void on_enemy_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~EnemyIndianaLayer() override;
};
LAYOUT_LOADER(EnemyIndianaLayer)
LAYOUT_REGISTER(EnemyIndianaLayer, "EnemyIndianaLayer", "EnemyIndianaLayer", createCCBNodeAndAnmitionmanage)
