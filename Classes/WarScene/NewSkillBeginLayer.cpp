/*
 * Dims the field, plays one named effect over it and takes itself away when an effect end is
 * announced. The layout name must be set before the effect is played. The layer listens only while
 * it is on the stage, and the end handler posts its own notification before detaching.
 */
#include "WarScene/NewSkillBeginLayer.h"

#include "NotificationNames.h"
#include "UIEffectLand.h"
#include "Util/TimeUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {
const lumen::Color4B kDimmer(0, 0, 0, 150);

std::string now() { return TimeUtil::timeFormatToYYMMDD(TimeUtil::getNowTimeForSeconds()); }
}  // namespace

bool NewSkillBeginLayer::init() {
    if (!lumen::Layer::init()) return false;
    dimmer_ = lumen::ColorLayer::create(kDimmer);
    addChild(dimmer_.get());
    return true;
}

void NewSkillBeginLayer::action_play_effect(lumen::Point point) {
    lumen::logDebug("%s", ccbi_name_.c_str());
    UIEffectLand* effect = UIEffectLand::createCCBNodeAndAnmitionmanage(ccbi_name_, kEffectClass);
    // A layout that gives no effect leaves just the dimmer on show.
    if (effect != nullptr) {
        effect->set_type(kEffectType);
        effect->action_blend();
        effect->setPosition(point);
        addChild(effect);
    }
    lumen::logDebug("%s NewSkillBeginLayer::action_play_effect", now().c_str());
}

void NewSkillBeginLayer::onEnter() {
    lumen::Layer::onEnter();
    lumen::Engine::current()->notifications().addObserver(this, notification_selector(NewSkillBeginLayer::effect_end),
                                                          UIEFFECTLAND_END_NOTIFICATION);
}

void NewSkillBeginLayer::onExit() {
    // Pairs with onEnter, so a layer off the stage gets no effect ends.
    lumen::Engine::current()->notifications().removeObserver(this, UIEFFECTLAND_END_NOTIFICATION);
    lumen::Layer::onExit();
}

void NewSkillBeginLayer::effect_end(lumen::Ref*) {
    // Posted before the detach, which may release the layer passed here as the object.
    lumen::Engine::current()->notifications().post(NEWSKILLBEGINLAYER_NOTIFICATION, this);
    lumen::logDebug("%s NewSkillBeginLayer::effect_end", now().c_str());
    detach(true);
}
