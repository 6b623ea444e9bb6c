/*
 * Looks up rows of the game's card tables, which are parsed from JSON files into lists held by one
 * shared object. A query usually runs the loader of its table first, which does nothing once the
 * table is set, and then picks rows with the table_rows helpers. Two tables are filled while the
 * shared object is being built instead, and card kinds also have a dictionary keyed by id. The
 * level queries go further and add up costs over several rows to tell how far given experience or
 * gold reaches.
 */
#include "GameData/CardConfig.h"

#include "GameData/LoadConfig.h"
#include "GameData/TableRows.h"
#include "Util/Singletons.h"
#include "Util/TimeUtil.h"
#include "Util/ValueUtil.h"
#include "engine/platform/Log.h"

using table_rows::first;
using table_rows::last;

namespace {
CardConfig* s_instance = nullptr;
}

// The new object reaches the Singletons helper only after init has returned, so nothing that init
// runs may call shareConfig to get at the same object.
CardConfig* CardConfig::shareConfig() {
    return Singletons::instance(s_instance, &CardConfig::clear, [] {
        auto* config = new CardConfig();
        config->init();
        return config;
    });
}

void CardConfig::clear() { Singletons::release(s_instance); }

void CardConfig::init() {
    lumen::logDebug("CardConfig::init::Start::%s", TimeUtil::timeFormatToYYMMDD(TimeUtil::get_system_tick_m()).c_str());
    // query_npc_card_type_config_card_id does not load its table itself and depends on this call.
    load_npc_card_type_list();
    // Item kinds have no loader of their own. Their list keeps parsed JSON entries instead of
    // typed rows, and query_item_type_config reads them as dictionaries.
    set_item_type_list(LoadConfig::loadJsonToArray("item_type.json"));
    lumen::logDebug("CardConfig::init::End::%s", TimeUtil::timeFormatToYYMMDD(TimeUtil::get_system_tick_m()).c_str());
}

// A non-null list is the only sign that a table was loaded, so setting a list to null through its
// setter makes the next load read the file again.
#define CARD_CONFIG_LOADER(NAME, ROW, FILE)      \
    void CardConfig::load_##NAME() {             \
        if (NAME##_) return;                     \
        set_##NAME(table_rows::load<ROW>(FILE)); \
    }
CARD_CONFIG_LOADER(card_type_list, card_typeObject, "card_type.json")
CARD_CONFIG_LOADER(card_level_list, card_levelObject, "card_level.json")
CARD_CONFIG_LOADER(card_nature_list, card_natureObject, "card_nature.json")
CARD_CONFIG_LOADER(card_skill_buff_list, card_skill_buff_typeObject, "card_skill_buff_type.json")
CARD_CONFIG_LOADER(card_skill_type_list, card_skill_typeObject, "card_skill_type.json")
CARD_CONFIG_LOADER(card_union_card_list, card_union_cardObject, "card_union_card.json")
CARD_CONFIG_LOADER(card_union_by_class_list, card_union_by_class_idObject, "card_union_by_class_id.json")
CARD_CONFIG_LOADER(card_union_list, card_unionObject, "card_union.json")
CARD_CONFIG_LOADER(npc_card_type_list, npc_card_typeObject, "npc_card_type.json")
#undef CARD_CONFIG_LOADER

void CardConfig::load_card_type_dict_list() {
    // The dictionary is filled from the file directly; card_type_list_ is neither used nor set, so
    // loading one does not load the other.
    if (card_type_dict_list_) return;
    lumen::Dictionary* dict = lumen::Dictionary::create();
    for (lumen::Ref* row : *table_rows::load<card_typeObject>("card_type.json")) {
        // The key must come from the same Dictionary::key call as in
        // query_card_type_config_card_id, or the lookup misses.
        dict->set(lumen::Dictionary::key(static_cast<card_typeObject*>(row)->getcard_type_id()), row);
    }
    set_card_type_dict_list(dict);
}

lumen::Dictionary* CardConfig::get_card_type_dict_list() const {
    // The cast lets a const getter fill the table on first use. It is well defined because the
    // constructor is private and shareConfig creates a non-const object.
    const_cast<CardConfig*>(this)->load_card_type_dict_list();
    return card_type_dict_list_.get();
}

card_typeObject* CardConfig::query_card_type_config_card_id(int id) {
    return get_card_type_dict_list()->get<card_typeObject>(lumen::Dictionary::key(id));
}

npc_card_typeObject* CardConfig::query_npc_card_type_config_card_id(int id) {
    return first<npc_card_typeObject>(npc_card_type_list_.get(),
                                      [id](npc_card_typeObject* r) { return r->getnpc_card_type_id() == id; });
}

card_natureObject* CardConfig::query_card_nature_config_card_nature_level(int nature_type, int level) {
    load_card_nature_list();
    return first<card_natureObject>(card_nature_list_.get(), [=](card_natureObject* r) {
        return r->getcard_nature_nature_type() == nature_type && r->getcard_nature_level() == level;
    });
}

card_skill_typeObject* CardConfig::query_card_skill_type(int id, int level) {
    load_card_skill_type_list();
    return first<card_skill_typeObject>(card_skill_type_list_.get(), [=](card_skill_typeObject* r) {
        return r->getcard_skill_type_id() == id && r->getcard_skill_type_level() == level;
    });
}

card_skill_typeObject* CardConfig::query_card_skill_type(int id) { return query_card_skill_type(id, 1); }

card_unionObject* CardConfig::query_card_union(int id) {
    load_card_union_list();
    return first<card_unionObject>(card_union_list_.get(),
                                   [id](card_unionObject* r) { return r->getcard_union_id() == id; });
}

lumen::Array* CardConfig::query_card_union_card(int union_type) {
    load_card_union_card_list();
    return table_rows::every<card_union_cardObject>(
        card_union_card_list_.get(),
        [union_type](card_union_cardObject* r) { return r->getcard_union_card_card_union_type() == union_type; });
}

card_union_cardObject* CardConfig::query_card_union_card_for_class_id(int class_id) {
    load_card_union_card_list();
    return first<card_union_cardObject>(card_union_card_list_.get(), [class_id](card_union_cardObject* r) {
        return r->getcard_union_card_class_id() == class_id;
    });
}

card_union_by_class_idObject* CardConfig::query_card_union_by_class_id(int class_id) {
    load_card_union_by_class_list();
    // Takes the last match where the neighbouring queries take the first, so of several rows with
    // the same class id the later one counts.
    return last<card_union_by_class_idObject>(
        card_union_by_class_list_.get(),
        [class_id](card_union_by_class_idObject* r) { return r->getcard_union_by_class_id_id() == class_id; });
}

card_levelObject* CardConfig::query_card_level(int quality, int level) {
    load_card_level_list();
    return first<card_levelObject>(card_level_list_.get(), [=](card_levelObject* r) {
        return r->getcard_level_quality() == quality && r->getcard_level_level() == level;
    });
}

card_levelObject* CardConfig::query_card_level_for_exp(int quality, int exp) {
    load_card_level_list();
    // Counts on the rows of one quality standing in rising order of total cost, as the last match
    // is taken, not the largest total. With totals 0, 100 and 300 and exp 250, the row with 100 is
    // returned.
    return last<card_levelObject>(card_level_list_.get(), [=](card_levelObject* r) {
        return r->getcard_level_quality() == quality && r->getcard_level_cost_exp_all() <= exp;
    });
}

int CardConfig::query_card_level_for_gold(int quality, int level) {
    card_levelObject* row = query_card_level(quality, level);
    // A missing row and a row that costs nothing both give 0, so callers cannot tell them apart.
    return row != nullptr ? row->getcard_level_cost_gold_all() : 0;
}

// Adds up row costs from the cur_level row onward and returns the last row whose running total
// fits in limit, or null. Costs 10, 20 and 30 from level 1 with a limit of 35 give totals 10, 30
// and 60, so the level 2 row is returned and 2 is logged. start is a row index, not a level, and
// the caller must have loaded the level table.
card_levelObject* CardConfig::walkFromLevel(int quality, int cur_level, int limit, size_t start, bool gold) {
    long long sum = 0;
    int count = 0;
    card_levelObject* result = nullptr;
    bool started = false;
    lumen::Array* rows = card_level_list_.get();
    for (size_t i = start; rows != nullptr && i < rows->count(); ++i) {
        auto* row = static_cast<card_levelObject*>(rows->at(i));
        if (row->getcard_level_quality() != quality) continue;
        if (row->getcard_level_level() == cur_level) {
            // From here on, rows of this quality count whatever their level, so they must follow
            // in level order.
            started = true;
        } else if (!started) {
            continue;
        }
        // Summed wide: a long table cannot wrap the total round to a small number.
        sum += gold ? row->getcard_level_cost_gold() : row->getcard_level_cost_exp();
        // A total of zero is no result: free rows are passed over until something has been paid
        // for.
        if (sum <= limit && sum > 0) {
            result = row;
            ++count;
        }
    }
    if (gold) {
        lumen::logDebug("当前金币还可以升 %d 级", count);
    } else {
        lumen::logDebug("当前经验还可以升 %d 级", count);
    }
    return result;
}

card_levelObject* CardConfig::query_card_level_fromCurLevel_for_exp(int quality, int cur_level, int exp) {
    load_card_level_list();
    // The start index below is cur_level - 1, which for level 0 would turn into a huge size_t.
    if (cur_level <= 0) {
        lumen::logDebug("当前经验还可以升 %d 级", 0);
        return nullptr;
    }
    // Skips rows as a head start: level 5 begins at index 4. The wanted row must not stand before
    // that index, which holds when each quality lists its levels from 1 without gaps.
    return walkFromLevel(quality, cur_level, exp, static_cast<size_t>(cur_level - 1), false);
}

card_levelObject* CardConfig::query_card_level_fromCurLevel_for_gold(int quality, int cur_level, int gold) {
    load_card_level_list();
    return walkFromLevel(quality, cur_level, gold, 0, true);
}

int CardConfig::query_card_level_one_key_reach(int quality, int cur_level, int max_level, int exp, int gold) {
    long long expSum = 0;
    long long goldSum = 0;
    int reached = 0;
    // Each row holds the cost of leaving its level. From level 3 with exp costs 10, 20 and 30, exp
    // 35 and ample gold, the totals 10 and 30 fit and 60 does not, so 5 is returned. With
    // cur_level at or above max_level the loop does not run and the result is 0.
    for (int level = cur_level; level < max_level; ++level) {
        card_levelObject* row = query_card_level(quality, level);
        if (row == nullptr) break;
        expSum += row->getcard_level_cost_exp();
        goldSum += row->getcard_level_cost_gold();
        if (expSum > exp || goldSum > gold) break;
        reached = level + 1;
    }
    return reached;
}

lumen::Dictionary* CardConfig::query_item_type_config(int id) {
    if (!item_type_list_) return nullptr;
    for (lumen::Ref* item : *item_type_list_) {
        auto* entry = lumen::as<lumen::Dictionary>(item);
        if (entry != nullptr && ValueUtil::getIntForObject(entry->get("id")) == id) return entry;
    }
    return nullptr;
}
