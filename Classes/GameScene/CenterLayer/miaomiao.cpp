/*
 * Plays the figure's running or stunned timeline and answers questions about the catch box,
 * falling back to a zero point, a zero size or false while no box is bound.
 */
#include "GameScene/CenterLayer/miaomiao.h"

miaomiao::~miaomiao() = default;

void miaomiao::setRoleState(int state) {
    switch (state) {
        case E_State_Run: runTimeline(kRunTimeline); break;
        case E_State_Stun: runTimeline(kStunTimeline); break;
        default: break;
    }
}

lumen::Point miaomiao::getRectPosition() const { return m_pTakeRange_ ? m_pTakeRange_->position() : lumen::Point(); }

lumen::Size miaomiao::getRectSize() const { return m_pTakeRange_ ? m_pTakeRange_->contentSize() : lumen::Size(); }

bool miaomiao::isInRange(lumen::Point world) const {
    // The box's bounds are in this node's space, so the world point is converted first.
    return m_pTakeRange_ && m_pTakeRange_->bounds().contains(toLocal(world));
}

bool miaomiao::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pRole", lumen::Sprite, m_pRole_);
    LAYOUT_MEMBER("m_pTakeRange", lumen::Node, m_pTakeRange_);
    return true;
}
