#pragma once
#include <string>

#include "support/ThreadedEngineTest.h"

// The game's packaged layouts, tables and sprite sheets under the search
// paths of a 320 x 480 frame, without launching the game: where the small
// widgets built from the packaged files are tested on their own. Files
// written to the writable folder hide the packaged ones, as a download
// would. Threaded, since the logic singletons that some widgets read start
// the game's services.
class PackagedAssetsTest : public ThreadedEngineTest {
protected:
    void SetUp() override;

    // A sprite frame of that name in the frame cache, as a loaded sheet
    // would give it.
    void addFrame(const std::string& name);
    // The image a sprite the layout named so shows ("" for none).
    static std::string imageOf(lumen::Node* root, const std::string& member);
    // The text of the label the layout named so.
    static std::string textOf(lumen::Node* root, const std::string& member);
};
