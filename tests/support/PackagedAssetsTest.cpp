/*
 * Points the engine's file lookup at the game's resources, with the search paths the app itself
 * picks for a 320 x 480 frame, and reads back what the widgets built from them show. The base
 * set-up runs first, since it provides the engine used here.
 */
#include "support/PackagedAssetsTest.h"

#include "AppDelegate.h"

void PackagedAssetsTest::SetUp() {
    ThreadedEngineTest::SetUp();
    engine().files().setAssetRoot(GAME_RESOURCES_DIR);
    engine().files().setSearchPaths(AppDelegate::searchPathsFor(lumen::Size(320, 480)));
}

void PackagedAssetsTest::addFrame(const std::string& name) {
    // The frame has a name and a 30 x 30 rectangle but no texture, so no image file is needed for
    // it.
    engine().frames().add(lumen::make<lumen::SpriteFrame>(name, nullptr, lumen::Rect(0, 0, 30, 30)));
}

std::string PackagedAssetsTest::imageOf(lumen::Node* root, const std::string& member) {
    auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, member));
    return sprite != nullptr ? sprite->imageName() : "(no sprite " + member + ")";
}

std::string PackagedAssetsTest::textOf(lumen::Node* root, const std::string& member) {
    auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
    return label != nullptr ? label->getString() : "(no label " + member + ")";
}
