#pragma once
// The result panel of a battle, over the scene at z 50: read from
// "BattleEnd" for a won battle and from "BattleLoseLayernew" for a lost
// one. Its least form, until the battle playback comes: it keeps what the
// scene gives it, and touching it posts "BATTLEEND_NOTIFICATION" so the
// scene returns. The playback completes it (the result, the stars, the
// drops, the guide step).
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "WarScene/BattleResultObject.h"
#include "engine/base/RefPtr.h"

class BattleEnd : public LayoutNode<BattleEnd, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kWonFile = "BattleEnd";
    static constexpr const char* kLostFile = "BattleLoseLayernew";
    static constexpr const char* kClassName = "BattleEnd";

    LAYOUT_CREATE(BattleEnd)

    // The stars of an instance node won.
    void setDifficult(int difficulty) { difficulty_ = difficulty; }
    int getDifficult() const { return difficulty_; }
    // The kind of battle, for the screens other than the instance.
    void setBattleEndType(int type) { end_type_ = type; }
    int getBattleEndType() const { return end_type_; }
    // The group of gain labels.
    void setLabelNodeVisiable(bool visible) { label_node_visible_ = visible; }
    bool isLabelNodeVisiable() const { return label_node_visible_; }
    void set_result_object(BattleResultObject* result) { result_ = result; }
    BattleResultObject* get_result_object() const { return result_.get(); }

    void on_click_close(lumen::Ref* sender, unsigned event);
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~BattleEnd() override = default;

private:
    lumen::RefPtr<BattleResultObject> result_;
    int difficulty_ = 0;
    int end_type_ = 0;
    bool label_node_visible_ = true;
};
LAYOUT_LOADER(BattleEnd)
LAYOUT_REGISTER(BattleEnd, BattleEnd::kWonFile, BattleEnd::kClassName, createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(BattleEnd, BattleEnd::kLostFile, BattleEnd::kClassName, createCCBNodeAndAnmitionmanage)
