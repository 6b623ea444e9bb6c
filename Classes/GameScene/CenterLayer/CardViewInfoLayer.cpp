#include "GameScene/CenterLayer/CardViewInfoLayer.h"

CardViewInfoLayer::~CardViewInfoLayer() = default;
