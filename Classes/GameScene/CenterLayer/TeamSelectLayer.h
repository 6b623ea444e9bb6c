#pragma once
// The team picker: a free card picked here goes into the battle team or, in
// guard mode, among the guards (action 39 with "old_card_id" 0); with a
// card to replace (curr_card_type), the picked card takes that card's place
// and job. Rows are ordered by their team job. The picker closes when any
// one-by-one switch succeeds; a refused one is the card logic's alert, and
// the picker stays.
#include "GameScene/CenterLayer/TeamPickerLayer.h"

class TeamSelectLayer : public TeamPickerLayer<TeamSelectLayer> {
public:
    static constexpr int kRowTag = 10000;

    LAYOUT_CREATE(TeamSelectLayer)

    virtual int get_in_team_count() const { return in_team_count_; }
    virtual void set_in_team_count(int count) { in_team_count_ = count; }
    virtual int get_curr_card_type() const { return curr_card_type_; }
    virtual void set_curr_card_type(int cardId) { curr_card_type_ = cardId; }
    virtual bool get_is_guard() const { return is_guard_; }
    virtual void set_is_guard(bool guard) { is_guard_ = guard; }

    // A row's select button (the row posts itself; the newbie guide calls it with the row).
    void on_select_callback(lumen::Ref* row);
    // A one-by-one switch went through.
    void process_switch_team_card_by_one_on_one(lumen::Ref* object);

    void onEnter() override;
    void onExit() override;

protected:
    ~TeamSelectLayer() override;
    void sortRows(lumen::Array* rows) override;

private:
    int curr_card_type_ = 0;
    bool is_guard_ = false;
    int in_team_count_ = 0;
};
LAYOUT_LOADER(TeamSelectLayer)
LAYOUT_REGISTER(TeamSelectLayer, "TeamSelectLayer", "TeamSelectLayer", createCCBNodeAndAnmitionmanage)
