/*
 * Finds image files through the engine's search paths, takes their size from the PNG header and
 * keeps one texture per requested name. `load` and `loadSilently` share `fetch`, which answers
 * from the cache or else checks the name, resolves it, reads the file and stores the result.
 * Failures are not remembered, so the next call tries the file again.
 */
#include "engine/render/TextureCache.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace lumen {

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kSignatureBytes = 8;
constexpr uint32_t kIhdrBytes = 13;
// Signature, chunk length and type, the IHDR data and its CRC.
constexpr size_t kHeaderBytes = kSignatureBytes + 8 + kIhdrBytes + 4;

// The caller must make sure that four bytes exist from `at` on. The cast matters where char is
// signed: a byte of 0xFF would otherwise fill the higher bits with ones. Bytes 0, 0, 1, 0 give
// 256.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

}  // namespace

bool TextureCache::readPngSize(const std::string& bytes, Size& pixels) {
    // The sum is 8 + 8 + 13 + 4 = 33 bytes; testing it first keeps the fixed offsets below, up to
    // 23, inside the string.
    if (bytes.size() < kHeaderBytes) return false;
    if (bytes.compare(0, kSignatureBytes, kPngSignature, kSignatureBytes) != 0) return false;
    // The first chunk must be IHDR, and its length is fixed.
    if (bigEndian32(bytes, 8) != kIhdrBytes || bytes.compare(12, 4, "IHDR") != 0) return false;
    uint32_t width = bigEndian32(bytes, 16);
    uint32_t height = bigEndian32(bytes, 20);
    // The format allows 1 .. 2^31 - 1 in each direction.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return false;
    pixels = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

Texture* TextureCache::fetch(const std::string& file, std::string& failure) {
    // Comes before the engine test, so a cached texture is found even when no engine is current.
    if (Texture* cached = find(file)) return cached;
    Engine* engine = Engine::current();
    if (engine == nullptr) {
        failure = "texture without an engine: " + file;
        return nullptr;
    }
    if (file.empty()) {
        failure = "texture without a file name";
        return nullptr;
    }
    // Checked here so that a refused name gives our one line, not the
    // search's as well.
    if (!Files::isSafeName(file)) {
        failure = "texture name refused: " + file;
        return nullptr;
    }
    std::string path = engine->files().resolve(file);
    std::string bytes;
    if (path.empty() || !Files::readFileAt(path, bytes)) {
        failure = "texture not found: " + file;
        return nullptr;
    }
    Size pixels;
    if (!readPngSize(bytes, pixels)) {
        failure = "texture is not a PNG: " + file;
        return nullptr;
    }
    auto* texture = make<Texture>(file, path, pixels);
    // The key is the name asked for, not the resolved path, so two names for one file give two
    // textures. The map holds a reference; a caller that needs the texture after `unload` or
    // `clear` must hold its own.
    textures_[file] = texture;
    return texture;
}

Texture* TextureCache::load(const std::string& file) {
    std::string failure;
    Texture* texture = fetch(file, failure);
    // The reason contains a file name, so it is passed as an argument: a percent sign in it must
    // not act as a format.
    if (texture == nullptr) logError("%s", failure.c_str());
    return texture;
}

Texture* TextureCache::loadSilently(const std::string& file) {
    std::string failure;
    return fetch(file, failure);
}

Texture* TextureCache::find(const std::string& file) const {
    auto found = textures_.find(file);
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::unload(const std::string& file) { textures_.erase(file); }

}  // namespace lumen
