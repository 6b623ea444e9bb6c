/*
 * Builds a self-removing text node: the inner label plays the bounce while the outer node times
 * its own removal, so a caller only adds it to a parent.
 */
#include "WarScene/SkillNameLabel.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"

namespace {
const lumen::Color3B kBlue(0, 0, 255);
}

SkillNameLabel* SkillNameLabel::create_text(const std::string& text) {
    SkillNameLabel* node = lumen::createNode<SkillNameLabel>();
    lumen::Label* label = lumen::Label::create(text, "", kFontSize);
    label->setColor(kBlue);
    label->setScale(0);
    node->addChild(label);
    label->runAction(lumen::EaseBounceOut::create(lumen::ScaleTo::create(kGrowSeconds, 1)));
    // The wait covers the growth as well, 1.5 + 0.5 = 2 seconds, because this runs beside the
    // label's action and not after it.
    node->runAction(
        lumen::Sequence::create({lumen::DelayTime::create(kGrowSeconds + kPauseSeconds), lumen::RemoveSelf::create()}));
    return node;
}
