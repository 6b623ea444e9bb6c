#pragma once
#include <string>
#include <vector>

#include "support/ThreadedEngineTest.h"

class MainScene;

// The game started as the host starts it: the repository's resources as
// the packaged assets, the fixture's writable folder, the recording host,
// and the surface created at a frame size (320 x 480 unless given). The
// game runs its service threads.
class GameTest : public ThreadedEngineTest {
protected:
    void SetUp() override;

    void launch(int width = 320, int height = 480);
    // Puts an empty screen in the login screen's place, for a test that
    // opens the connection itself: the login screen sends its login on
    // every connection that comes up.
    void setAsideLoginScreen();
    // The game quits and is started again on the same folders (see
    // restartEngine): what it stored and flushed is there at the new start.
    void relaunch(int width = 320, int height = 480);
    MainScene* root();
    // The current page of the in-game root (null before it exists).
    lumen::Layer* currentPage();
    // Runs frames (the reply pump among them) until `done` holds, waiting
    // for the service threads' events in between; false after `realSeconds`
    // of real time without it (long enough for a machine busy with the
    // sanitizers' builds: the cap only matters for a reply that never comes).
    bool pumpNetworkUntil(const std::function<bool()>& done, double realSeconds = 20);
    // The texts of the one-button alerts shown or waiting, in queue order.
    static std::vector<std::string> alertTexts();

private:
    void usePaths();
};
