#pragma once
#include <memory>
#include <string>

#include "engine/platform/Host.h"

class AppDelegate;

// The portable side of the host's entry points: the phone's renderer and
// the desktop host both drive the game through these, on the engine thread.
class GameStartup {
public:
    // Where the packaged assets and the writable directory are; applied to
    // the engine when it is made (or at once when it exists).
    static void setPaths(const std::string& assetRoot, const std::string& writablePath);
    static void setHost(std::shared_ptr<lumen::Host> host);

    // The renderer's surface was created. The first call makes the engine
    // (unless one exists), sets the frame size, creates the application and
    // runs it. Later calls only reload the drawing state and post
    // "event_come_to_foreground".
    static void surfaceCreated(int width, int height);
    // One frame of `seconds`.
    static void drawFrame(double seconds);
    static void backKey();
    static void enterBackground();
    static void enterForeground();

    static AppDelegate* application();
    // Applications created in this process (one per engine) since the
    // start or the last clear().
    static int launchCount();
    // Drops the engine this class made (the end of a host's run).
    static void shutdown();
    // Shuts down and forgets the paths, the host and the count.
    static void clear();
};
