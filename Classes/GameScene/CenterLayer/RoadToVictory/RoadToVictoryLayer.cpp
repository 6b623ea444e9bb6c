#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryLayer.h"

RoadToVictoryLayer::~RoadToVictoryLayer() = default;
