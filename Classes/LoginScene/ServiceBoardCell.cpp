/*
 * Fills a server row and reports when it is chosen. The label and the icon are bound by name from
 * the layout; the owner sets id, name and status, and a click posts the id as a notification, so
 * the row needs no link to its listener. Loading the icon sheet in init is paired with unloading
 * it in the destructor.
 */
#include "LoginScene/ServiceBoardCell.h"

#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {
// The status values with an icon of their own; every other value is busy.
constexpr int kStatusRecommended = 1;
constexpr int kStatusSmooth = 2;
}  // namespace

bool ServiceBoardCell::init() {
    if (!lumen::Node::init()) return false;
    // Loaded before the layout's children are read, so its sprites may
    // name the icons.
    lumen::Engine* engine = lumen::Engine::current();
    sheet_loaded_ = engine != nullptr && engine->frames().loadSheet(kIconSheet);
    return true;
}

ServiceBoardCell::~ServiceBoardCell() {
    lumen::Engine* engine = lumen::Engine::current();
    // Only a load that succeeded is undone, and at shut-down the engine may be gone already.
    if (sheet_loaded_ && engine != nullptr) engine->frames().unloadSheet(kIconSheet);
}

void ServiceBoardCell::updateName(const std::string& name) {
    // With no label bound from the layout the name is dropped.
    if (service_name_) service_name_->setString(name);
}

void ServiceBoardCell::updateStatus(int status) {
    const char* icon = kIconBusy;
    if (status == kStatusRecommended) icon = kIconRecommended;
    if (status == kStatusSmooth) icon = kIconSmooth;
    NodexUtil::replaceSpriteFrame(service_status_.get(), icon);
}

void ServiceBoardCell::onSelectClick(lumen::Ref*, unsigned) {
    // The id sent is 0 until set_service_id has been called.
    lumen::Engine::current()->notifications().post(SERVICE_ID_PUSH, lumen::Integer::create(service_id_));
}

bool ServiceBoardCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("service_name", lumen::Label, service_name_);
    LAYOUT_MEMBER("service_status", lumen::Sprite, service_status_);
    return true;
}

lumen::SEL_Control ServiceBoardCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("onSelectClick", ServiceBoardCell::onSelectClick);
    return nullptr;
}
