#pragma once
// ---------------------------------------------------------------------------
// STAND-INS. The smallest form of screens and services whose own work comes
// later: each has its name, and a layout file where it is a screen, and no
// behaviour. Each is replaced whole, and removed from this file, when its
// real class lands. Nothing else belongs here.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

#include "LayoutNode.h"
#include "ServiceBaseLib/CServiceBase.h"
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

// The version-check service (id 3), ticking on its own thread.
class check_version_service : public CServiceBase {
public:
    static check_version_service* CreateNew();

private:
    check_version_service() : CServiceBase(SERVICE_CHECK_VERSION, true) {}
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
