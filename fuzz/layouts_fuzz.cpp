// Layout files: the first line names a layout file of the game ("LoginNode",
// "effect11"), the rest is that file as a download under the writable
// folder, hiding the packaged one. Every class registered with the file is
// built from it through the game's own factory, put on the stage, and has
// each of its timelines played a while and then run to its end; then the
// tree leaves the stage. Files it nests come from the packaged ones, or
// from the download itself when it nests its own name.
#include <cstdint>
#include <string>
#include <vector>

#include "LayoutRegistry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Scene.h"
#include "support/FuzzGame.h"

// Registered from their headers only, which no object of the game includes
// yet (the target links the whole game for the others).
#include "AnimationNode.h"
#include "BackgroundLayer.h"

namespace {

// Enough to show the timelines of the game's files; a file may name more.
constexpr size_t kTimelinesPlayed = 8;

void play(lumen::Engine& engine, lumen::Node* root) {
    auto* owner = dynamic_cast<lumen::LayoutOwner*>(root);
    lumen::Timelines* timelines = owner != nullptr ? owner->ownTimelines() : nullptr;
    // The autoplay timeline first, for the frames that end it.
    engine.advance(0.1, 0.05);
    if (timelines == nullptr) return;
    std::vector<std::string> names = timelines->names();
    if (names.size() > kTimelinesPlayed) names.resize(kTimelinesPlayed);
    for (const std::string& name : names) {
        if (!timelines->play(name)) continue;
        engine.advance(0.25, 0.05);
        timelines->finishRunning();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumen::Engine& engine = fuzz::gameEngine();
    if (engine.director().runningScene() == nullptr) engine.director().run(lumen::Scene::create());
    const fuzz::NamedInput input = fuzz::splitName(data, size);

    const std::string download = "ccbi/" + input.name + ".ccbi";
    bool written = false;
    for (const LayoutRegistry::Entry& entry : LayoutRegistry::entries()) {
        if (entry.file != input.name) continue;
        if (!written) fuzz::writeDownload(download, input.body);
        written = true;
        // Held here too, as a screen's owner holds it: an effect leaves the
        // stage by itself at the end of its timeline.
        lumen::RefPtr<lumen::Node> root = entry.build();
        if (root == nullptr) continue;
        engine.director().runningScene()->addChild(root.get());
        play(engine, root.get());
        root->detach(true);
    }
    if (written) fuzz::removeDownload(download);

    fuzz::endInput();
    return 0;
}
