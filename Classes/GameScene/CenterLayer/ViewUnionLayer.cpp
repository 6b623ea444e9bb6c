#include "GameScene/CenterLayer/ViewUnionLayer.h"

ViewUnionLayer::~ViewUnionLayer() = default;
