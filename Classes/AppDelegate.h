#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

// The application object: the launch sequence and the background and
// foreground callbacks.
class AppDelegate : public lumen::Application {
public:
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The search paths for a device frame: the high-resolution folder
    // first when the frame is taller than 320 pixels.
    static std::vector<std::string> searchPathsFor(lumen::Size frame);
    static bool isHighResolution(lumen::Size frame) { return frame.height > 320; }
};
