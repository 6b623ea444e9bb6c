/*
 * Binds the layout's "action_land" callback to this class, and at a timeline's end announces the
 * node before detaching it.
 */
#include "UIEffectLand.h"

#include "NotificationNames.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/scene/Sprite.h"

void UIEffectLand::action_blend() {
    for (lumen::Node* child : children()) {
        // Direct children only; sprites nested deeper keep their blending.
        if (auto* sprite = dynamic_cast<lumen::Sprite*>(child)) sprite->setBlend(lumen::BlendFunc::additive());
    }
}

lumen::SEL_CallFuncN UIEffectLand::resolveCallback(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_CALLBACK("action_land", UIEffectLand::action_land);
    return nullptr;
}

void UIEffectLand::onTimelineDone(const std::string&) {
    // Listeners receive this node and may let go of it, so the guard holds it until detach has
    // run.
    lumen::RefGuard keep(this);
    lumen::Engine::current()->notifications().post(UIEFFECTLAND_END_NOTIFICATION, this);
    detach(true);
}
