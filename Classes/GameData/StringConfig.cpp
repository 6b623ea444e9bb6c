/*
 * Builds the string table on first access into a dictionary keyed by string id, and answers
 * lookups from it. shareConfig creates and initialises the one instance; clear releases it through
 * Singletons.
 */
#include "GameData/StringConfig.h"

#include "GameData/TableRows.h"
#include "GameData/stringObject.h"
#include "Util/Singletons.h"

namespace {
StringConfig* s_instance = nullptr;
}

StringConfig* StringConfig::shareConfig() {
    return Singletons::instance(s_instance, &StringConfig::clear, [] {
        auto* config = new StringConfig();
        config->init();
        return config;
    });
}

void StringConfig::clear() { Singletons::release(s_instance); }

void StringConfig::init() {
    lumen::Dictionary* dict = lumen::Dictionary::create();
    for (lumen::Ref* row : *table_rows::load<stringObject>("string.json")) {
        dict->set(lumen::Dictionary::key(static_cast<stringObject*>(row)->getstring_id()), row);
    }
    // Only the dictionary is filled here; strings_ stays null unless set_string_Object is called.
    set_string_dict_object(dict);
}

std::string StringConfig::getString(int id) const {
    // Without a dictionary the lookup ends like one for an unknown id.
    auto* row = dict_ ? dict_->get<stringObject>(lumen::Dictionary::key(id)) : nullptr;
    return row != nullptr ? row->getstring_desc() : std::string();
}
