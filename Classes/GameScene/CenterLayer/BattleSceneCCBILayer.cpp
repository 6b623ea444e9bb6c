/*
 * Keeps a chapter map's section markers in step with BattleCopyLogic. While on the stage it
 * listens for section-log replies; each one makes upload_value read the logic's list again,
 * rebuild the markers and pass the last marker's position to the parent page for scrolling.
 * Nothing is requested here, so the markers wait for a reply or a direct call to upload_value.
 */
#include "GameScene/CenterLayer/BattleSceneCCBILayer.h"

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

BattleSceneCCBILayer::~BattleSceneCCBILayer() = default;

void BattleSceneCCBILayer::onEnter() {
    LayoutNode::onEnter();
    lumen::Engine::current()->notifications().addObserver(this,
                                                          notification_selector(BattleSceneCCBILayer::upload_value),
                                                          QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION);
}

void BattleSceneCCBILayer::onExit() {
    removeObserver();
    LayoutNode::onExit();
}

// Callable before onExit too, so the page can silence the map while it is still on the stage;
// onExit then calls it again.
void BattleSceneCCBILayer::removeObserver() {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine != nullptr)
        engine->notifications().removeObserver(this, QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION);
}

lumen::Node* BattleSceneCCBILayer::get_point_node(int i) const {
    return point_layer_ ? point_layer_->childByTag(i) : nullptr;
}

void BattleSceneCCBILayer::upload_value(lumen::Ref*) {
    set_section_log_object_list(BattleCopyLogic::share()->get_battle_copy_section_list());
    // Stays at the default point when no marker is placed, and the page is still given that point.
    lumen::Point focus;
    lumen::Array* logs = get_section_log_object_list();
    const int count = logs != nullptr ? static_cast<int>(logs->count()) : 0;
    for (int i = 0; i < count; ++i) {
        auto* log = logs->at<battle_copy_section_log_pObject>(static_cast<size_t>(i));
        // List entries count from 0 and place tags from 1: three logs on a map of five places fill
        // tags 1 to 3 and leave 4 and 5 untouched.
        lumen::Node* point = get_point_node(i + 1);
        if (point == nullptr) {
            // A map with fewer places than the chapter has sections: the
            // section gets no marker and does not move the map.
            lumen::logError("chapter map has no point %d for section %d", i + 1, log->get_section_id());
            continue;
        }
        // The reply can come many times; without this, each would stack another marker on the same
        // place.
        point->clearChildren();
        point->setVisible(true);
        BattleCopyNode* marker = BattleCopyNode::createCCBNodeAndAnmitionmanage("BattleCopyNode", "BattleCopyNode");
        if (marker == nullptr) continue;  // its layout could not be read (logged)
        marker->setTag(kGuideTargetTag);
        marker->set_battle_copy_section_log_object(log);
        point->addChild(marker);
        // Each placed marker overwrites the last, so the final one wins. If the third of three
        // sections has no place, the focus stays on the second.
        focus = point->position();
    }
    if (auto* page = dynamic_cast<NewInstanceSectionLayer*>(parent())) page->upload_point(focus);
}

bool BattleSceneCCBILayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("point_layer", lumen::Layer, point_layer_);
    return true;
}

bool BattleSceneCCBILayer::assignCustomProperty(lumen::Ref* target, const std::string& name, const Json::Value& value) {
    // A height that is not an integer is refused like an unknown property, leaving map_hight_ as
    // it was.
    if (target != this || name != kHeightProperty || !value.isInt()) return false;
    set_map_hight(value.asInt());
    return true;
}
