#pragma once
// The captain picker: the free card picked here becomes the captain
// (action 35). A refusal shows its alert and the picker stays; success
// closes it.
#include "GameScene/CenterLayer/TeamPickerLayer.h"

class TeamCaptainSelectLayer : public TeamPickerLayer<TeamCaptainSelectLayer> {
public:
    static constexpr int kRowTag = 10100;

    LAYOUT_CREATE(TeamCaptainSelectLayer)

    // A row's select button (the row posts itself; the newbie guide calls it with the row).
    void on_select_click(lumen::Ref* row);
    void process_set_team_leader(lumen::Ref* sender, lumen::Ref* result);

    void onEnter() override;
    void onExit() override;

protected:
    ~TeamCaptainSelectLayer() override;
};
LAYOUT_LOADER(TeamCaptainSelectLayer)
LAYOUT_REGISTER(TeamCaptainSelectLayer, "TeamCaptainSelectLayer", "TeamCaptainSelectLayer",
                createCCBNodeAndAnmitionmanage)
