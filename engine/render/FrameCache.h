#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace lumen {

// Sprite frames by name, loaded from sheet files found through the search
// paths, in a JSON format of our own:
//   {"texture": "number_image.png",
//    "frames": {"red_0.png": {"rect": [0, 0, 24, 32]}, ...}}
// Sheet loads are counted: a sheet's frames leave the cache only when it
// has been unloaded as often as it was loaded. Frames in use stay valid
// (sprites keep them).
class FrameCache {
public:
    // False (and one error line) when the sheet is missing or unreadable.
    // A missing texture is logged too, but the frames load without it.
    bool loadSheet(const std::string& file);
    void unloadSheet(const std::string& file);
    unsigned loadCount(const std::string& file) const;

    // Null when there is no frame of that name.
    SpriteFrame* find(const std::string& name) const;
    // The same, with one error line when the frame is missing.
    SpriteFrame* findOrReport(const std::string& name) const;
    void add(SpriteFrame* frame);
    size_t count() const { return frames_.size(); }
    void clear();

private:
    struct Sheet {
        unsigned loads = 0;
        // What the sheet put in the cache; a later sheet may have replaced
        // a frame of the same name, which then stays on unloading.
        std::vector<RefPtr<SpriteFrame>> frames;
    };
    bool readSheet(const std::string& file, Sheet& sheet);

    std::unordered_map<std::string, Sheet> sheets_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace lumen
