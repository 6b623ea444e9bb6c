/*
 * Loads JSON sprite sheets into one map of frames by name and removes them again by load count.
 * `loadSheet` has `readSheet` build a new sheet and publishes its frames once that succeeds; a
 * repeated load raises the count without reading the file. Each sheet also keeps references to the
 * frames it brought, which lets `unloadSheet` tell them from later replacements. Reading needs a
 * current engine, for its search paths and its texture cache.
 */
#include "engine/render/FrameCache.h"

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/ParseJson.h"

namespace lumen {

namespace {

// [x, y, w, h] in pixels, sizes not negative.
bool readRect(const Json::Value& value, Rect& rect) {
    if (!value.isArray() || value.size() != 4) return false;
    float v[4];
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        if (!value[i].isNumeric()) return false;
        v[i] = value[i].asFloat();
    }
    // `rect` is written after every check has passed, so a refused entry leaves it unchanged.
    if (v[2] < 0 || v[3] < 0) return false;
    rect = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace

bool FrameCache::loadSheet(const std::string& file) {
    auto loaded = sheets_.find(file);
    if (loaded != sheets_.end()) {
        ++loaded->second.loads;
        return true;
    }
    Sheet sheet;
    // A failed read leaves both maps as they were, so no unload is owed for it.
    if (!readSheet(file, sheet)) return false;
    sheet.loads = 1;
    // A name already in the cache is taken over by the newer frame.
    for (const auto& frame : sheet.frames) frames_[frame->name()] = frame;
    sheets_[file] = std::move(sheet);
    return true;
}

bool FrameCache::readSheet(const std::string& file, Sheet& sheet) {
    Engine* engine = Engine::current();
    LM_GUARD(engine != nullptr, false);
    if (!Files::isSafeName(file)) {
        logError("sprite sheet name refused: %s", file.c_str());
        return false;
    }
    std::string path = engine->files().resolve(file);
    std::string text;
    if (path.empty() || !Files::readFileAt(path, text)) {
        logError("sprite sheet not found: %s", file.c_str());
        return false;
    }
    Json::Value parsed;
    // Indexing through a const reference yields null for an absent member, where the non-const
    // operator would insert one.
    const Json::Value& root = parsed;
    if (!parseJson(text, parsed) || !root.isObject() || !root["frames"].isObject()) {
        logError("sprite sheet unreadable: %s", file.c_str());
        return false;
    }
    // Without its texture the frames still give sizes; the texture cache
    // has logged why it is missing.
    const Json::Value& textureName = root["texture"];
    Texture* texture = nullptr;
    if (textureName.isString()) {
        texture = engine->textures().load(textureName.asString());
    } else {
        logError("sprite sheet names no texture: %s", file.c_str());
    }
    const Json::Value& frames = root["frames"];
    for (const std::string& name : frames.getMemberNames()) {
        const Json::Value& entry = frames[name];
        Rect rect;
        if (!entry.isObject() || !readRect(entry["rect"], rect)) {
            logError("sprite sheet %s: frame %s has no usable rect", file.c_str(), name.c_str());
            // One bad entry is skipped and the rest of the sheet still loads.
            continue;
        }
        sheet.frames.push_back(make<SpriteFrame>(name, texture, rect));
    }
    return true;
}

void FrameCache::unloadSheet(const std::string& file) {
    auto loaded = sheets_.find(file);
    if (loaded == sheets_.end()) return;
    // After two loads the first unload brings the count from 2 to 1 and stops here; the second
    // reaches 0 and goes on to remove the frames.
    if (--loaded->second.loads > 0) return;
    for (const auto& frame : loaded->second.frames) {
        auto cached = frames_.find(frame->name());
        // Objects are compared, not names: if sheets A and B both hold "x.png" and B was loaded
        // later, unloading A finds B's frame here and leaves it.
        if (cached != frames_.end() && cached->second == frame.get()) frames_.erase(cached);
    }
    sheets_.erase(loaded);
}

unsigned FrameCache::loadCount(const std::string& file) const {
    auto loaded = sheets_.find(file);
    return loaded != sheets_.end() ? loaded->second.loads : 0;
}

SpriteFrame* FrameCache::find(const std::string& name) const {
    auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

SpriteFrame* FrameCache::findOrReport(const std::string& name) const {
    SpriteFrame* frame = find(name);
    if (frame == nullptr) logError("sprite frame not found: %s", name.c_str());
    return frame;
}

// The frame is recorded under no sheet, so adding it changes no load count; it replaces a cached
// frame of the same name.
void FrameCache::add(SpriteFrame* frame) {
    LM_GUARD(frame != nullptr);
    frames_[frame->name()] = frame;
}

// The counts go with the frames: a later `unloadSheet` for an earlier load does nothing, and the
// next `loadSheet` reads the file again.
void FrameCache::clear() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace lumen
