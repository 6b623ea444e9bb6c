/*
 * Shows a popup list of services and passes on the one picked. The list array fills
 * ServiceBoardCell rows in a table that stays hidden until the "open" timeline ends. While on
 * stage the popup observes SERVICE_ID_PUSH; a push that does not come from a drag is posted on as
 * SELECT_SERVICE_ID and closes the popup. The touch methods and pushServiceID() share dragging_ to
 * tell the two apart.
 */
#include "LoginScene/GameServiceListLayer.h"

#include "LoginScene/ServiceBoardCell.h"
#include "LoginScene/service_address_object.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

namespace {
const char* const kRowFile = "ServiceBoard";
const char* const kOpenTimeline = "open";
const char* const kCloseTimeline = "close";
}  // namespace

bool GameServiceListLayer::init() {
    if (!LayoutListScreen::init()) return false;
    set_table_list(nullptr);
    return true;
}

void GameServiceListLayer::set_table_list(lumen::Array* list) {
    // Null stands for "no services" and becomes an empty array, so the list code is not handed a
    // null.
    setListArray(list != nullptr ? list : lumen::Array::create());
}

void GameServiceListLayer::reloadTableList(lumen::Array* list) {
    set_table_list(list);
    reloadList();
}

lumen::Node* GameServiceListLayer::createListRow() { return ServiceBoardCell::openCCBIFileNode(kRowFile, kRowFile); }

void GameServiceListLayer::fillListRow(lumen::Node* row, lumen::Ref* element, size_t) {
    auto* cell = dynamic_cast<ServiceBoardCell*>(row);
    auto* entry = dynamic_cast<service_address_object*>(element);
    // A row or entry of another type is left unfilled.
    if (cell == nullptr || entry == nullptr) return;
    cell->set_service_id(entry->get_service_id());
    cell->updateStatus(entry->get_service_status());
    cell->updateName(entry->get_service_name());
}

void GameServiceListLayer::pushServiceID(lumen::Ref* object) {
    // A finger that has moved past the tap distance is scrolling, so the row under it must not
    // count as picked.
    if (dragging_) return;
    lumen::Engine::current()->notifications().post(SELECT_SERVICE_ID, object);
    close();
}

void GameServiceListLayer::onCloseClick(lumen::Ref*, unsigned) { close(); }

void GameServiceListLayer::close() {
    // The rows vanish at once, before the board's closing animation. If no "close" timeline can
    // run, onTimelineDone() will not come for it, so the popup detaches here.
    if (tableView() != nullptr) tableView()->setVisible(false);
    if (!runTimeline(kCloseTimeline)) detach(true);
}

bool GameServiceListLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("boardSprite", lumen::Sprite, boardSprite_);
    return true;
}

lumen::SEL_Control GameServiceListLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("onNextClick", GameServiceListLayer::onCloseClick);
    return nullptr;
}

void GameServiceListLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The rows fill the board: its size, its lower-left corner, hidden
    // until the popup has opened.
    lumen::TableView* table = buildHiddenTable(boardSprite_.get());
    // The board's corner is known in world coordinates, while a node's position is relative to its
    // parent, hence the conversion.
    if (table != nullptr) table->setPosition(toLocal(boardSprite_->worldBounds().origin));
}

void GameServiceListLayer::onTimelineDone(const std::string& name) {
    if (name == kOpenTimeline && tableView() != nullptr) tableView()->setVisible(true);
    if (name == kCloseTimeline) detach(true);
}

void GameServiceListLayer::onEnter() {
    LayoutListScreen::onEnter();
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(GameServiceListLayer::pushServiceID), SERVICE_ID_PUSH);
}

void GameServiceListLayer::onExit() {
    lumen::Engine::current()->notifications().removeObserver(this, SERVICE_ID_PUSH);
    LayoutListScreen::onExit();
}

// The popup claims every touch (its rows and buttons are asked first, and
// end first), so it sees each finger from its start to its end.
bool GameServiceListLayer::onTouchBegan(lumen::Touch* touch) {
    dragging_ = false;
    return LayoutListScreen::onTouchBegan(touch);
}

void GameServiceListLayer::onTouchMoved(lumen::Touch* touch) {
    // The distance past which the board's table no longer counts a tap.
    if (touch->location().distance(touch->startLocation()) >= lumen::TableView::kTapSlop) dragging_ = true;
}

// Clearing the flag here is late enough: the rows end first, so a push sent as a row's touch ends
// still finds it set after a drag.
void GameServiceListLayer::onTouchEnded(lumen::Touch*) { dragging_ = false; }

void GameServiceListLayer::onTouchCancelled(lumen::Touch*) { dragging_ = false; }
