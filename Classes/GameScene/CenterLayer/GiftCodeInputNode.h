#pragma once
#include "LeastPopup.h"

// The gift-code entry popup, which the role detail popup opens as its own
// child. Its least form.
class GiftCodeInputNode : public LeastPopup<GiftCodeInputNode> {
public:
    LAYOUT_CREATE(GiftCodeInputNode)

protected:
    ~GiftCodeInputNode() override;
};
LAYOUT_LOADER(GiftCodeInputNode)
LAYOUT_REGISTER(GiftCodeInputNode, "GiftCodeInputNode", "GiftCodeInputNode", createCCBNodeAndAnmitionmanage)
