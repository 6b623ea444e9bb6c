/*
 * Turns the layout's two button callbacks into alert indexes 0 and 1; a name it does not know
 * resolves to null.
 */
#include "Alert/AlertCCBNode.h"

void AlertCCBNode::onDone(lumen::Ref*, unsigned) { alertClickedButton(0); }

void AlertCCBNode::onClose(lumen::Ref*, unsigned) { alertClickedButton(1); }

lumen::SEL_Control AlertCCBNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("onDone", AlertCCBNode::onDone);
    LAYOUT_HANDLER("onClose", AlertCCBNode::onClose);
    return nullptr;
}
