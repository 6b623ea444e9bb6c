#pragma once
// A sale of equipment pieces as the equipment lists run it (the bag, and a
// card slot's switch list): once in sell mode, for good, a tap on a row of
// an unworn piece ticks it or unticks it, the gold total follows (never
// below 0) and the confirm button is live while something is ticked; the
// confirm sends the ticked pieces (action 54). A refused sale shows the
// server's alert and keeps the ticks; a sale that went through clears them
// (the reply's change set has taken the sold pieces away).
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class EquipSwitchCell;

class EquipSale {
public:
    EquipSale();

    // The layout's sale members: the confirm and sell buttons, the caption
    // block and the total's label (each may be missing).
    void bind(lumen::Button* confirm, lumen::Button* sell, lumen::Node* caption, lumen::Label* total);

    bool active() const { return active_; }
    int total() const { return total_; }
    // The ticked pieces, in the order they were ticked.
    lumen::Array* pieces() const { return pieces_.get(); }
    void setPieces(lumen::Array* pieces) { pieces_ = pieces != nullptr ? pieces : lumen::Array::create(); }
    bool isTicked(int pieceId) const;

    // Turns sell mode on (false when it was on): the confirm button shows,
    // disabled, the sell button goes off and the caption shows. Every piece
    // starts unticked.
    bool begin();
    // A tap on a row in sell mode; nothing for a worn piece, a row without
    // a piece or a piece whose kind has no row.
    void toggle(EquipSwitchCell* row);
    // Sends the ticked pieces; nothing when none is ticked.
    void confirm() const;
    // The sale's reply: false (after the alert) when it was refused.
    bool finish(lumen::Ref* result);

private:
    void tick(int pieceId, bool on);
    void showTotal() const;

    bool active_ = false;
    int total_ = 0;
    lumen::RefPtr<lumen::Array> pieces_;
    // "%d" of a piece id -> 1 ticked, 0 not.
    lumen::RefPtr<lumen::Dictionary> ticks_;
    lumen::RefPtr<lumen::Button> confirm_;
    lumen::RefPtr<lumen::Button> sell_;
    lumen::RefPtr<lumen::Node> caption_;
    lumen::RefPtr<lumen::Label> total_label_;
};
