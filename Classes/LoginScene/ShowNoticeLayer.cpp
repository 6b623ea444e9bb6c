/*
 * Builds a strip with a text label and scrolls the label with actions. createWithObject lays
 * everything out and works out the time of a pass, but nothing moves until getCycleTime is called.
 * Each pass ends in restPoint; after the last one overRuning detaches the layer, and onExit then
 * reports to the notice manager.
 */
#include "LoginScene/ShowNoticeLayer.h"

#include <algorithm>

#include "LoginScene/NoticeManager.h"
#include "LoginScene/NoticeObject.h"
#include "Util/TimeUtil.h"
#include "Util/ValueUtil.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Guard.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

ShowNoticeLayer* ShowNoticeLayer::createWithObject(NoticeObject* notice) {
    LM_GUARD(notice != nullptr, nullptr);
    auto* layer = new ShowNoticeLayer();
    if (!layer->init() || !layer->initWithObject(notice)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShowNoticeLayer::initWithObject(NoticeObject* notice) {
    notice_ = notice;
    lumen::Size win = ValueUtil::getWinSize();
    float height = ValueUtil::getContentScaleValue(kStripHeight);
    lumen::Color3B bg = notice->getBgColor3B();
    strip_ = lumen::ColorLayer::create(lumen::Color4B(bg.r, bg.g, bg.b, kStripOpacity), win.width, height);
    strip_->setPosition(0, win.height - height);
    addChild(strip_, 0);

    // The engine's default font.
    label_ = lumen::Label::create(notice->getText(), "", ValueUtil::getContentScaleValue(kFontSize));
    label_->setColor(notice->getTextColor3B());
    label_->setAnchor(lumen::Point(0, 0));
    label_->setPosition(startPoint());
    strip_->addChild(label_, 1);

    // Needs the finished label, because the end point depends on the width of its text. In a
    // window 400 wide, a text 240 wide travels from x 400 to x -240, a distance of 640.
    passTime_ = TimeUtil::toSpeedForBetwennTwoPoints(label_->position(), endPoint(), kSpeedDivisor);
    return true;
}

lumen::Point ShowNoticeLayer::startPoint() const { return lumen::Point(ValueUtil::getWinSize().width, 0); }

lumen::Point ShowNoticeLayer::endPoint() const { return lumen::Point(-label_->contentSize().width, 0); }

int ShowNoticeLayer::getCycleTime() {
    actionRuning();
    // The pass time is cut to whole seconds before the multiplication: 6.4 s and 3 repeats give
    // 18.
    return static_cast<int>(passTime_) * notice_->getRepeatCount();
}

void ShowNoticeLayer::actionRuning() {
    // MoveTo aims at a fixed point, so without restPoint a second pass would start where it ends
    // and the text would not move.
    lumen::FiniteTimeAction* pass =
        lumen::Sequence::create({lumen::MoveTo::create(passTime_, endPoint()),
                                 lumen::CallFunc::create(this, callfunc_selector(ShowNoticeLayer::restPoint))});
    // The lower bound also keeps a negative count from turning into a huge unsigned number.
    unsigned passes = static_cast<unsigned>(std::max(notice_->getRepeatCount(), 1));
    label_->runAction(
        lumen::Sequence::create({lumen::Repeat::create(pass, passes),
                                 lumen::CallFunc::create(this, callfunc_selector(ShowNoticeLayer::overRuning))}));
}

void ShowNoticeLayer::restPoint() { label_->setPosition(startPoint()); }

void ShowNoticeLayer::overRuning() { detach(true); }

void ShowNoticeLayer::onExit() {
    lumen::Layer::onExit();
    // At shut-down the manager may be gone already: there is nothing to tell.
    if (NoticeManager* manager = NoticeManager::existingManager()) manager->removeNoticeListLast(this);
}
