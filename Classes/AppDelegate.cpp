/*
 * Starts the game and passes background and foreground changes on. Launch sets up the view, picks
 * resources by frame height, then prepares configuration and player state before the first scene
 * runs. The two callbacks mirror each other: the root scene is told before the animation stops
 * when leaving, and after it restarts when returning.
 */
#include "AppDelegate.h"

#include "GameData/global_config.h"
#include "MainScene.h"
#include "PlaySoundEffect.h"
#include "Protocol/QueryActionManage.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

std::vector<std::string> AppDelegate::searchPathsFor(lumen::Size frame) {
    std::vector<std::string> paths;
    // A 640 x 960 frame gets this folder in front; otherwise the list starts with the card images.
    if (isHighResolution(frame)) paths.push_back("ccbResources/resources-ipad/");
    for (const char* path :
         {"ccbResources/resources-ipad/card_role_image/", "ccbResources/resources-ipad/chapter_scene/",
          "ccbResources/resources-ipad/section_icon/", "ccbResources/resources-ipad/bg_scene/",
          "ccbResources/resources-ipad/monster/", "ccbResources/resources-ipad/effect/", "fonts", "sound", "Json",
          "ccbResources", "ccbi", "down_temp"}) {
        paths.push_back(path);
    }
    return paths;
}

bool AppDelegate::onLaunch() {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return false;
    lumen::Director& director = engine->director();
    director.setView(&engine->view());
    director.setShowStats(false);
    director.setAnimationInterval(1.0 / 60);

    lumen::Size frame = engine->view().frameSize();
    // The 640 x 960 resources for tall frames: 960 / 480.
    director.setContentScale(isHighResolution(frame) ? 2.0f : 1.0f);
    // The paths must match the content scale chosen just above, so both use the same test.
    engine->files().setSearchPaths(searchPathsFor(frame));
    engine->view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);

    // Done before the scene is built, so its code finds the configuration initialised.
    global_config::share()->init();
    QueryActionManage::connectPlayerState();
    director.run(MainScene::scene());
    PlaySoundEffect::setPlayBackgroundSoundVol(0.3f);
    return true;
}

void AppDelegate::onEnterBackground() {
    if (MainScene* root = MainScene::shareScene()) root->didEnterBackground();
    if (lumen::Engine* engine = lumen::Engine::current()) engine->director().stopAnimation();
    PlaySoundEffect::pauseBackgroundSound();
}

void AppDelegate::onEnterForeground() {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->director().startAnimation();
    if (MainScene* root = MainScene::shareScene()) root->willEnterForgroud();
    PlaySoundEffect::resumeBackgroundSound();
}
