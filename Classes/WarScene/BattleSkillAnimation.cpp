#include "WarScene/BattleSkillAnimation.h"

void BattleSkillAnimation::replay_card_type(lumen::Array* card_types) { card_types_ = card_types; }
