#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryNode.h"

RoadToVictoryNode::~RoadToVictoryNode() = default;
