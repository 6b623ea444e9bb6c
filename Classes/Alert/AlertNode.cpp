/*
 * Closes an alert after a press; a delegate that overrides the default need not dequeue it, since
 * the removal here follows anyway.
 */
#include "Alert/AlertNode.h"

#include "Alert/AlertManager.h"
#include "engine/base/RefGuard.h"

void AlertNode::alertClickedButton(int index) {
    lumen::RefGuard keep(this);  // the queue may hold the last count
    if (delegate_ != nullptr) delegate_->alertNodeClickedButton(this, index);
    detach(true);
    if (AlertManager* manager = AlertManager::existingInstance()) manager->removeAlert(this);
}
