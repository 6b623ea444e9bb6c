#pragma once
// The battle page: a touch-swallowing layer over the battlefield's
// background, named after the battle it shows. Whoever has the battle id
// (a launch reply, the in-battle answer at game entry) creates it, sets the
// id and makes it the in-game root's current page at z 4. Playing the
// battle back comes with the battle screens.
#include "BanPenetrateTouchLayer.h"

class BattlefieldSceneLayer : public BanPenetrateTouchLayer {
public:
    // The battlefield picture under everything else.
    static constexpr const char* kBackground = "scene/map_01.png";

    // Null when the scene cannot be built (its background cannot be read).
    static BattlefieldSceneLayer* create() { return lumen::createNode<BattlefieldSceneLayer>(); }
    bool init() override;

    virtual int get_battle_id() const { return battle_id_; }
    virtual void set_battle_id(int battle_id) { battle_id_ = battle_id; }

protected:
    ~BattlefieldSceneLayer() override = default;

private:
    int battle_id_ = 0;
};
