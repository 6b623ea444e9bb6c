#pragma once
// ---------------------------------------------------------------------------
// STAND-INS. The smallest form of screens and services whose own work comes
// later: each has its name, and a layout file where it is a screen, and no
// behaviour. Each is replaced whole, and removed from this file, when its
// real class lands. Nothing else belongs here.
// ---------------------------------------------------------------------------
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The login screen: the first screen of the one scene.
class LoginLayer : public LayoutNode<LoginLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(LoginLayer)
};
LAYOUT_LOADER(LoginLayer)

// The first page of the in-game root.
class HomePageLayer : public LayoutNode<HomePageLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(HomePageLayer)
};
LAYOUT_LOADER(HomePageLayer)

// The top status bar (built with the older factory).
class RoleInfoBoardLayer : public LayoutNode<RoleInfoBoardLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(RoleInfoBoardLayer)
};
LAYOUT_LOADER(RoleInfoBoardLayer)

// The bottom navigation bar.
class NavigationButtonLayer : public LayoutNode<NavigationButtonLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(NavigationButtonLayer)
};
LAYOUT_LOADER(NavigationButtonLayer)

// The network front; it will start the service threads.
class SocketManager {
public:
    static SocketManager* getInstance();
};

class TaskLogic {
public:
    static TaskLogic* share();
    void query_task_list() {}
};

class IndianaLogic {
public:
    static IndianaLogic* share();
    void query_role_in_battle() {}
};

class RoleLogic {
public:
    static RoleLogic* share();
    void query_new_guide_value() {}
};

// Local configuration: its initialisation at launch.
class global_config {
public:
    static global_config* shared();
    void init() {}
};

// A player's piece of equipment: the stats the equipment tables read.
class equip_pObject : public lumen::Ref {
public:
    static equip_pObject* create() { return lumen::make<equip_pObject>(); }
    virtual int get_hp() const { return hp; }
    virtual int get_attack() const { return attack; }
    virtual int get_defense() const { return defense; }
    virtual int get_crit() const { return crit; }
    virtual int get_avoid() const { return avoid; }
    virtual int get_speed() const { return speed; }
    int hp = 0, attack = 0, defense = 0, crit = 0, avoid = 0, speed = 0;
};
