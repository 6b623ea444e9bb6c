#pragma once
// One player of the tower ranking: rank, name, highest floor passed and
// the portraits of up to five of the player's cards (a card type of 0
// hides its place).
#include <string>

#include "LayoutNode.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class TeamCard;

class BattlePassLevelRankCell : public LayoutNode<BattlePassLevelRankCell, lumen::Node> {
public:
    static constexpr const char* kFile = "BattlePassLevelRankCell";
    static constexpr size_t kCardCount = 5;
    static constexpr float kPortraitScale = 0.3f;

    LAYOUT_CREATE(BattlePassLevelRankCell)

    virtual battle_pass_level_rank_pObject* get_battle_pass_level_rank_list() const { return rank_.get(); }
    virtual void set_battle_pass_level_rank_list(battle_pass_level_rank_pObject* rank) { rank_ = rank; }

    // Draws the row's player; nothing without one.
    void upload_value();
    // The portrait in card place k (0 to 4); null before the layout is read.
    TeamCard* portrait(size_t k) const { return k < kCardCount ? portraits_[k] : nullptr; }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~BattlePassLevelRankCell() override;

private:
    lumen::RefPtr<battle_pass_level_rank_pObject> rank_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> max_level_ttf_;
    lumen::RefPtr<lumen::Label> rank_count_ttf_;
    lumen::RefPtr<lumen::Node> card_node_[kCardCount];
    TeamCard* portraits_[kCardCount] = {};  // each a child of its card node
};
LAYOUT_LOADER(BattlePassLevelRankCell)
LAYOUT_REGISTER(BattlePassLevelRankCell, "BattlePassLevelRankCell", "BattlePassLevelRankCell",
                createCCBNodeAndAnmitionmanage)
