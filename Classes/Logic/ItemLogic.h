#pragma once
// The item logic: the role's item-chip stacks, their sale and composition,
// and item sale; the chip rows and compose recipes the chip screens read.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"

class item_chipObject;

class ItemLogic : public lumen::Ref {
public:
    // The one logic object, made on first use: it reads the chip tables,
    // then registers its handlers.
    static ItemLogic* share();
    // Releases the instance when there is one and forgets it.
    static void clear();
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // "item_chip.json" rows under the decimal text of their chip id.
    virtual lumen::Dictionary* get_item_chip_type_config() const { return item_chip_type_config_.get(); }
    virtual void set_item_chip_type_config(lumen::Dictionary* config);
    // The chip stacks the role owns (item_chip_pObject), from the last chip-list reply.
    virtual lumen::Array* get_item_chip_list() const { return item_chip_list_.get(); }
    virtual void set_item_chip_list(lumen::Array* list);
    // Every compose recipe (item_chip_compoundObject).
    virtual lumen::Array* get_item_chip_compound_list() const { return item_chip_compound_list_.get(); }
    virtual void set_item_chip_compound_list(lumen::Array* list);

    // --- requests
    void query_item_chip_list();
    void action_sell_item_chip(int chip_type, int count);
    void action_item_chip_compose(int compound_id);
    // The sale's reply asks for the item again by id, for its new count.
    void action_item_sell(int item_id, int count);

    // --- replies (errors go to the platform message box)
    void process_item_chip_list(lumen::Ref* sender, lumen::Ref* result);
    void process_sell_item_chip(lumen::Ref* sender, lumen::Ref* result);
    void process_item_chip_compose(lumen::Ref* sender, lumen::Ref* result);
    void process_item_sell(lumen::Ref* sender, lumen::Ref* result);

    // --- lookups
    // The chip row of the id, or null.
    item_chipObject* get_item_chip_config(int chip_id);
    // The count of the owned stack of that chip type (the last such stack); 0 without one.
    int get_item_chip_list_for_count(int chip_type);
    // The recipes of a compose tab, each given its chip row, the card kind
    // it makes and the chips owned, fewest owned first.
    lumen::Array* get_item_chip_compound(int classify);

    static const LogicHandlerTable& handlers();

protected:
    ItemLogic() = default;
    ~ItemLogic() override = default;

private:
    lumen::RefPtr<lumen::Dictionary> item_chip_type_config_;
    lumen::RefPtr<lumen::Array> item_chip_list_;
    lumen::RefPtr<lumen::Array> item_chip_compound_list_;
};
