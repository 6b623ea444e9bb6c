#pragma once
#include "GameData/card_levelObject.h"
#include "GameData/card_natureObject.h"
#include "GameData/card_skill_buff_typeObject.h"
#include "GameData/card_skill_typeObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/card_unionObject.h"
#include "GameData/card_union_by_class_idObject.h"
#include "GameData/card_union_cardObject.h"
#include "GameData/npc_card_typeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"

// The card tables: kinds, levels, natures, skills, unions, NPC cards and
// the parsed item kinds. Each file is read at most once per run, when it is
// first needed; a missing file leaves an empty table that is not read again.
class CardConfig : public lumen::Ref {
public:
    static CardConfig* shareConfig();
    // Releases the tables and forgets them (the next access reads them again).
    static void clear();

#define CARD_CONFIG_MEMBER(TYPE, NAME)                         \
    virtual TYPE* get_##NAME() const { return NAME##_.get(); } \
    virtual void set_##NAME(TYPE* value) { NAME##_ = value; }
    CARD_CONFIG_MEMBER(lumen::Array, card_type_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_level_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_nature_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_skill_buff_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_skill_type_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_union_card_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_union_by_class_list)
    CARD_CONFIG_MEMBER(lumen::Array, card_union_list)
    CARD_CONFIG_MEMBER(lumen::Array, npc_card_type_list)
    CARD_CONFIG_MEMBER(lumen::Array, item_type_list)
#undef CARD_CONFIG_MEMBER
    // The card kinds by decimal id; the first read loads the table.
    virtual lumen::Dictionary* get_card_type_dict_list() const;
    virtual void set_card_type_dict_list(lumen::Dictionary* value) { card_type_dict_list_ = value; }

    void load_card_type_list();
    void load_card_level_list();
    void load_card_nature_list();
    void load_card_skill_buff_list();
    void load_card_skill_type_list();
    void load_card_union_card_list();
    void load_card_union_by_class_list();
    void load_card_union_list();
    void load_npc_card_type_list();
    void load_card_type_dict_list();

    card_typeObject* query_card_type_config_card_id(int id);
    npc_card_typeObject* query_npc_card_type_config_card_id(int id);
    card_natureObject* query_card_nature_config_card_nature_level(int nature_type, int level);
    card_skill_typeObject* query_card_skill_type(int id, int level);
    card_skill_typeObject* query_card_skill_type(int id);
    card_unionObject* query_card_union(int id);
    lumen::Array* query_card_union_card(int union_type);
    card_union_cardObject* query_card_union_card_for_class_id(int class_id);
    card_union_by_class_idObject* query_card_union_by_class_id(int class_id);
    card_levelObject* query_card_level(int quality, int level);
    card_levelObject* query_card_level_for_exp(int quality, int exp);
    int query_card_level_for_gold(int quality, int level);
    // How far the player's card experience (or gold) takes a card from its
    // level: the last level row it pays for.
    card_levelObject* query_card_level_fromCurLevel_for_exp(int quality, int cur_level, int exp);
    card_levelObject* query_card_level_fromCurLevel_for_gold(int quality, int cur_level, int gold);
    // The level a one-key level-up takes a card of `quality` from `cur_level`
    // to: the highest level up to `max_level` for which the experience and
    // the gold of every level row on the way are both covered by `exp` and
    // `gold`; 0 when not even one level is. A level without a row ends the
    // climb, as it ends the server's.
    int query_card_level_one_key_reach(int quality, int cur_level, int max_level, int exp, int gold);
    lumen::Dictionary* query_item_type_config(int id);

private:
    CardConfig() = default;
    void init();
    card_levelObject* walkFromLevel(int quality, int cur_level, int limit, size_t start, bool gold);

    lumen::RefPtr<lumen::Array> card_type_list_;
    lumen::RefPtr<lumen::Array> card_level_list_;
    lumen::RefPtr<lumen::Array> card_nature_list_;
    lumen::RefPtr<lumen::Array> card_skill_buff_list_;
    lumen::RefPtr<lumen::Array> card_skill_type_list_;
    lumen::RefPtr<lumen::Array> card_union_card_list_;
    lumen::RefPtr<lumen::Array> card_union_by_class_list_;
    lumen::RefPtr<lumen::Array> card_union_list_;
    lumen::RefPtr<lumen::Array> npc_card_type_list_;
    lumen::RefPtr<lumen::Array> item_type_list_;
    lumen::RefPtr<lumen::Dictionary> card_type_dict_list_;
};
