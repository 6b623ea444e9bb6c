/*
 * Shows the team as a row of pages, one per card, with a card panel for the current page and two
 * slot panels, formation and guards, that slide in and out in turn. The card logic's list arrives
 * by notification, is stored, and upload_value redraws everything from it. Swipes, slot taps and
 * buttons only change current_index_ and call adjustScrollView, which scrolls there and reloads
 * the card panel if the index differs from last_loaded_index_. While there are pages,
 * current_index_ stays between 0 and page_count_ - 1.
 */
#include "GameScene/CenterLayer/TeamLayer.h"

#include <cmath>
#include <cstdlib>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameData/role_expObject.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/TeamGuardNode.h"
#include "GameScene/CenterLayer/TeamRoleNode.h"
#include "GameScene/CenterLayer/TeamSelectLayer.h"
#include "GameScene/CenterLayer/TeamShowCardLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "Util/ValueUtil.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/NinePatch.h"

namespace {

// The team's command in use and the most the role's level allows.
constexpr const char* kCommandFormat = "%d/%d";

// Selections from both slot panels end in one handler, because guards and formation cards are
// pages of the same list. The two add notifications stay apart, since the picker has to be told
// which kind it is for.
const ObservedNotification kObserved[] = {
    {ROLE_CARD_LIST_CHANGE, notification_selector(TeamLayer::on_card_list_change_callback)},
    {EDITTEAM_END_NOTIFICATION, notification_selector(TeamLayer::end_edit_team)},
    {CARDLOGIC_CARD_TEAM_LIST_NOTIFICATION, notification_selector(TeamLayer::process_team_card_list)},
    {TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION, notification_selector(TeamLayer::on_select_team_1_click)},
    {TEAM_GUARD_NODE_SELECT_ONE_NOTIFICATION, notification_selector(TeamLayer::on_select_team_1_click)},
    {TEAM_ADD_NEW_CARD_NOTIFICATION, notification_selector(TeamLayer::on_select_team_2_click)},
    {TEAM_GUARD_ADD_NEW_CARD_NOTIFICATION, notification_selector(TeamLayer::on_select_team_3_click)},
    {TEAM_EDIT_NOTIFICATION, notification_selector(TeamLayer::on_edit_team_click)},
    {VIEWCARD_SELECT_CLICK_NOTIFICATION, notification_selector(TeamLayer::view_card_select_click_callback)},
    {EQUIP_LIST_CHANGE, notification_selector(TeamLayer::on_equip_list_change_callback)},
};

}  // namespace

TeamLayer::~TeamLayer() = default;

bool TeamLayer::init() {
    if (!LayoutNode::init()) return false;
    // The swipe handlers below depend on the layer receiving touches.
    setTouchEnabled(true);
    // An empty list, so that its count can be read before the first answer arrives.
    query_team_list_ = lumen::Array::create();
    return true;
}

// Null for an empty team too: index 0 is not below a page count of 0.
card_pObject* TeamLayer::currentCard() const {
    if (current_index_ < 0 || current_index_ >= page_count_) return nullptr;
    return query_team_list_->at<card_pObject>(static_cast<size_t>(current_index_));
}

// --- the layout

void TeamLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The slot panels added below go under the guard button's parent as well, so both buttons get
    // a z order of their own there.
    for (lumen::Button* button : {guard_team_btn_.get(), role_team_btn_.get()}) {
        if (button != nullptr && button->parent() != nullptr) button->parent()->setChildZ(button, kButtonsZ);
    }
    const lumen::Size win = ValueUtil::getWinSize();
    // The view is one screen in size; the pages are children of its container layer.
    pager_ = lumen::ScrollView::create(win, lumen::Layer::create());
    pager_->setDelegate(this);
    pager_->setDirection(lumen::ScrollView::Direction::Horizontal);
    pager_->setPosition(lumen::Point());
    addChild(pager_.get(), kPagerZ);

    lumen::Node* panelsParent = guard_team_btn_ && guard_team_btn_->parent() ? guard_team_btn_->parent() : this;
    role_node_ = TeamRoleNode::createCCBNodeAndAnmitionmanage("TeamRoleNode", "TeamRoleNode");
    guard_node_ = TeamGuardNode::createCCBNodeAndAnmitionmanage("TeamGuardNode", "TeamGuardNode");
    LM_GUARD(role_node_ && guard_node_);
    // Anchored at the middle of its top edge, the panel hangs from the top of the screen.
    role_node_->setAnchor(lumen::Point(0.5f, 1.0f));
    role_node_->setPosition(lumen::Point(win.width * 0.5f, win.height));
    panelsParent->addChild(role_node_.get());
    // The guard panel waits outside the screen on the right.
    guard_node_->setAnchor(lumen::Point(0.5f, 1.0f));
    // With a window and a panel both 320 wide, x is 160 + 320 = 480, which puts the panel's left
    // edge at 320, just past the screen. action_replace_team_state sends the panel back to this
    // same spot.
    guard_node_->setPosition(lumen::Point(win.width * 0.5f + guard_node_->contentSize().width, win.height));
    panelsParent->addChild(guard_node_.get());
}

bool TeamLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("team_captain_sprite", lumen::Sprite, team_captain_sprite_);
    LAYOUT_MEMBER("team_1_sprite", lumen::Sprite, team_sprites_[0]);
    LAYOUT_MEMBER("team_2_sprite", lumen::Sprite, team_sprites_[1]);
    LAYOUT_MEMBER("team_3_sprite", lumen::Sprite, team_sprites_[2]);
    LAYOUT_MEMBER("team_4_sprite", lumen::Sprite, team_sprites_[3]);
    LAYOUT_MEMBER("m_pCommandLabel", lumen::Label, m_pCommandLabel_);
    LAYOUT_MEMBER("m_pFightPower", lumen::Label, m_pFightPower_);
    LAYOUT_MEMBER("team_2_btn", lumen::Button, team_2_btn_);
    LAYOUT_MEMBER("scroll_node", lumen::Node, scroll_node_);
    LAYOUT_MEMBER("role_team_btn", lumen::Button, role_team_btn_);
    LAYOUT_MEMBER("guard_team_btn", lumen::Button, guard_team_btn_);
    return true;
}

lumen::SEL_Control TeamLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", TeamLayer::on_select_click);
    LAYOUT_HANDLER("on_select_team_4_click", TeamLayer::on_select_team_4_click);
    LAYOUT_HANDLER("on_select_guard_team_click", TeamLayer::on_select_guard_team_click);
    LAYOUT_HANDLER("on_select_role_team_click", TeamLayer::on_select_role_team_click);
    return nullptr;
}

// --- the stage

void TeamLayer::onEnter() {
    LayoutNode::onEnter();
    CardLogic::share()->query_card_team_list();
    observeAll(this, kObserved);
}

void TeamLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}

// --- drawing

void TeamLayer::upload_value() {
    // Redraws the whole page from the list held. The order matters: the page count comes first,
    // then the index bounded by it, and then the steps that read both.
    const lumen::Size win = ValueUtil::getWinSize();
    if (query_team_list_->count() == 0) {
        // A team that became empty leaves no page and no card behind.
        page_count_ = 0;
        current_index_ = 0;
        last_loaded_index_ = 0;
        if (pager_) pager_->container()->clearChildren();
        page_cards_.clear();
        // Setting the pointer to null makes load_card_info build a new panel once the team has
        // cards again.
        if (card_panel_) card_panel_->detach(true);
        card_panel_ = nullptr;
        if (role_node_) role_node_->upload_value();
        if (guard_node_) guard_node_->upload_value();
        return;
    }
    if (role_node_) role_node_->upload_value();
    if (guard_node_) guard_node_->upload_value();

    page_count_ = static_cast<int>(query_team_list_->count());
    // With index 4 and a team shrunk from five cards to three, the last page, index 2, is shown.
    if (current_index_ >= page_count_) current_index_ = page_count_ - 1;
    // A card to return to overrides the index when it is in the team; otherwise the bounded index
    // stands.
    if (return_card_id_ != 0) {
        for (int i = 0; i < page_count_; ++i) {
            auto* card = query_team_list_->at<card_pObject>(static_cast<size_t>(i));
            if (card != nullptr && card->get_id() == return_card_id_) current_index_ = i;
        }
    }
    LM_GUARD(pager_);
    // One screen width for each page: five pages on a 320 wide window make 1600.
    pager_->setContentSize(lumen::Size(page_count_ * win.width, win.height));
    action_show_card();
    // Called whatever last_loaded_index_ says, since the card at an unchanged index may have been
    // replaced or have new values.
    load_card_info();
    adjustScrollView();
    updataLabel();
}

void TeamLayer::action_show_card() {
    const lumen::Size win = ValueUtil::getWinSize();
    std::vector<int> cards;
    // A missing card is noted as 0, so that positions in this list still match the page numbers.
    for (int i = 0; i < page_count_; ++i) {
        auto* card = query_team_list_->at<card_pObject>(static_cast<size_t>(i));
        cards.push_back(card != nullptr ? card->get_id() : 0);
    }
    // The same cards in the same order keep their pages, only drawn again:
    // new portraits would register their touches after a popup open over
    // the screen (a switch list, a level-up, the editor) and take its taps.
    if (cards != page_cards_) {
        pager_->container()->clearChildren();
        for (int i = 0; i < page_count_; ++i) {
            lumen::Node* page = lumen::Node::create();
            // Page i starts i screen widths into the container; kPageX places the portrait's
            // origin within it.
            page->setPosition(lumen::Point(i * win.width + kPageX, win.height * 0.5f));
            pager_->container()->addChild(page);
            ViewCard* portrait = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
            if (portrait != nullptr) page->addChild(portrait);
        }
        page_cards_ = cards;
    }
    const std::vector<lumen::Node*>& pages = pager_->container()->children();
    for (size_t i = 0; i < pages.size() && i < cards.size(); ++i) {
        auto* card = query_team_list_->at<card_pObject>(i);
        // A page whose portrait could not be created has no child and is passed over.
        auto* portrait = pages[i]->childCount() == 1 ? dynamic_cast<ViewCard*>(pages[i]->children()[0]) : nullptr;
        if (card == nullptr || portrait == nullptr) continue;
        // Set on kept pages as well, because the type may change while the card's id stays the
        // same.
        portrait->set_card_type(card->get_card_type());
        portrait->upload_value();
    }
    // Goes to the current page without animation: index 2 on a 320 wide window gives -640.
    pager_->setOffset(lumen::Point(-current_index_ * win.width, 0));
}

// Without a role the labels keep their text; without a level row the limit is shown as 0, as in
// "12/0".
void TeamLayer::updataLabel() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (role == nullptr) return;
    const role_expObject* level = role->get_exp_config();
    const int most = level != nullptr ? level->getrole_exp_command() : 0;
    if (m_pCommandLabel_)
        m_pCommandLabel_->setString(TextFormat::fill(kCommandFormat, {role->get_team_command(), most}));
    if (m_pFightPower_) m_pFightPower_->setString(NodexUtil::intValueToString(role->get_f_capacity()));
}

// The card panel is built for the first card shown and afterwards handed each new one. Does
// nothing when there is no current card.
void TeamLayer::load_card_info() {
    card_pObject* card = currentCard();
    if (card == nullptr) return;
    if (card_panel_) {
        card_panel_->set_card_object(card);
        card_panel_->action_chanage();
    } else {
        card_panel_ = TeamShowCardLayer::createCCBNodeAndAnmitionmanage("TeamShowCardLayer", "TeamShowCardLayer");
        LM_GUARD(card_panel_);
        addChild(card_panel_.get(), kCardPanelZ);
        card_panel_->set_card_object(card);
        card_panel_->upload_value();
    }
    // The slot panel follows the card: a guard's page brings the guard panel, any other page the
    // formation panel. The call has no effect while a slide is running.
    action_replace_team_state(card->get_in_team() != kGuardMark);
}

void TeamLayer::adjustScrollView() {
    LM_GUARD(pager_);
    // Ends any scroll still under way, which would otherwise pull the pager against the new
    // animation.
    pager_->stopAllActions();
    pager_->unscheduleAll();
    const float width = ValueUtil::getWinSize().width;
    const lumen::Point target(-current_index_ * width, 0);
    // The speed is constant, so one page takes kPageSeconds and two pages twice that; after a
    // short swipe only the remaining distance counts.
    const float seconds = std::fabs(pager_->offset().x - target.x) / (width / kPageSeconds);
    lumen::logDebug("%d", static_cast<int>(target.x));
    pager_->animateOffset(target, seconds);
    // A swipe that falls back to the same page does not reload the card panel.
    if (current_index_ != last_loaded_index_) {
        load_card_info();
        last_loaded_index_ = current_index_;
    }
}

// Slides one slot panel in and the other out. Calls are ignored until the running slide ends;
// role_shown_ changes at the start of a slide, so it names the panel that is coming.
void TeamLayer::action_replace_team_state(bool showRole) {
    if (switching_ || !role_node_ || !guard_node_) return;
    switching_ = true;
    role_shown_ = showRole;
    const lumen::Size win = ValueUtil::getWinSize();
    // The button shows the side that a tap would switch to, not the one on view.
    const char* frame = showRole ? kGuardButtonFrame : kRoleButtonFrame;
    if (guard_team_btn_) {
        // Each button state gets a patch of its own, as a node can have only one parent.
        guard_team_btn_->setBackground(lumen::Button::State::Normal, lumen::NinePatch::createWithFrameName(frame));
        guard_team_btn_->setBackground(lumen::Button::State::Highlighted, lumen::NinePatch::createWithFrameName(frame));
    }
    const lumen::Point inView(win.width * 0.5f, win.height);
    lumen::Node* coming = showRole ? static_cast<lumen::Node*>(role_node_.get()) : guard_node_.get();
    lumen::Node* going = showRole ? static_cast<lumen::Node*>(guard_node_.get()) : role_node_.get();
    // The guard panel leaves to the right, the formation panel to the left.
    const float away = showRole ? going->contentSize().width : -going->contentSize().width;
    coming->runAction(lumen::MoveTo::create(kPanelSeconds, inView));
    // Only the leaving panel reports the end, which is enough since both moves take the same time.
    going->runAction(
        lumen::Sequence::create({lumen::MoveTo::create(kPanelSeconds, lumen::Point(inView.x + away, inView.y)),
                                 lumen::CallFunc::create(this, callfunc_selector(TeamLayer::panelsMoved))}));
}

// Has to run after every slide, or no later switch would get past the switching_ check.
void TeamLayer::panelsMoved() { switching_ = false; }

// --- the swipe

void TeamLayer::onTouchesBegan(const std::vector<lumen::Touch*>& touches) {
    // Only the first touch counts, here and at the end of the swipe.
    if (!touches.empty()) touch_start_ = touches.front()->location();
}

void TeamLayer::onTouchesEnded(const std::vector<lumen::Touch*>& touches) {
    // With no pages, the upper bound page_count_ - 1 would make the index -1.
    if (touches.empty() || page_count_ == 0) return;
    const int moved = static_cast<int>(touch_start_.x - touches.front()->location().x);
    // A swipe has to cover more than a third of the screen: at a width of 320, 106 points are too
    // few and 107 are enough. A positive value means the finger went left, towards the next page.
    // However long the swipe, the index changes by one at most and stops at either end.
    if (std::abs(moved) > ValueUtil::getWinSize().width / 3) {
        if (moved > 0)
            current_index_ = std::min(current_index_ + 1, page_count_ - 1);
        else
            current_index_ = std::max(current_index_ - 1, 0);
    }
    // Called for a short swipe too, to bring the pager back to the current page.
    adjustScrollView();
}

// --- buttons

void TeamLayer::on_select_click(lumen::Ref*, unsigned) {}

void TeamLayer::on_select_team_4_click(lumen::Ref*, unsigned) {
    // More than four cards means that index 4 exists, so the fifth page is shown; with four or
    // fewer the picker opens for a new formation card.
    if (page_count_ > 4) {
        current_index_ = 4;
        adjustScrollView();
        return;
    }
    openTeamPicker(lumen::Node::kNoTag, false);
}

void TeamLayer::on_select_guard_team_click(lumen::Ref*, unsigned) {
    // Must come before adjustScrollView: the slide started here makes load_card_info's own switch
    // a no-op. Without that, a team with no guard would go to page 0 and bring the formation panel
    // straight back.
    action_replace_team_state(!role_shown_);
    if (page_count_ == 0) return;
    // Read after the call, so if a running slide swallowed the tap, the page still matches the
    // panel that is coming.
    if (role_shown_) {
        current_index_ = 0;
    } else {
        auto* last = query_team_list_->at<card_pObject>(static_cast<size_t>(page_count_ - 1));
        // Only the last card of the list is looked at: if it is a guard its page is shown,
        // otherwise the first page.
        current_index_ = last != nullptr && last->get_in_team() == kGuardMark ? page_count_ - 1 : 0;
    }
    adjustScrollView();
}

void TeamLayer::on_select_role_team_click(lumen::Ref*, unsigned) { on_edit_team_click(); }

void TeamLayer::openTeamPicker(int tag, bool guard) {
    TeamSelectLayer* picker = TeamSelectLayer::createCCBNodeAndAnmitionmanage("TeamSelectLayer", "TeamSelectLayer");
    LM_GUARD(picker != nullptr);
    // Set before the picker joins the stage, so that it already knows its kind on entering.
    picker->set_is_guard(guard);
    addChild(picker, kOpenedZ, tag);
}

// --- notifications

void TeamLayer::on_card_list_change_callback(lumen::Ref*) { CardLogic::share()->query_card_team_list(); }

// Undoes what on_edit_team_click did to the pager; both the touches and the visibility have to
// come back.
void TeamLayer::end_edit_team(lumen::Ref*) {
    if (pager_) pager_->setTouchEnabled(true);
    if (pager_) pager_->setVisible(true);
}

// The new list and the redraw belong together, since page_count_ and the index bounds are brought
// up to date only in upload_value.
void TeamLayer::process_team_card_list(lumen::Ref*) {
    set_query_team_list(CardLogic::share()->get_team_list_for_card_pobject());
    upload_value();
}

void TeamLayer::on_select_team_1_click(lumen::Ref* object) {
    auto* card = dynamic_cast<card_pObject*>(object);
    if (card == nullptr) return;
    for (int i = 0; i < page_count_; ++i) {
        auto* page = query_team_list_->at<card_pObject>(static_cast<size_t>(i));
        // Compared by id and not by pointer, so a different object for the same card still finds
        // its page. A card with no page changes nothing.
        if (page == nullptr || page->get_id() != card->get_id()) continue;
        if (i != current_index_) {
            current_index_ = i;
            adjustScrollView();
        }
        return;
    }
}

// The formation picker gets a tag by which it can be found among the children; the guard picker
// gets none.
void TeamLayer::on_select_team_2_click(lumen::Ref*) { openTeamPicker(kFormationPickerTag, false); }

void TeamLayer::on_select_team_3_click(lumen::Ref*) { openTeamPicker(lumen::Node::kNoTag, true); }

// Serves both the notification and the layout's role team button, which calls it directly.
void TeamLayer::on_edit_team_click(lumen::Ref*) {
    EditTeamLayer* editor = EditTeamLayer::createCCBNodeAndAnmitionmanage(EditTeamLayer::kFile, EditTeamLayer::kFile);
    LM_GUARD(editor != nullptr);
    addChild(editor, kOpenedZ);
    if (pager_) pager_->setTouchEnabled(false);
    // The pages drawn again under the editor (its own card-team query
    // answers the page too) would register their portrait buttons after
    // the editor's touches and take them first: hidden, they take none.
    if (pager_) pager_->setVisible(false);
}

// The card is that of the current page; the notification's object is not read.
void TeamLayer::view_card_select_click_callback(lumen::Ref*) {
    CardPageTabs::open<CardEquipLayer>("CardEquipLayer", currentCard(), E_RETURN_TEAM);
}

// Drawn from the list already held, with no new query; the cards are the same, so their portraits
// are kept.
void TeamLayer::on_equip_list_change_callback(lumen::Ref*) { upload_value(); }
