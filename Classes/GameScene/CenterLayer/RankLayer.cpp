#include "GameScene/CenterLayer/RankLayer.h"

RankLayer::~RankLayer() = default;
