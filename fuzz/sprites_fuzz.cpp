// Sprite sheets and images: the first line names a file of the game's
// images ("number_image.plist", "btn_normal.png"), the rest is that file as
// a download under the writable folder, hiding the packaged one. A sheet is
// loaded, each of its frames made into a sprite and a nine-patch, and the
// game's nodes that draw from the packaged sheets are built (the number
// label, the level-lock badge); an image is loaded as a texture and as the
// sprites and nine-patches made from a file. Then every sheet and texture
// is let go, so the next input reads its files again.
#include <json/value.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "GameData/FunctionLock.h"
#include "NumberFontLabelOne.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/ParseJson.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NinePatch.h"
#include "engine/scene/Sprite.h"
#include "support/FuzzGame.h"

namespace {

// Enough to cover the packaged sheets' frames; a sheet may name more.
constexpr unsigned kFramesUsed = 32;

// A file name of the image folder: letters, digits, "_", "-" and ".", so
// that the download lands in that folder and nowhere else.
bool plainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void useSheet(lumen::Engine& engine, const std::string& file, const std::string& body) {
    if (engine.frames().loadSheet(file)) {
        // The frame names as the sheet gives them (the cache lists none).
        Json::Value root;
        if (lumen::parseJson(body, root) && root.isObject() && root["frames"].isObject()) {
            unsigned used = 0;
            for (const std::string& name : root["frames"].getMemberNames()) {
                if (++used > kFramesUsed) break;
                lumen::Sprite* sprite = lumen::Sprite::createWithFrameName(name);
                if (sprite != nullptr) NodexUtil::replaceSpriteFrame(sprite, name);
                lumen::NinePatch::createWithFrameName(name);
            }
        }
        engine.frames().unloadSheet(file);
    }
    NumberFontLabelOne* number = NumberFontLabelOne::create();
    if (number != nullptr) {
        for (int n : {0, 7, 1234567890, -5}) number->upload_value(n);
    }
    FunctionLock* lock = FunctionLock::create();
    if (lock != nullptr) lock->setFunctionType(E_Function_Tower);
}

void useImage(lumen::Engine& engine, const std::string& file, const std::string& body) {
    lumen::Size pixels;
    lumen::TextureCache::readPngSize(body, pixels);
    engine.textures().load(file);
    lumen::Sprite* sprite = lumen::Sprite::createWithFile(file);
    if (sprite != nullptr) NodexUtil::replaceTexture(sprite, file);
    lumen::NinePatch::create(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumen::Engine& engine = fuzz::gameEngine();
    const fuzz::NamedInput input = fuzz::splitName(data, size);
    const bool sheet = endsWith(input.name, ".plist");
    const bool image = endsWith(input.name, ".png");
    if ((sheet || image) && plainName(input.name)) {
        const std::string download = "ccbResources/" + input.name;
        fuzz::writeDownload(download, input.body);
        if (sheet) useSheet(engine, input.name, input.body);
        if (image) useImage(engine, input.name, input.body);
        fuzz::removeDownload(download);
    }

    engine.frames().clear();
    engine.textures().clear();
    fuzz::endInput();
    return 0;
}
