#pragma once
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"

// The string table: every text the game shows that the client does not fix
// itself, by its id in "string.json" (read once, at the first use). Texts
// are returned unchanged; a text used as a format goes through TextFormat.
class StringConfig : public lumen::Ref {
public:
    static StringConfig* shareConfig();
    // Releases the tables and forgets them (the next access reads them again).
    static void clear();

    // The text of the id; "" when the table has none. A later row of the
    // same id wins.
    std::string getString(int id) const;

    virtual lumen::Array* get_string_Object() const { return strings_.get(); }
    virtual void set_string_Object(lumen::Array* list) { strings_ = list; }
    virtual lumen::Dictionary* get_string_dict_object() const { return dict_.get(); }
    virtual void set_string_dict_object(lumen::Dictionary* dict) { dict_ = dict; }

private:
    StringConfig() = default;
    void init();

    lumen::RefPtr<lumen::Array> strings_;
    lumen::RefPtr<lumen::Dictionary> dict_;
};
