#pragma once
// One section's marker on a story chapter's map: the section's picture and
// name, a star per difficulty passed, and the "new" timeline while the
// section waits for its first win ("normal" once it is won). Touching it
// tells the map's page which section the player chose.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class BattleCopyNode : public LayoutNode<BattleCopyNode, lumen::Node> {
public:
    // Timelines of the layout.
    static constexpr const char* kPassedTimeline = "normal";
    static constexpr const char* kNewTimeline = "new";

    LAYOUT_CREATE(BattleCopyNode)

    // The section the marker stands for, set before it enters the stage.
    RECORD_ROW(battle_copy_section_log_pObject, battle_copy_section_log_object)

    // Draws the section: its name, picture and stars, and plays the
    // timeline of its progress. Nothing without a section log.
    void upload_value();
    // Posts "BATTLE_COPY_NODE_NOTIFICATION" with the marker (also with no
    // sender, as the newbie guide presses it).
    void on_select_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~BattleCopyNode() override;

private:
    lumen::RefPtr<lumen::Sprite> icon_sprite_;
    lumen::RefPtr<lumen::Sprite> star_sprite_1_;
    lumen::RefPtr<lumen::Sprite> star_sprite_2_;
    lumen::RefPtr<lumen::Sprite> star_sprite_3_;
    lumen::RefPtr<lumen::Label> m_pName_;
};
LAYOUT_LOADER(BattleCopyNode)
LAYOUT_REGISTER(BattleCopyNode, "BattleCopyNode", "BattleCopyNode", createCCBNodeAndAnmitionmanage)
