/*
 * Runs a four-panel carousel and turns the panels' draw requests into result shows. onNodeLoaded
 * builds the panels, after which curr_page_ and offsetOn fix where each one belongs; a page turn
 * must set the page before moveToPage reads it. Touch input doubles as the busy flag: a turn
 * switches it off, and the scheduled isActionOver switches it on again once the panels stand
 * still. Draws arrive as notifications from the panels, go out through ShopLogic, and come back as
 * notifications that open a show and enable the panels again.
 */
#include "GameScene/CenterLayer/ShopLayer.h"

#include "GameData/card_take_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/AwardCardNode.h"
#include "GameScene/CenterLayer/TakeCardShowLayer.h"
#include "GameScene/CenterLayer/TakeItemShowLayer.h"
#include "GameScene/CenterLayer/TakePieceShowLayer.h"
#include "GameScene/CenterLayer/TakeTenCardShowLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/ShopLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/TimeUtil.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

struct PanelSpec {
    const char* file;
    E_NodeType type;
    int slot;  // places right of the centre on page 0
};
// The slots must equal offsetOn(0, i), that is 0, 1, 2 and -1, or the first page turn would start
// from the wrong places.
const PanelSpec kPanelSpecs[ShopLayer::kPanels] = {
    {"award_card_node_1", E_NodeType_Friend, 0},
    {"award_card_node_2", E_NodeType_Diamond, 1},
    {"award_card_node_1", E_NodeType_Friend, 2},
    {"award_card_node_2", E_NodeType_Diamond, -1},
};

// onEnter and onExit both use this one table, so what is observed and what is released stay
// matched.
const ObservedNotification kObserved[] = {
    {AWARDCARDNODE_NOTIFICATION, notification_selector(ShopLayer::on_take_card)},
    {AWARDTENCARDNODE_NOTIFICATION, notification_selector(ShopLayer::on_take_ten_card)},
    {AWARDFREECARDNODE_NOTIFICATION, notification_selector(ShopLayer::on_take_free_card)},
    {SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION, notification_selector(ShopLayer::on_take_card_result)},
    {SHOPLOGIC_TAKE_CARD_ERROR, notification_selector(ShopLayer::on_take_card_error)},
};

// The slot offset of panel i on page p: 0 centre, 1 right, 2 far right, -1 left.
int offsetOn(int page, int panel) {
    // Adding kPanels keeps the left side of % from going negative: panel 0 on page 1 gives (0 - 1
    // + 4) % 4 = 3, which then becomes -1, the place on the left.
    const int offset = (panel - page + ShopLayer::kPanels) % ShopLayer::kPanels;
    return offset == 3 ? -1 : offset;
}

// The draw kind of the panel that posted, or 0 for an object that is none.
int kindOf(lumen::Ref* object) {
    // The cast also yields null for a null object, so a notification posted without one gives 0
    // and stops at the draw handlers' guard.
    auto* panel = dynamic_cast<AwardCardNode*>(object);
    return panel != nullptr ? panel->getNodeType() : 0;
}

}  // namespace

ShopLayer::~ShopLayer() = default;

bool ShopLayer::init() {
    if (!LayoutNode::init()) return false;
    setTouchEnabled(true);
    return true;
}

AwardCardNode* ShopLayer::panel(int i) const {
    LM_GUARD(i >= 0 && i < kPanels, nullptr);
    return panels_[i].get();
}

lumen::Point ShopLayer::slot(int offset) {
    const lumen::Size window = lumen::Engine::current()->director().visibleSize();
    // In a window 640 wide, offset 0 gives x = 320, offset 1 gives 960 and offset -1 gives -320,
    // so the panels' centres stand a full window apart.
    return lumen::Point((0.5f + offset) * window.width, 0.5f * window.height);
}

void ShopLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    for (int i = 0; i < kPanels; ++i) {
        AwardCardNode* panel = AwardCardNode::createCCBNodeAndAnmitionmanage(kPanelSpecs[i].file, "AwardCardNode");
        LM_GUARD(panel != nullptr);
        panel->setNodeType(kPanelSpecs[i].type);
        panel->setPosition(slot(kPanelSpecs[i].slot));
        addChild(panel);
        panels_[i] = panel;
    }
    // The check runs whether or not a page is turning; isActionOver returns at once while touch is
    // on.
    schedule(timer_selector(ShopLayer::isActionOver));
}

void ShopLayer::moveToPage(AwardCardNode* atOnce) {
    AwardCardNode* current = panels_[curr_page_].get();
    LM_GUARD(current != nullptr);
    // One duration for all moving panels keeps them a window apart as they slide. After a 60-point
    // drag to the left in a window 640 wide, the next panel stands at x = 900 and has 580 to go,
    // as has the one leaving, from 260 to -320.
    const float seconds = TimeUtil::toSpeedForBetwennTwoPoints(current->position(), slot(0), kMoveSpeedFactor);
    for (int i = 0; i < kPanels; ++i) {
        AwardCardNode* panel = panels_[i].get();
        if (panel == nullptr) continue;
        const lumen::Point to = slot(offsetOn(curr_page_, i));
        if (panel == atOnce) {
            panel->setPosition(to);
        } else {
            panel->runAction(lumen::MoveTo::create(seconds, to));
        }
    }
}

void ShopLayer::toNextNode() {
    // From page 0 this gives page 1; panel (1 + 2) % 4 = 3 then jumps from the left slot to offset
    // 2, so it does not slide across the visible window.
    set_currPage((curr_page_ + 1) % kPanels);
    // The panel that stood at the left goes round to the far right at once.
    moveToPage(panels_[(curr_page_ + 2) % kPanels].get());
    setTouchEnabled(false);
}

void ShopLayer::toLastNode() {
    // Adding kPanels - 1 steps back without a negative value: page 0 gives 3, and panel (3 + 3) %
    // 4 = 2 jumps to the left slot.
    set_currPage((curr_page_ + kPanels - 1) % kPanels);
    // The panel that stood at the far right goes round to the left at once.
    moveToPage(panels_[(curr_page_ + 3) % kPanels].get());
    setTouchEnabled(false);
}

void ShopLayer::returnPosition() { moveToPage(nullptr); }

void ShopLayer::isActionOver(float) {
    if (touchEnabled()) return;
    for (const auto& panel : panels_) {
        // One panel still moving is enough to keep touch off; an empty place counts as still, so
        // it cannot block the page.
        if (panel && panel->runningActionCount() > 0) return;
    }
    setTouchEnabled(true);
}

void ShopLayer::onTouchesBegan(const std::vector<lumen::Touch*>& touches) {
    if (!touches.empty()) touch_start_ = touches.front()->location();
}

void ShopLayer::onTouchesMoved(const std::vector<lumen::Touch*>& touches) {
    if (touches.empty()) return;
    const float dx = touches.front()->delta().x;
    for (const auto& panel : panels_) {
        if (panel) panel->setPosition(panel->position().x + dx, panel->position().y);
    }
}

void ShopLayer::onTouchesEnded(const std::vector<lumen::Touch*>& touches) {
    if (touches.empty()) return;
    const lumen::Point end = touches.front()->location();
    // A finger going from x = 300 to 230 at the same height travels 70 points to the left, which
    // brings in the right-hand panel through toNextNode.
    if (touch_start_.distance(end) < kPageDragPoints) {
        returnPosition();
    } else if (touch_start_.x > end.x) {
        toNextNode();
    } else {
        toLastNode();
    }
}

// The two arrows are named the other way round from what they do: "next"
// turns one page back and "last" one page on.
void ShopLayer::on_next_click(lumen::Ref*, unsigned) {
    if (touchEnabled()) toLastNode();
}

void ShopLayer::on_last_click(lumen::Ref*, unsigned) {
    if (touchEnabled()) toNextNode();
}

void ShopLayer::on_select_firends_click(lumen::Ref*, unsigned) { ShopLogic::share()->action_take_type(1); }
void ShopLayer::on_select_diamonds_click(lumen::Ref*, unsigned) { ShopLogic::share()->action_take_type(2); }
void ShopLayer::on_select_tianyun_click(lumen::Ref*, unsigned) { ShopLogic::share()->action_take_type(3); }
void ShopLayer::on_nothing_click(lumen::Ref*, unsigned) {}

void ShopLayer::on_back_click(lumen::Ref*, unsigned) {
    unschedule(timer_selector(ShopLayer::isActionOver));
    for (int i = 0; i < kPanels; ++i) {
        if (i != curr_page_ && panels_[i]) panels_[i]->detach(true);
    }
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"),
                        GameLayer::kHomeZ);
}

void ShopLayer::on_take_card(lumen::Ref* object) {
    const int kind = kindOf(object);
    LM_GUARD(kind != 0);
    lumen::logDebug("type = %d", kind);
    ShopLogic::share()->action_take_card_new(kind);
}

void ShopLayer::on_take_ten_card(lumen::Ref* object) {
    const int kind = kindOf(object);
    LM_GUARD(kind != 0);
    lumen::logDebug("type = %d", kind);
    ShopLogic::share()->action_take_card_new_ten(kind);
}

// The posting panel is not asked for its type: kFreeDrawKind goes out by the same call as an
// ordinary single draw.
void ShopLayer::on_take_free_card(lumen::Ref*) { ShopLogic::share()->action_take_card_new(kFreeDrawKind); }

void ShopLayer::on_take_card_result(lumen::Ref* object) {
    auto* drawn = dynamic_cast<lumen::Array*>(object);
    if (drawn == nullptr) return;
    if (drawn->count() == 1) {
        auto* element = drawn->at<card_take_objectObject>(0);
        const int target = element != nullptr ? element->getcard_take_object_take_target() : 0;
        lumen::logDebug("cardType = %d", target);
        lumen::Node* show = nullptr;
        // The take target picks the show, which gets its object before it is added. An unknown
        // target or a failed build leaves show null, and the timers below are still reloaded.
        if (target == kTakeCard) {
            if (auto* card = TakeCardShowLayer::createCCBNodeAndAnmitionmanage("effect4", "TakeCardShowLayer")) {
                card->set_card_object(element);
                show = card;
            }
        } else if (target == kTakePiece) {
            if (auto* piece = TakePieceShowLayer::createCCBNodeAndAnmitionmanage("effect8", "TakePieceShowLayer")) {
                piece->set_piece_object(element);
                show = piece;
            }
        } else if (target == kTakeItem) {
            if (auto* item = TakeItemShowLayer::createCCBNodeAndAnmitionmanage("effect10", "TakeItemShowLayer")) {
                item->set_item_object(element);
                show = item;
            }
        }
        if (show != nullptr) addChild(show);
        // A single draw may have been the free one.
        for (int i : {1, 3}) {
            if (panels_[i]) panels_[i]->reLoadTimer();
        }
    } else {
        GameLayer* game = GameLayer::shareScene();
        TakeTenCardShowLayer* ten =
            TakeTenCardShowLayer::createCCBNodeAndAnmitionmanage("effect7", "TakeTenCardShowLayer");
        if (game != nullptr && ten != nullptr) {
            ten->set_card_object(drawn);
            // The ten-draw show goes on the in-game root, not on this page as the single shows do.
            game->addChild(ten, kTenShowZ);
        }
    }
    enableAllPanels();
}

void ShopLayer::on_take_card_error(lumen::Ref*) { enableAllPanels(); }

void ShopLayer::enableAllPanels() {
    for (const auto& panel : panels_) {
        if (panel) panel->setTakeCardEnable(true);
    }
}

void ShopLayer::onEnter() {
    LayoutNode::onEnter();
    observeAll(this, kObserved);
    // The flag keeps the result of the load, so onExit unloads only what was loaded here, and a
    // failed load is tried again on the next entry.
    if (!sheet_loaded_) sheet_loaded_ = lumen::Engine::current()->frames().loadSheet(kIconSheet);
}

void ShopLayer::onExit() {
    stopObservingAll(this, kObserved);
    if (sheet_loaded_) {
        if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kIconSheet);
        sheet_loaded_ = false;
    }
    unschedule(timer_selector(ShopLayer::isActionOver));
    LayoutNode::onExit();
}

lumen::SEL_Control ShopLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_firends_click", ShopLayer::on_select_firends_click);
    LAYOUT_HANDLER("on_select_diamonds_click", ShopLayer::on_select_diamonds_click);
    LAYOUT_HANDLER("on_select_tianyun_click", ShopLayer::on_select_tianyun_click);
    LAYOUT_HANDLER("on_next_click", ShopLayer::on_next_click);
    LAYOUT_HANDLER("on_last_click", ShopLayer::on_last_click);
    LAYOUT_HANDLER("on_back_click", ShopLayer::on_back_click);
    // These three names get an empty handler, so a tap on them does nothing here; the draws come
    // in as panel notifications instead.
    LAYOUT_HANDLER("on_take_card_click", ShopLayer::on_nothing_click);
    LAYOUT_HANDLER("on_item_click", ShopLayer::on_nothing_click);
    LAYOUT_HANDLER("on_gift_click", ShopLayer::on_nothing_click);
    return nullptr;
}
