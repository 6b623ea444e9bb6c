#pragma once
// One entry of the reward popup's grid (and of the world boss's reward
// list): the reward's icon in "icon_node", its amount and its name. It is
// handed one of a drop row, a task award row or a rank award (a dictionary
// of "gold" or "prestige" to its boxed amount), then `upload` draws it.
#include <string>

#include "GameData/drop_objectObject.h"
#include "GameData/task_awardObject.h"
#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Dictionary.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Label.h"

class DropShowViewCell : public LayoutNode<DropShowViewCell, lumen::Node> {
public:
    // The keys of a rank award entry.
    static constexpr const char* kRankGold = "gold";
    static constexpr const char* kRankPrestige = "prestige";

    LAYOUT_CREATE(DropShowViewCell)

    RECORD_ROW(drop_objectObject, drop_object)
    RECORD_ROW(task_awardObject, task_award)
    RECORD_ROW(lumen::Dictionary, rank_award)

    // Draws the rank award if set, else the drop row, else the task award;
    // with none of them the name and amount are hidden. A new icon replaces
    // the one shown. A missing card, item, chip or equipment row still
    // gives the icon of its id, with an empty name.
    void upload();
    // The icon shown (a child of "icon_node"), or null.
    lumen::Node* currentIcon() const { return icon_.get(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~DropShowViewCell() override;

private:
    void uploadRankAward();
    void uploadDropObject();
    void uploadTaskAward();
    // Puts the icon in the holder in place of the one shown, and shows the
    // amount and the name.
    void show(lumen::Node* icon, int count, const std::string& name);

    lumen::RefPtr<lumen::Label> m_pName_;
    lumen::RefPtr<lumen::Label> number_ttf_;
    lumen::RefPtr<lumen::Node> icon_node_;
    lumen::WeakPtr<lumen::Node> icon_;  // a child of icon_node_, not held
};
LAYOUT_LOADER(DropShowViewCell)
LAYOUT_REGISTER(DropShowViewCell, "DropShowViewCell", "DropShowViewCell", createCCBNodeAndAnmitionmanage)
