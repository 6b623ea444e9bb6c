#include "GameScene/CenterLayer/NewInstanceLayer.h"

NewInstanceLayer::~NewInstanceLayer() = default;
