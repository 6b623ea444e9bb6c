/*
 * Keeps one shared copy of two drop tables and answers lookups by filtering their rows. The
 * chapter table is read when the shared object is created, the much-queried object table at its
 * first lookup. Both stay in memory until clear.
 */
#include "GameData/ItemConfig.h"

#include "GameData/TableRows.h"
#include "Util/Singletons.h"
#include "engine/platform/Log.h"

namespace {
ItemConfig* s_instance = nullptr;
}

ItemConfig* ItemConfig::shareConfig() {
    return Singletons::instance(s_instance, &ItemConfig::clear, [] {
        auto* config = new ItemConfig();
        config->set_drop_chapter_array(table_rows::load<drop_chapterObject>("drop_chapter.json"));
        return config;
    });
}

void ItemConfig::clear() { Singletons::release(s_instance); }

void ItemConfig::load_drop_object_array() {
    // A table already set, whether by an earlier lookup or through the setter, is kept and not
    // read again.
    if (drop_object_array_) return;
    set_drop_object_array(table_rows::load<drop_objectObject>("drop_object.json"));
}

lumen::Array* ItemConfig::query_drop_chapter_for_drop_chapter_type(int type) {
    return table_rows::every<drop_chapterObject>(drop_chapter_array_.get(), [type](drop_chapterObject* r) {
        // The test also logs, so a line is written for each matching row and none for the others.
        if (r->getdrop_chapter_type() != type) return false;
        lumen::logDebug("%d,%d", type, r->getdrop_chapter_chapter());
        return true;
    });
}

lumen::Array* ItemConfig::query_drop_object_for_drop_object_drop_id(int drop_id) {
    load_drop_object_array();
    return table_rows::every<drop_objectObject>(
        drop_object_array_.get(), [drop_id](drop_objectObject* r) { return r->getdrop_object_drop_id() == drop_id; });
}

drop_objectObject* ItemConfig::query_drop_object_for_drop_id(int id) {
    // Nothing else fills this table at creation, so both object lookups load it before filtering.
    load_drop_object_array();
    return table_rows::first<drop_objectObject>(drop_object_array_.get(),
                                                [id](drop_objectObject* r) { return r->getdrop_object_id() == id; });
}
