#include "GameScene/CenterLayer/UnionSkillLayer.h"

UnionSkillLayer::~UnionSkillLayer() = default;
