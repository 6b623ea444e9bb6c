#pragma once
// The catcher of the gold-catching game: its figure and its catch box, the
// part of it that catches what falls in. Its timeline "1" shows it running,
// "2" stunned by a bomb.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

enum E_State { E_State_Run = 0, E_State_Stun = 1 };

class miaomiao : public LayoutNode<miaomiao, lumen::Node> {
public:
    static constexpr const char* kFile = "miaomiao";
    static constexpr const char* kRunTimeline = "1";
    static constexpr const char* kStunTimeline = "2";

    LAYOUT_CREATE(miaomiao)

    // 0 runs timeline "1", 1 timeline "2"; other values do nothing.
    void setRoleState(int state);
    lumen::Sprite* getRoleSprite() const { return m_pRole_.get(); }
    // The catch box's position (in the catcher's space) and size.
    lumen::Point getRectPosition() const;
    lumen::Size getRectSize() const;
    // Whether a world point lies in the catch box.
    bool isInRange(lumen::Point world) const;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~miaomiao() override;

private:
    lumen::RefPtr<lumen::Sprite> m_pRole_;
    lumen::RefPtr<lumen::Node> m_pTakeRange_;
};
LAYOUT_LOADER(miaomiao)
LAYOUT_REGISTER(miaomiao, "miaomiao", "miaomiao", createCCBNodeAndAnmitionmanage)
