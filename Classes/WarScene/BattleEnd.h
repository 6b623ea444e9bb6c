#pragma once
// The result panel of a battle, over the scene at z 50: read from
// "BattleEnd" for a won battle and from "BattleLoseLayernew" for a lost
// one. When it enters the stage it shows what the battle brought (role and
// card experience, gold, stone and the drops as icons) and the stars of a
// won instance node. A touch moves the newbie guide on while it runs, and
// otherwise posts "BATTLEEND_NOTIFICATION" for the scene to return.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleTypes.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class BattleEnd : public LayoutNode<BattleEnd, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kWonFile = "BattleEnd";
    static constexpr const char* kLostFile = "BattleLoseLayernew";
    static constexpr const char* kClassName = "BattleEnd";
    // The sheet of the star frames.
    static constexpr const char* kBattleSheet = "zhandou.plist";
    static constexpr const char* kLitStar = "ui_zhandou_star.png";
    static constexpr const char* kUnlitStar = "ui_zhandou_star2.png";
    // The icon places are the award node's children tagged 1 to 10.
    static constexpr int kMaxIcons = 10;
    // The guide step a touch starts while the newbie guide runs.
    static constexpr int kGuideStep = 800;

    LAYOUT_CREATE(BattleEnd)
    bool init() override;

    virtual BattleResultObject* get_result_object() const { return result_.get(); }
    virtual void set_result_object(BattleResultObject* result) { result_ = result; }
    // The stars to light, 1 to 3; 0 leaves them as laid out.
    virtual int getDifficult() const { return difficulty_; }
    virtual void setDifficult(int difficulty) { difficulty_ = difficulty; }
    // Which fill the panel gets (an instance by default).
    void setBattleEndType(E_BattleType type) { end_type_ = type; }
    E_BattleType getBattleEndType() const { return end_type_; }
    // Shows or hides the value labels, and the stars with them.
    void setLabelNodeVisiable(bool visible);
    bool isLabelNodeVisiable() const { return label_node_ && label_node_->visible(); }

    // Sorts the result's drops by their drop type, ascending (not stably).
    void sort();
    // Whether drop a goes before drop b; a drop without its row goes last.
    static bool fun_sort_by_type(lumen::Ref* a, lumen::Ref* b);

    void upload_value();
    void loadNormalValue();
    void loadIndianaValue();
    void loadBattlePass();

    void onEnter() override;
    bool onTouchBegan(lumen::Touch* touch) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~BattleEnd() override;

private:
    void showValues(int cardExp, int gold, int roleExp, int stone);
    void showStars();
    // Puts the icon at the award node's place of that tag, showing its
    // count; an icon without a place is not shown.
    void placeIcon(lumen::Node* icon, int tag);

    lumen::RefPtr<BattleResultObject> result_;
    int difficulty_ = 0;
    E_BattleType end_type_ = E_BATTLE_TYPE_COPY;

    lumen::RefPtr<lumen::Label> exp_label_;
    lumen::RefPtr<lumen::Label> gold_label_;
    lumen::RefPtr<lumen::Label> card_exp_label_;
    lumen::RefPtr<lumen::Label> stone_label_;
    lumen::RefPtr<lumen::Sprite> star1_;
    lumen::RefPtr<lumen::Sprite> star2_;
    lumen::RefPtr<lumen::Sprite> star3_;
    lumen::RefPtr<lumen::Sprite> award_node_;
    lumen::RefPtr<lumen::Node> label_node_;
};
LAYOUT_LOADER(BattleEnd)
LAYOUT_REGISTER(BattleEnd, BattleEnd::kWonFile, BattleEnd::kClassName, createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(BattleEnd, BattleEnd::kLostFile, BattleEnd::kClassName, createCCBNodeAndAnmitionmanage)
