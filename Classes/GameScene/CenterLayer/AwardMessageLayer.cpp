/*
 * Writes the blessing's gold into the popup's label when it enters the stage, and detaches the
 * popup on its button.
 */
#include "GameScene/CenterLayer/AwardMessageLayer.h"

#include "Util/TextFormat.h"

AwardMessageLayer::~AwardMessageLayer() = default;

bool AwardMessageLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("gold_ttf", lumen::Label, gold_ttf_);
    return true;
}

lumen::SEL_Control AwardMessageLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", AwardMessageLayer::on_done_click);
    return nullptr;
}

// The text is made only here: 50 gives "x50", and an amount set later waits for the next entry.
void AwardMessageLayer::onEnter() {
    LayoutNode::onEnter();
    if (gold_ttf_) gold_ttf_->setString(TextFormat::fill("x%d", {add_gold_}));
}

void AwardMessageLayer::on_done_click(lumen::Ref*, unsigned) { detach(true); }
