/*
 * Draws one chapter of the instance list and answers touches on it. upload_value draws from the
 * chapter log set beforehand and also asks BattleCopyLogic for the chapter's section logs; the
 * reply comes back as a notification to uploadSection, which keeps them for the node popup.
 * Drawing also settles locked_, which on_select_click reads to refuse a touch, so a row must be
 * filled before its touches mean anything. The row observes notifications only between onEnter and
 * onExit.
 */
#include "GameScene/CenterLayer/NewInstanceCell.h"

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"

namespace {

// onEnter and onExit both walk this table, so an entry added here is observed and released without
// further code.
const ObservedNotification kObserved[] = {
    {QUERY_BATTLE_COPY_SECTION_LOG_LIST_NOTIFICATION, notification_selector(NewInstanceCell::uploadSection)},
    {BATTLECOPYLOGIC_ACTION_AWARD_BATTLE_COPY_NOTIFICAIONT, notification_selector(NewInstanceCell::disableSelect)},
    {DropShowViewLayer_Done_Click, notification_selector(NewInstanceCell::enableSelect)},
};

constexpr const char* kStarsFormat = "%d/%d";
constexpr const char* kPictureFormat = "%s.png";

// Without a role the level counts as 0, so an activity chapter that asks for level 1 or more shows
// as locked.
int roleLevel() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    return role != nullptr ? role->get_level() : 0;
}

}  // namespace

NewInstanceCell::~NewInstanceCell() = default;

bool NewInstanceCell::init() {
    if (!LayoutNode::init()) return false;
    sections_ = lumen::Array::create();
    return true;
}

void NewInstanceCell::upload_value() {
    battle_copyObject* row = chapter();
    if (row == nullptr) return;
    const int chapter_id = chapter_log_->get_chapter_id();
    // Nothing below waits for the reply: the drawing needs only the chapter log, while the section
    // logs are read when the node popup opens.
    BattleCopyLogic::share()->query_battle_copy_section_log_list(chapter_id);
    const int stars = chapter_log_->get_total_star();
    if (name_ttf_) name_ttf_->setString(StringConfig::shareConfig()->getString(row->getbattle_copy_name()));
    // Despite its name this label shows stars, not a level: 12 gained where the chest asks for 30
    // reads "12/30".
    if (level_ttf_)
        level_ttf_->setString(TextFormat::fill(kStarsFormat, {stars, row->getbattle_copy_award_req_star()}));
    if (bg_sprite_) {
        NodexUtil::replaceTexture(bg_sprite_.get(),
                                  TextFormat::fill(kPictureFormat, {row->getbattle_copy_battle_scene_image_name()}));
    }
    upload_btn_state();
    if (state_sprite_) state_sprite_->setVisible(stars == 0);
    showStarBar(starPercent());
    if (m_pStarCount_) m_pStarCount_->setString(NodexUtil::intValueToString(stars));
    if (m_pShowNode_) m_pShowNode_->setVisible(row->getbattle_copy_type() == BattleCopyLogic::kStoryChapter);
    showLock(row);
}

// Reads chapter() without a null check, so the caller must already know that the row exists, as
// upload_value does.
float NewInstanceCell::starPercent() const {
    // Activity and challenge chapters ask for no stars: their bar stays empty.
    const int wanted = chapter()->getbattle_copy_award_req_star();
    if (wanted == 0) return 0;
    // The division is done in double to keep the fraction: 7 stars of 30 give about 23.3, where
    // whole numbers would give 0.
    return static_cast<float>(static_cast<double>(chapter_log_->get_total_star()) / wanted * 100.0);
}

void NewInstanceCell::showStarBar(float percent) {
    if (!m_pStarBarSprite_) return;
    // The swap happens once per row. Later fills find star_bar_ set and change only its percentage
    // and the marker.
    if (!star_bar_) {
        // The bar picture becomes a bar that fills from the left, in its place.
        lumen::Node* parent = m_pStarBarSprite_->parent();
        LM_GUARD(parent != nullptr);
        const lumen::Point at = m_pStarBarSprite_->position();
        // The parent is fetched before this because a detached sprite has none. The member's own
        // reference keeps the sprite alive outside the tree; the bar is made from it and its width
        // is still read below.
        m_pStarBarSprite_->detach(true);
        star_bar_ = lumen::ProgressBar::create(m_pStarBarSprite_.get());
        star_bar_->setType(lumen::ProgressBar::Type::Bar);
        star_bar_->setMidpoint(lumen::Point(0, 0));
        star_bar_->setChangeRate(lumen::Point(1, 0));
        star_bar_->setPosition(at);
        parent->addChild(star_bar_.get());
    }
    star_bar_->setPercent(percent);
    if (!m_pStarCountSprite_) return;
    // The marker stands over the bar, where the stars gained reach.
    if (lumen::Node* marker = m_pStarCountSprite_->parent()) marker->setZ(1);
    lumen::Point at = m_pStarCountSprite_->position();
    // Only x moves, so the marker keeps the height the layout gave it. With a bar 200 wide, 40
    // percent puts it at x 80.
    at.x = percent * m_pStarBarSprite_->contentSize().width / 100;
    m_pStarCountSprite_->setPosition(at);
}

void NewInstanceCell::showLock(battle_copyObject* row) {
    // Only an activity chapter above the role's level is locked; a row that
    // showed one is unlocked again by any chapter it may open.
    const int needed = row->getbattle_copy_req_role_level();
    // Set before the lock layer is looked for, so touches are refused even when the layout has no
    // such layer. The needed level itself is enough: a chapter asking for 30 is locked at 29 and
    // open at 30.
    locked_ = row->getbattle_copy_type() == BattleCopyLogic::kActivityChapter && needed > roleLevel();
    if (!m_pLockLayer_) return;
    m_pLockLayer_->setVisible(locked_);
    if (!locked_) return;
    if (auto* level = dynamic_cast<lumen::Label*>(m_pLockLayer_->childByTag(kLockLevelTag)))
        level->setString(NodexUtil::intValueToString(needed));
}

void NewInstanceCell::upload_btn_state() {
    battle_copyObject* row = chapter();
    if (row == nullptr) return;
    // Other chapter types have no chest to take: the button goes dead and the chest picture is
    // left as it was.
    if (row->getbattle_copy_type() != BattleCopyLogic::kStoryChapter) {
        if (award_btn_) award_btn_->setEnabled(false);
        return;
    }
    const char* frame = kChestShut;
    bool takes = false;
    // Taken is tested before ready because the stars stay above the mark after the award. With 30
    // of 30 stars and the award taken, the other order would offer the chest again.
    if (chapter_log_->get_is_award_getted() != 0) {
        frame = kChestTaken;
    } else if (chapter_log_->get_total_star() >= row->getbattle_copy_award_req_star()) {
        frame = kChestReady;
        takes = true;
    }
    if (m_pBoxSprite_) NodexUtil::replaceSpriteFrame(m_pBoxSprite_.get(), frame);
    if (award_btn_) award_btn_->setEnabled(takes);
}

// Every row on the stage hears the same notification, whichever chapter was asked for, so each one
// looks for its own chapter in the reply. A reply without it leaves the logs kept earlier in
// place.
void NewInstanceCell::uploadSection(lumen::Ref*) {
    if (!chapter_log_) return;
    lumen::Array* sections = BattleCopyLogic::share()->get_battle_copy_section_list();
    if (sections == nullptr) return;
    const int chapter_id = chapter_log_->get_chapter_id();
    for (lumen::Ref* item : *sections) {
        auto* section = lumen::as<battle_copy_section_log_pObject>(item);
        if (section != nullptr && section->get_chapter_id() == chapter_id) {
            // One match is enough to keep the whole list, which may also hold logs of other
            // chapters; readers must filter by chapter, as get_challeng_section_by_chapter_ID
            // does.
            set_section_object(sections);
            return;
        }
    }
}

battle_copy_section_log_pObject* NewInstanceCell::get_challeng_section_by_chapter_ID(int chapter_id) const {
    if (!sections_) return nullptr;
    for (lumen::Ref* item : *sections_) {
        auto* section = lumen::as<battle_copy_section_log_pObject>(item);
        if (section != nullptr && section->get_chapter_id() == chapter_id) return section;
    }
    return nullptr;
}

void NewInstanceCell::on_select_click(lumen::Ref*, unsigned) {
    battle_copyObject* row = chapter();
    // locked_ dates from the last upload_value. A rise in the role's level opens the row only once
    // it is drawn again.
    if (row == nullptr || locked_) return;
    if (row->getbattle_copy_type() == BattleCopyLogic::kStoryChapter) {
        openMap(row);
    } else {
        openNodePopup(row);
    }
}

void NewInstanceCell::openMap(battle_copyObject* row) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    NewInstanceSectionLayer* map =
        NewInstanceSectionLayer::createCCBNodeAndAnmitionmanage("NewInstanceSectionLayer", "NewInstanceSectionLayer");
    LM_GUARD(map != nullptr);
    // The chapter id must be set before upload_scene_filename, which uses it to ask for the
    // section logs as soon as the map is added.
    map->set_chapter_id(row->getbattle_copy_id());
    map->upload_scene_filename(row->getbattle_copy_battle_scene_ccbi_name());
    game->replayerLayer(map, kMapZ);
}

// Unlike openMap, this leaves the current page in place and adds the popup to the in-game root
// above it.
void NewInstanceCell::openNodePopup(battle_copyObject* row) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    InstanceNodeLayer* popup =
        InstanceNodeLayer::createCCBNodeAndAnmitionmanage("InstanceNodeLayer", "InstanceNodeLayer");
    LM_GUARD(popup != nullptr);
    const int chapter_id = row->getbattle_copy_id();
    popup->setTag(kGuideTargetTag);
    popup->setTenBtnVisiable(false);
    // Only activity chapters count their plays a day.
    popup->setActivityCountVisiable(row->getbattle_copy_type() == BattleCopyLogic::kActivityChapter);
    // A row knows its chapter but not a section, so the section the popup opens on is looked up
    // from the chapter id.
    popup->set_section_id(BattleCopyLogic::share()->query_section_id_for_chapter_id(chapter_id));
    popup->set_chapter_id(chapter_id);
    // The passed difficulty comes from the logs uploadSection kept. If none has arrived for this
    // chapter, the popup keeps its own initial level.
    if (battle_copy_section_log_pObject* played = get_challeng_section_by_chapter_ID(chapter_id))
        popup->setCompleteLevel(played->get_passed_difficulty_type());
    game->addChild(popup, kNodePopupZ);
}

// Needs only the log, not the chapter's config row. The chest is redrawn from whatever the log
// holds once the call returns.
void NewInstanceCell::on_reward_click(lumen::Ref*, unsigned) {
    if (!chapter_log_) return;
    BattleCopyLogic::share()->action_battle_copy_get_award(chapter_log_->get_chapter_id());
    upload_btn_state();
}

void NewInstanceCell::disableSelect(lumen::Ref*) {
    if (m_pSelectBtn_) m_pSelectBtn_->setEnabled(false);
}

void NewInstanceCell::enableSelect(lumen::Ref*) {
    if (m_pSelectBtn_) m_pSelectBtn_->setEnabled(true);
}

// The quoted names must match the layout's. The drawing code checks these members for null, so a
// layout may leave one out and lose just that part of the row.
bool NewInstanceCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("bg_sprite", lumen::Sprite, bg_sprite_);
    LAYOUT_MEMBER("state_sprite", lumen::Sprite, state_sprite_);
    LAYOUT_MEMBER("m_pBoxSprite", lumen::Sprite, m_pBoxSprite_);
    LAYOUT_MEMBER("m_pStarCountSprite", lumen::Sprite, m_pStarCountSprite_);
    LAYOUT_MEMBER("m_pStarBarSprite", lumen::Sprite, m_pStarBarSprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
    LAYOUT_MEMBER("m_pStarCount", lumen::Label, m_pStarCount_);
    LAYOUT_MEMBER("award_btn", lumen::Button, award_btn_);
    LAYOUT_MEMBER("m_pSelectBtn", lumen::Button, m_pSelectBtn_);
    LAYOUT_MEMBER("m_pShowNode", lumen::Node, m_pShowNode_);
    LAYOUT_MEMBER("m_pLockLayer", lumen::ColorLayer, m_pLockLayer_);
    return true;
}

lumen::SEL_Control NewInstanceCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", NewInstanceCell::on_select_click);
    LAYOUT_HANDLER("on_reward_click", NewInstanceCell::on_reward_click);
    return nullptr;
}

void NewInstanceCell::onEnter() {
    LayoutNode::onEnter();
    observeAll(this, kObserved);
}

void NewInstanceCell::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
