#pragma once
// The player's side of a battle ("ar"): its side record and its team, the
// first of its card lists.
#include <string>

#include "WarScene/BattleObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class AttackBattleObject : public BattleObject {
public:
    static AttackBattleObject* createWithJson(const std::string& text) {
        return createRecord<AttackBattleObject>(text);
    }

    // The team (WarTargetObject), in order; never null once built.
    virtual lumen::Array* get_battle_teams() const { return teams_.get(); }
    virtual void set_battle_teams(lumen::Array* teams) { teams_ = teams; }

    void initWithJson(const std::string& text) override;

protected:
    ~AttackBattleObject() override = default;

private:
    lumen::RefPtr<lumen::Array> teams_;
};
