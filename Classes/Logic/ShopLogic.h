#pragma once
// The shop logic: card draws, and stamina and activity bought with diamonds.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Ref.h"

class ShopLogic : public lumen::Ref {
public:
    // The one logic object, made (and its handlers registered) on first use.
    static ShopLogic* share();
    // Releases the instance when there is one and forgets it.
    static void clear();
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // --- requests
    // The old draw request: it goes out under the new draw's number, so
    // its reply is handled as a new draw's.
    void action_take_type(int draw_kind);
    void action_add_activity();
    void action_add_stamina();
    void action_take_card_new(int draw_kind);
    void action_take_card_new_ten(int draw_kind);

    // --- replies
    void process_take_card(lumen::Ref* sender, lumen::Ref* result);
    void process_add_activity(lumen::Ref* sender, lumen::Ref* result);
    void process_add_stamina(lumen::Ref* sender, lumen::Ref* result);
    // Posts the drawn rows of "card_take_object.json" in the reply's order;
    // an error shows its alert, then tells the shop the draw failed.
    void process_take_card_new(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    ShopLogic() = default;
    ~ShopLogic() override = default;
};
