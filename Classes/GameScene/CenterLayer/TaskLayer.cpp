#include "GameScene/CenterLayer/TaskLayer.h"

TaskLayer::~TaskLayer() = default;
