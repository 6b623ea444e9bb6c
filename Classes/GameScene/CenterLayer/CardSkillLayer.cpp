#include "GameScene/CenterLayer/CardSkillLayer.h"

CardSkillLayer::~CardSkillLayer() = default;
