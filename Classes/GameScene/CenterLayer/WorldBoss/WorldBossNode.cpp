#include "GameScene/CenterLayer/WorldBoss/WorldBossNode.h"

WorldBossNode::~WorldBossNode() = default;
