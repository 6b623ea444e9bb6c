#include "GameScene/DropShowViewLayer.h"

#include "GameLayer.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

DropShowViewLayer* DropShowViewLayer::showOnGameLayer(lumen::Array* drops) {
    GameLayer* game = GameLayer::shareScene();
    DropShowViewLayer* popup =
        game != nullptr ? createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer") : nullptr;
    if (popup == nullptr) {
        lumen::logError("DropShowViewLayer: no reward popup shown");
        return nullptr;
    }
    popup->set_drop_object_list(drops);
    game->addChild(popup, kGameLayerZ);
    return popup;
}

void DropShowViewLayer::on_done_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(DropShowViewLayer_Done_Click);
    detach(true);
}

bool DropShowViewLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pDoneBtn", lumen::Button, m_pDoneBtn_);
    return true;
}

lumen::SEL_Control DropShowViewLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", DropShowViewLayer::on_done_click);
    return nullptr;
}
