#pragma once
// The arena page: the player's arena rank and prestige, the daily rank
// reward (its button, or once taken the time left until the next one at
// 22:00 local time) and the rivals the player may challenge, the nearest
// above at the bottom. From it the player opens the arena's top list or
// goes back home. Every figure comes from IndianaLogic's arena standing,
// asked for each time the page enters the stage.
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

class RankLayer : public LayoutListScreen<RankLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "RankLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 85.0f;
    static constexpr float kTickSeconds = 1.0f;
    // The daily reward comes at 22:00 local time, in seconds of the day.
    static constexpr int kRewardTime = 22 * 3600;
    static constexpr int kDaySeconds = 24 * 3600;
    // The top list's z on the in-game root, and the reward popup's.
    static constexpr int kTopListZ = 4;
    static constexpr int kRewardPopupZ = 999;

    LAYOUT_CREATE(RankLayer)
    bool init() override;

    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    // Seconds left until the next daily reward while it counts.
    int rewardCountDown() const { return count_down_; }

    // The arena standing arrived: rank, prestige, the reward's state and
    // the rivals.
    void load_end(lumen::Ref* object);
    // The daily reward was taken: the popup of what the rank paid, and the
    // standing again.
    void getRewardCallBack(lumen::Ref* object);
    // The one-second tick of the reward's count-down.
    void Timer(float dt);

    void on_rank_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_reward_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~RankLayer() override;

private:
    void showCountDown();

    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Label> rank_level_ttf_;
    lumen::RefPtr<lumen::Label> prestige_ttf_;
    lumen::RefPtr<lumen::Label> time_ttf_;
    lumen::RefPtr<lumen::Button> m_pRewardBtn_;
    int count_down_ = 0;
};
LAYOUT_LOADER(RankLayer)
LAYOUT_REGISTER(RankLayer, "RankLayer", "RankLayer", createCCBNodeAndAnmitionmanage)
