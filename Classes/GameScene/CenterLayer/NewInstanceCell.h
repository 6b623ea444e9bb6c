#pragma once
// One chapter's row on the instance page: the chapter's name and picture,
// its stars with the star bar and the star chest (story chapters), or the
// level lock (activity chapters). Touching the row opens the chapter: the
// chapter map for a story chapter, the node popup of its first section for
// the others.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/battle_copy_chapter_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class NewInstanceCell : public LayoutNode<NewInstanceCell, lumen::Node> {
public:
    static constexpr const char* kFile = "NewInstanceCell";
    // The star chest: taken, ready to take, and short of stars (frames of
    // the sheet the instance page holds).
    static constexpr const char* kChestTaken = "ui_fb_baoxiang_kai.png";
    static constexpr const char* kChestReady = "ui_fb_baoxiang_shan.png";
    static constexpr const char* kChestShut = "ui_fb_baoxiang_guan.png";
    // The lock's child that shows the level an activity chapter needs.
    static constexpr int kLockLevelTag = 1;
    // The chapter map is swapped in at this z; the node popup goes on the
    // in-game root at this z.
    static constexpr int kMapZ = 4;
    static constexpr int kNodePopupZ = 4;

    LAYOUT_CREATE(NewInstanceCell)
    bool init() override;

    virtual battle_copy_chapter_log_pObject* get_battle_copy_chapter_object() const { return chapter_log_.get(); }
    virtual void set_battle_copy_chapter_object(battle_copy_chapter_log_pObject* log) { chapter_log_ = log; }
    // The section logs of the last section-log reply that held this chapter.
    virtual lumen::Array* get_section_object() const { return sections_.get(); }
    virtual void set_section_object(lumen::Array* sections) { sections_ = sections; }

    // Whether the row's activity chapter is above the role's level.
    bool is_locked() const { return locked_; }
    // The star bar made from the layout's bar picture on the first fill.
    lumen::ProgressBar* star_bar() const { return star_bar_.get(); }

    // Draws the chapter and asks for its section logs; nothing without a
    // chapter or its row.
    void upload_value();
    // The star chest's picture and button from the chapter's log.
    void upload_btn_state();
    // A section-log reply: kept when it holds this row's chapter.
    void uploadSection(lumen::Ref* object);
    // The first kept section log of that chapter, or none.
    battle_copy_section_log_pObject* get_challeng_section_by_chapter_ID(int chapter_id) const;

    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_reward_click(lumen::Ref* sender, unsigned event);
    // The star chest's reward popup opened, and closed: no row opens under it.
    void disableSelect(lumen::Ref* object);
    void enableSelect(lumen::Ref* object);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~NewInstanceCell() override;

private:
    battle_copyObject* chapter() const { return chapter_log_ ? chapter_log_->get_config() : nullptr; }
    // Stars gained as a percentage of those the chest asks, not clamped.
    float starPercent() const;
    void showStarBar(float percent);
    void showLock(battle_copyObject* chapter);
    void openMap(battle_copyObject* chapter);
    void openNodePopup(battle_copyObject* chapter);

    lumen::RefPtr<battle_copy_chapter_log_pObject> chapter_log_;
    lumen::RefPtr<lumen::Array> sections_;
    lumen::RefPtr<lumen::ProgressBar> star_bar_;
    bool locked_ = false;

    lumen::RefPtr<lumen::Sprite> bg_sprite_;
    lumen::RefPtr<lumen::Sprite> state_sprite_;
    lumen::RefPtr<lumen::Sprite> m_pBoxSprite_;
    lumen::RefPtr<lumen::Sprite> m_pStarCountSprite_;
    lumen::RefPtr<lumen::Sprite> m_pStarBarSprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> level_ttf_;
    lumen::RefPtr<lumen::Label> m_pStarCount_;
    lumen::RefPtr<lumen::Button> award_btn_;
    lumen::RefPtr<lumen::Button> m_pSelectBtn_;
    lumen::RefPtr<lumen::Node> m_pShowNode_;
    lumen::RefPtr<lumen::ColorLayer> m_pLockLayer_;
};
LAYOUT_LOADER(NewInstanceCell)
LAYOUT_REGISTER(NewInstanceCell, "NewInstanceCell", "NewInstanceCell", createCCBNodeAndAnmitionmanage)
