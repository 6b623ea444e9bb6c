#pragma once
// The damage ranking of a boss fight, over the world-boss page: the ten
// best damage dealers on the rows tagged by their ranks, each with its
// name and damage (with its share of the boss's life), and the player's
// own line below them.
#include <string>

#include "LayoutPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class WorldBossRankLayer : public LayoutPopup<WorldBossRankLayer> {
public:
    static constexpr const char* kFile = "WorldBossRankLayer";
    // Under each row (tagged 1 to 10 by its rank): the name and the damage.
    static constexpr int kNameTag = 2;
    static constexpr int kDamageTag = 3;

    LAYOUT_CREATE(WorldBossRankLayer)

    void setBossID(int id) { boss_id_ = id; }
    int getBossID() const { return boss_id_; }

    // "<damage> (<share>%)": the share of the boss's total life, at most 100.
    static std::string damageText(int damage, int total_life);

    void uploadRank(lumen::Ref* object);
    void uploadRoleRank(lumen::Ref* object);

    void on_back_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~WorldBossRankLayer() override;

private:
    lumen::RefPtr<lumen::Node> m_pContentNode_;
    lumen::RefPtr<lumen::Label> m_pPlayerNameLabel_;
    lumen::RefPtr<lumen::Label> m_pPlayerDamegeLabel_;
    int boss_id_ = -1;
};
LAYOUT_LOADER(WorldBossRankLayer)
LAYOUT_REGISTER(WorldBossRankLayer, "WorldBossRankLayer", "WorldBossRankLayer", createCCBNodeAndAnmitionmanage)
