/*
 * Draws one page of card types as a grid and turns touches on it into selection messages.
 * query_pdata stores the ids and sends the request; the reply arrives as a notification that runs
 * upload_value, which rebuilds the children from the states TaskLogic holds by then. The box
 * observes that notification from onEnter to onExit, so it has to be in the scene to hear a reply.
 * moveIn and moveTo slide the box, and moveTo ends in moveEnd, which announces the end and
 * detaches the box.
 */
#include "GameScene/CenterLayer/HandBookBox.h"

#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/scene/Sprite.h"

namespace {

// The grid: columns 47.5 wide with 16 between them from x 16, rows 50 high
// with 8 between them from 8 below the top.
constexpr float kLeft = 16.0f;
constexpr float kColumnStep = 47.5f + 16.0f;
constexpr float kTop = 8.0f;
constexpr float kRowStep = 50.0f + 8.0f;
constexpr float kPortraitScale = 0.5f;

// The handbook states the server reports: never owned, owned once, owned now.
constexpr int kStateUnknown = 0;
constexpr int kStateSeen = 1;
constexpr int kStateOwned = 2;

constexpr lumen::Color3B kWhite(255, 255, 255);
constexpr lumen::Color3B kSeenTint(255, 0, 0);
constexpr lumen::Color3B kPressedTint(166, 166, 166);

// Dereferences the current engine unchecked, so callers need a running one; onExit makes its own
// test instead.
lumen::NotificationCenter& notifications() { return lumen::Engine::current()->notifications(); }

// The entry of a card type in its state; null for a state that shows nothing.
lumen::Node* entryFor(int cardType, int state) {
    if (state == kStateUnknown) return lumen::Sprite::createWithFrameName(HandBookBox::kPlaceholderFrame);
    if (state != kStateSeen && state != kStateOwned) return nullptr;
    TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
    if (portrait == nullptr) return nullptr;
    portrait->set_card_id(cardType);
    portrait->setScale(kPortraitScale);
    portrait->setColor(state == kStateSeen ? kSeenTint : kWhite);
    return portrait;
}

}  // namespace

HandBookBox::HandBookBox() : lumen::ColorLayer(lumen::Color4B(0, 0, 0, 0)) {}

HandBookBox::~HandBookBox() = default;

HandBookBox* HandBookBox::create_size(lumen::Size size) {
    HandBookBox* box = lumen::createNode<HandBookBox>();
    if (box != nullptr && !box->init_size(size)) return nullptr;
    return box;
}

bool HandBookBox::init_size(lumen::Size size) {
    setContentSize(size);
    return true;
}

void HandBookBox::query_pdata(lumen::Array* ids) {
    // The ids are kept because the reply handler ignores its argument and reads them back from
    // here.
    set_card_type_object_list(ids);
    TaskLogic::share()->query_hand_book(ids);
}

void HandBookBox::upload_value(lumen::Ref*) {
    // A reply redraws the whole page: without this, every reply (the other
    // box's too) would add one more set of entries.
    clearChildren(true);
    lumen::Array* ids = get_card_type_object_list();
    if (ids == nullptr) return;
    const float height = contentSize().height;
    TaskLogic* tasks = TaskLogic::share();
    // The index is also the cell number, so ids past the sixteenth have no cell and are left out.
    for (size_t i = 0; i < ids->count() && i < static_cast<size_t>(kRows * kColumns); ++i) {
        auto* id = ids->at<lumen::Integer>(i);
        if (id == nullptr) continue;
        lumen::Node* entry = entryFor(id->value(), tasks->check_exhibit_state(id->value()));
        // A skipped id leaves a gap in the grid, because the position comes from i and not from
        // the number of entries added.
        if (entry == nullptr) continue;
        // Index 5 gives row 1 and column 1, so x is 16 + 63.5 = 79.5 and y is height - 8 - 58 =
        // height - 66. Rows are subtracted because y grows upwards.
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        entry->setAnchor(lumen::Point(0, 1));
        entry->setPosition(kLeft + column * kColumnStep, height - kTop - row * kRowStep);
        addChild(entry);
    }
}

void HandBookBox::moveIn(lumen::Point from, lumen::Point to) {
    // MoveTo is given only a duration and a target, so the starting point has to be set
    // beforehand.
    setPosition(from);
    runAction(lumen::MoveTo::create(kMoveSeconds, to));
}

void HandBookBox::moveTo() {
    // A box 300 wide goes to x -300 and keeps its y. moveEnd is the second step of the sequence
    // because it detaches the box, which would cut the slide short if it ran any earlier.
    runAction(
        lumen::Sequence::create({lumen::MoveTo::create(kMoveSeconds, lumen::Point(-contentSize().width, position().y)),
                                 lumen::CallFunc::create([this] { moveEnd(); })}));
}

void HandBookBox::moveEnd() {
    notifications().post(HANDBOOK_MOVE_END);
    // Detaching comes last: the parent's reference may be the one that keeps the box alive, so
    // nothing after this may use it.
    detach(true);
}

void HandBookBox::touch_began(lumen::Touch* touch) {
    LM_GUARD(touch != nullptr);
    const lumen::Point at = touch->location();
    // Walks a copy of the child list, because selecting a card posts a notification whose
    // receivers could change the children during the loop.
    for (lumen::Node* child : std::vector<lumen::Node*>(children())) {
        auto* portrait = dynamic_cast<TeamCard*>(child);
        // Placeholder sprites fail this cast, so a card type that was never owned cannot be
        // selected.
        if (portrait == nullptr) continue;
        // The portrait's position is its top-left corner.
        const lumen::Point corner = toWorld(portrait->position());
        // The content size is unscaled: 90 by 100 at scale 0.5 gives a touch area of 45 by 50.
        const lumen::Size size(portrait->contentSize().width * portrait->scaleX(),
                               portrait->contentSize().height * portrait->scaleY());
        // The area reaches right and down from the corner, edges included. With a corner at (100,
        // 300) and a size of 45 by 50, it covers x 100 to 145 and y 250 to 300.
        if (at.x < corner.x || at.x > corner.x + size.width || at.y > corner.y || at.y < corner.y - size.height)
            continue;
        portrait->setColor(kPressedTint);
        on_select_card(portrait);
    }
}

void HandBookBox::touch_moved(lumen::Touch*) {}

void HandBookBox::touch_ended(lumen::Touch*) {
    for (lumen::Node* child : children()) {
        if (auto* portrait = dynamic_cast<TeamCard*>(child)) portrait->setColor(kWhite);
    }
}

void HandBookBox::on_select_card(TeamCard* portrait) {
    LM_GUARD(portrait != nullptr);
    // The card type is boxed because a notification carries an object;
    // HandBookLayer::on_select_card_callback unboxes it.
    notifications().post(HANDBOOK_SELECT_CARD, lumen::Integer::create(portrait->get_card_id()));
}

void HandBookBox::onEnter() {
    lumen::ColorLayer::onEnter();
    notifications().addObserver(this, notification_selector(HandBookBox::upload_value),
                                QUERY_CARD_EXHIBIT_NOTIFICATION);
}

void HandBookBox::onExit() {
    // With no current engine there is no notification centre to leave, so the removal is skipped.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, QUERY_CARD_EXHIBIT_NOTIFICATION);
    }
    lumen::ColorLayer::onExit();
}
