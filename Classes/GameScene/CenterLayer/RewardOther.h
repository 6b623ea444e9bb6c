#pragma once
#include <string>

#include "GameScene/CenterLayer/E_RewardType.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// A currency or counter reward (gold, diamonds, stone, experience,
// prestige, friend points): its icon and a count. Which icon a type shows
// depends on the numbering its owner sets; it is not tappable.
class RewardOther : public LayoutNode<RewardOther, lumen::Node> {
public:
    // The sheets of the icon frames, loaded with the first icon.
    static constexpr const char* kCommonSheet = "ui_yongyong.plist";
    static constexpr const char* kBattleSheet = "zhandou.plist";

    LAYOUT_CREATE(RewardOther)
    bool init() override;

    virtual int get_type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual int get_count() const { return count_; }
    virtual void set_count(int count) { count_ = count; }
    void setRewardType(E_RewardType numbering) { numbering_ = numbering; }
    E_RewardType getRewardType() const { return numbering_; }

    void showCount(bool on);
    // Draws the count, then the icon of the type in its numbering; a type
    // outside it (or no numbering) leaves the icon as laid out.
    void upload_value();
    // The icon frame of a type in a numbering; empty when it has none.
    static std::string iconFrame(E_RewardType numbering, int type);

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~RewardOther() override;

private:
    lumen::RefPtr<lumen::Sprite> icon_sprite_;
    lumen::RefPtr<lumen::Label> m_pCount_;
    int type_ = 0;
    int count_ = 0;
    E_RewardType numbering_ = kRewardTypeNone;
};
LAYOUT_LOADER(RewardOther)
LAYOUT_REGISTER(RewardOther, "RewardOther", "RewardOther", createCCBNodeAndAnmitionmanage)
