#pragma once
// The rows of the table files that per-call lookups read (LoadConfig), kept
// per file and read again whenever the file may have changed, so a lookup
// still sees a replaced file at once while it costs a walk over rows
// already built.
//
// The rows of a file are read again when the file layer's generation moved
// (anything written, removed or purged through it, or the search paths
// changed) or when the file's stamp changed behind its back (size,
// modification time, inode: one stat() at most once a frame per file; a
// file that was missing is looked for again at that check).
//
// The kept rows are the cache's own: lookups hand out copies.
#include <json/value.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "GameData/JsonObject.h"
#include "GameData/TableRows.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Files.h"

class TableCache {
    struct Entry;

public:
    using Rows = std::vector<lumen::RefPtr<JsonObject>>;

    // One table file that lookups read, by its name: a lookup's handle on
    // the file's kept rows, so that it needs no search by name.
    class File {
    public:
        explicit File(const char* name) : name_(name) {}
        const std::string& name() const { return name_; }

    private:
        friend class TableCache;
        std::string name_;
        Entry* entry_ = nullptr;
        uint64_t kept_ = 0;  // the cache's age when entry_ was found
    };

    // The rows of the table file, each a Row, in file order; empty when the
    // file is missing or holds no array. Valid until the next call for the
    // same file.
    template <class Row>
    static const Rows& rows(File& file) {
        Entry& entry = current(file, typeid(Row));
        if (entry.stale) {
            Json::Value parsed;
            read(entry, file.name(), parsed);
            Rows built;
            table_rows::build<Row>(parsed, [&built](Row* row) { built.emplace_back(row); });
            entry.rows.swap(built);
        }
        return entry.rows;
    }

    // Forgets every kept table (the next lookup reads its file again).
    static void clear();

private:
    struct Entry {
        const std::type_info* rowClass = nullptr;
        uint64_t generation = 0;  // the file layer's generation then
        uint64_t checkedFrame = 0;
        std::string path;  // where the name resolved ("" when missing)
        lumen::Files::Stamp stamp;
        bool stale = true;  // the rows must be read (again)
        Rows rows;
    };

    // The entry of the file, marked stale when its rows must be read again.
    static Entry& current(File& file, const std::type_info& rowClass);
    // Reads the file into `parsed` (an array) and takes its stamp.
    static void read(Entry& entry, const std::string& name, Json::Value& parsed);
    // The kept tables by file name, from the first lookup on; the singleton
    // resets empty them (while the engine their rows belong to exists) and
    // age the cache, so that file handles look their entries up again.
    static std::unordered_map<std::string, Entry>*& tables();
    static uint64_t& age();
};
