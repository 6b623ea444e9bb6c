#include "GameScene/CenterLayer/BattlePassLevelLayer.h"

BattlePassLevelLayer::~BattlePassLevelLayer() = default;
