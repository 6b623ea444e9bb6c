/*
 * Reads through the current engine's file service; without an engine the result is empty.
 */
#include "Util/FileUtil.h"

#include "engine/core/Engine.h"

std::string FileUtil::loadFileToPath(const std::string& name) {
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr ? engine->files().readAll(name) : std::string();
}
