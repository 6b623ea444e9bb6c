#include "GameScene/HomePageLayer.h"

HomePageLayer::~HomePageLayer() = default;
