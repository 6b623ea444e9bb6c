#include "GameScene/CenterLayer/CardNatureLayer.h"

CardNatureLayer::~CardNatureLayer() = default;
