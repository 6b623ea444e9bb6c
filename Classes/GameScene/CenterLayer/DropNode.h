#pragma once
// One entry of the node popup's drop preview: the reward icon of a drop
// object (a card, an item, a card piece or an equipment piece). A tap on the
// icon opens its tip on the tip parent; drags go through to the list.
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

class drop_objectObject;

class DropNode : public lumen::Node {
public:
    static DropNode* create() { return lumen::createNode<DropNode>(); }

    // Where the icon's tip opens (not held: a tip parent gone opens nothing).
    void setTipParent(lumen::Node* parent) { tip_parent_ = parent; }
    lumen::Node* getTipParent() const { return tip_parent_.get(); }

    // Shows the drop's icon in place of the one shown before; a drop of
    // another type (a currency, a counter) or none leaves the node empty.
    void upload_value(drop_objectObject* drop);

protected:
    ~DropNode() override = default;

private:
    lumen::WeakPtr<lumen::Node> tip_parent_;
};
