#include "GameScene/CenterLayer/ItemListLayer.h"

ItemListLayer::~ItemListLayer() = default;
