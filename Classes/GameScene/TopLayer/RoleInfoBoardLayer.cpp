#include "GameScene/TopLayer/RoleInfoBoardLayer.h"

RoleInfoBoardLayer::~RoleInfoBoardLayer() = default;
