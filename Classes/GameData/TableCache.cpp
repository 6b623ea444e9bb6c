#include "GameData/TableCache.h"

#include "Util/Singletons.h"
#include "engine/core/Engine.h"

std::unordered_map<std::string, TableCache::Entry>*& TableCache::tables() {
    static std::unordered_map<std::string, Entry>* s_tables = nullptr;
    return s_tables;
}

uint64_t& TableCache::age() {
    static uint64_t s_age = 1;
    return s_age;
}

void TableCache::clear() {
    auto*& kept = tables();
    delete kept;
    kept = nullptr;
    ++age();
}

TableCache::Entry& TableCache::current(File& file, const std::type_info& rowClass) {
    if (file.entry_ == nullptr || file.kept_ != age()) {
        auto*& kept = tables();
        if (kept == nullptr) {
            kept = new std::unordered_map<std::string, Entry>();
            Singletons::join(&TableCache::clear);
        }
        file.entry_ = &(*kept)[file.name()];
        file.kept_ = age();
    }
    Entry& entry = *file.entry_;
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) {
        // No file layer: no rows, as a read without one gives nothing.
        entry.rowClass = nullptr;
        entry.stale = true;
        return entry;
    }
    lumen::Files& files = engine->files();
    entry.stale = entry.rowClass == nullptr || *entry.rowClass != rowClass || entry.generation != files.generation();
    if (!entry.stale && entry.checkedFrame != engine->frameCount()) {
        // Once a frame: the file may have changed behind the file layer, or
        // a missing one may have appeared.
        const std::string path = entry.path.empty() ? files.resolve(file.name()) : entry.path;
        entry.stale = path != entry.path || lumen::Files::stampOf(path) != entry.stamp;
    }
    entry.rowClass = &rowClass;
    entry.generation = files.generation();
    entry.checkedFrame = engine->frameCount();
    return entry;
}

void TableCache::read(Entry& entry, const std::string& name, Json::Value& parsed) {
    lumen::Engine* engine = lumen::Engine::current();
    entry.path = engine != nullptr ? engine->files().resolve(name) : std::string();
    // Stamped before the read: a change while reading shows at the next check.
    entry.stamp = lumen::Files::stampOf(entry.path);
    std::string bytes;
    if (!entry.path.empty()) lumen::Files::readFileAt(entry.path, bytes);
    table_rows::parse(bytes, parsed);
}
