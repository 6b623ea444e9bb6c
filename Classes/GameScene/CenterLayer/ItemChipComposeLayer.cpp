#include "GameScene/CenterLayer/ItemChipComposeLayer.h"

ItemChipComposeLayer::~ItemChipComposeLayer() = default;
