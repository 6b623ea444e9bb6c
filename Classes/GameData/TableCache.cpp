#include "GameData/TableCache.h"

#include "Util/Singletons.h"
#include "engine/core/Engine.h"

std::unordered_map<std::string, TableCache::Entry>*& TableCache::tables() {
    static std::unordered_map<std::string, Entry>* s_tables = nullptr;
    return s_tables;
}

void TableCache::clear() {
    auto*& kept = tables();
    delete kept;
    kept = nullptr;
}

TableCache::Entry& TableCache::current(const std::string& file, const std::type_info& rowClass, Json::Value& parsed) {
    auto*& kept = tables();
    if (kept == nullptr) {
        kept = new std::unordered_map<std::string, Entry>();
        Singletons::join(&TableCache::clear);
    }
    Entry& entry = (*kept)[file];
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) {
        // No file layer: no rows, as a read without one gives nothing.
        entry = Entry();
        parsed = Json::Value(Json::arrayValue);
        return entry;
    }
    lumen::Files& files = engine->files();
    const bool same = entry.rowClass != nullptr && *entry.rowClass == rowClass && entry.engine == engine->serial() &&
                      entry.generation == files.generation();
    if (same && entry.checkedFrame == engine->frameCount()) return entry;
    if (same) {
        // Once a frame: the file may have changed behind the file layer, or
        // a missing one may have appeared.
        entry.checkedFrame = engine->frameCount();
        const std::string path = entry.path.empty() ? files.resolve(file) : entry.path;
        if (path == entry.path && lumen::Files::stampOf(path) == entry.stamp) return entry;
    }
    entry.rowClass = &rowClass;
    entry.engine = engine->serial();
    entry.generation = files.generation();
    entry.checkedFrame = engine->frameCount();
    read(entry, file, parsed);
    return entry;
}

void TableCache::read(Entry& entry, const std::string& file, Json::Value& parsed) {
    lumen::Files& files = lumen::Engine::current()->files();
    entry.path = files.resolve(file);
    // Stamped before the read: a change while reading shows at the next check.
    entry.stamp = lumen::Files::stampOf(entry.path);
    std::string bytes;
    if (!entry.path.empty()) lumen::Files::readFileAt(entry.path, bytes);
    table_rows::parse(bytes, parsed);
}
