#pragma once
// The map of one story chapter, a page of the in-game root at z 4 that a
// story chapter row and the return from a story battle open: the chapter's
// own map (tag 1001) with a marker per section, dragged up and down, under
// the role's level, experience and stamina with their bars. A marker opens
// the section's node popup, or the stamina purchase when the role has less
// stamina than the section costs; the rewards of a ten-times sweep started
// from the node popup show over the in-game root.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

class BattleSceneCCBILayer;

class NewInstanceSectionLayer : public LayoutNode<NewInstanceSectionLayer, BanPenetrateTouchLayer> {
public:
    // The map under the page, and where it stands.
    static constexpr int kMapTag = 1001;
    static constexpr int kMapZ = 1;
    // The header above the map.
    static constexpr int kTitleZ = 2;
    // The node popup on the page, and the stamina purchase on the in-game root.
    static constexpr int kPopupZ = 999;

    LAYOUT_CREATE(NewInstanceSectionLayer)

    virtual int get_chapter_id() const { return chapter_id_; }
    virtual void set_chapter_id(int chapter_id) { chapter_id_ = chapter_id; }
    // Builds the chapter's map from its layout ("battle_scene_ccbi_name" of
    // the chapter's row) and asks for the chapter's section logs.
    void upload_scene_filename(const std::string& file);
    const std::string& scene_filename() const { return scene_file_; }
    // The map (null until the scene file is set, or when it cannot be read).
    BattleSceneCCBILayer* mapLayer() const;
    // Scrolls the map so that a point of it shows: the higher the point,
    // the further the map goes down, never past its ends.
    void upload_point(lumen::Point point);
    // The role's level, experience and stamina, with the bars.
    void upload_value();

    void on_back_click(lumen::Ref* sender, unsigned event);
    // "BATTLE_COPY_NODE_NOTIFICATION": the marker touched.
    void select_battle_copy_node(lumen::Ref* marker);
    // "SHOPLOGIC_ADD_STAMINA_NOTIFICATION": stamina bought.
    void updata(lumen::Ref* object);
    // "BATTLE_TEN_CALLBACK": the rewards of a ten-times sweep.
    void battle_ten_count_callback(lumen::Ref* drops);

    lumen::ProgressBar* expBar() const { return exp_bar_.get(); }
    lumen::ProgressBar* staminaBar() const { return acivity_bar_.get(); }

    void onTouchMoved(lumen::Touch* touch) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~NewInstanceSectionLayer() override;

private:
    // How far the map may go down: the window's height less the map's.
    float lowestMapY() const;

    lumen::RefPtr<lumen::Sprite> title_sprite_;
    lumen::RefPtr<lumen::Sprite> exp_sprite_;
    lumen::RefPtr<lumen::Label> level_ttf_;
    lumen::RefPtr<lumen::Sprite> acivity_sprite_;
    lumen::RefPtr<lumen::Label> exp_ttf_;
    lumen::RefPtr<lumen::Label> acivity_ttf_;
    lumen::RefPtr<lumen::ProgressBar> exp_bar_;
    lumen::RefPtr<lumen::ProgressBar> acivity_bar_;
    int chapter_id_ = 0;
    std::string scene_file_;
};
LAYOUT_LOADER(NewInstanceSectionLayer)
LAYOUT_REGISTER(NewInstanceSectionLayer, "NewInstanceSectionLayer", "NewInstanceSectionLayer",
                createCCBNodeAndAnmitionmanage)
