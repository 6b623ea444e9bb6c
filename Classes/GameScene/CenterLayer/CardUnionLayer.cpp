#include "GameScene/CenterLayer/CardUnionLayer.h"

CardUnionLayer::~CardUnionLayer() = default;
