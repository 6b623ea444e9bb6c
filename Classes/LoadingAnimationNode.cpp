/*
 * Binds the tip label of the layout and fills it with a tip from LoadConfig once the layout is
 * loaded.
 */
#include "LoadingAnimationNode.h"

#include "GameData/LoadConfig.h"

bool LoadingAnimationNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("tip_ttf", lumen::Label, tip_ttf_);
    return true;
}

void LoadingAnimationNode::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (tip_ttf_) tip_ttf_->setString(LoadConfig::loadTips());
}
