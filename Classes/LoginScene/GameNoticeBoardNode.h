#pragma once
// A plain board on the update popup's layout: it binds none of the file's
// members, and its close button plays "close", at whose end it removes
// itself. Nothing in the game opens it yet.
#include <string>

#include "LayoutPopup.h"

class GameNoticeBoardNode : public LayoutPopup<GameNoticeBoardNode> {
public:
    LAYOUT_CREATE(GameNoticeBoardNode)
    using LayoutNode::createCCBNodeAndAnmitionmanage;
    // The board from "GameNoticeBoardLayer"; null when the file cannot be read.
    static GameNoticeBoardNode* createCCBNodeAndAnmitionmanage();

    void onCloseClick(lumen::Ref* sender, unsigned event);
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~GameNoticeBoardNode() override = default;
};
LAYOUT_LOADER(GameNoticeBoardNode)
LAYOUT_REGISTER(GameNoticeBoardNode, "GameNoticeBoardLayer", "GameNoticeBoardLayer", createCCBNodeAndAnmitionmanage)
