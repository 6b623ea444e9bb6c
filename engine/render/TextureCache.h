#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace lumen {

// Images by file name, found through the search paths. Sprites keep the
// textures they use, so unloading only forgets the cache's reference.
class TextureCache {
public:
    // The texture, loading it on first use; null (and one error line) when
    // the file is missing, refused, or not a PNG.
    Texture* load(const std::string& file);
    // The same without the error line, for callers that report the failure
    // in their own words.
    Texture* loadSilently(const std::string& file);
    Texture* find(const std::string& file) const;
    void unload(const std::string& file);
    void clear() { textures_.clear(); }
    size_t count() const { return textures_.size(); }

    // Width and height from a PNG's IHDR chunk; false when it is not one.
    static bool readPngSize(const std::string& bytes, Size& pixels);

private:
    // Null with the reason in `failure` when the file cannot be used.
    Texture* fetch(const std::string& file, std::string& failure);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace lumen
