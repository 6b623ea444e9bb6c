#include "GameScene/CenterLayer/ItemChipLayer.h"

ItemChipLayer::~ItemChipLayer() = default;
