#pragma once
#include "GameData/drop_chapterObject.h"
#include "GameData/drop_objectObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

// The drop tables: which chapters drop a thing, and the entries of drops.
class ItemConfig : public lumen::Ref {
public:
    static ItemConfig* shareConfig();
    // Releases the tables and forgets them (the next access reads them again).
    static void clear();

    virtual lumen::Array* get_drop_chapter_array() const { return drop_chapter_array_.get(); }
    virtual void set_drop_chapter_array(lumen::Array* rows) { drop_chapter_array_ = rows; }
    virtual lumen::Array* get_drop_object_array() const { return drop_object_array_.get(); }
    virtual void set_drop_object_array(lumen::Array* rows) { drop_object_array_ = rows; }

    void load_drop_object_array();
    lumen::Array* query_drop_chapter_for_drop_chapter_type(int type);
    lumen::Array* query_drop_object_for_drop_object_drop_id(int drop_id);
    drop_objectObject* query_drop_object_for_drop_id(int id);

private:
    ItemConfig() = default;

    lumen::RefPtr<lumen::Array> drop_chapter_array_;
    lumen::RefPtr<lumen::Array> drop_object_array_;
};
