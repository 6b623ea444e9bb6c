#include "GameScene/CenterLayer/WorldBoss/WorldBossLayer.h"

WorldBossLayer::~WorldBossLayer() = default;
