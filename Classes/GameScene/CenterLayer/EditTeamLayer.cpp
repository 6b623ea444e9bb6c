/*
 * Lets the player drag portraits between formation places and sends the result. Entering the stage
 * registers for two replies and asks for the card team; that reply makes upload_value draw the
 * portraits and keep the entries it drew. A drop first changes places in the entries of CoreData,
 * and settlePortraits then reads those entries back to move the portraits, so the data leads and
 * the drawing follows. The done button sends the kept entries, and a reply with code 0 posts the
 * end notification and removes the popup.
 */
#include "GameScene/CenterLayer/EditTeamLayer.h"

#include <vector>

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/RequestManager.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"

namespace {

// The save's entries: {"card_id", "position"} each, under "position_array".
constexpr const char* kCardId = "card_id";
constexpr const char* kPosition = "position";

const lumen::Color3B kDraggedColour(166, 166, 166);
const lumen::Color3B kSettledColour(255, 255, 255);
// Portraits are added at 0, so the one being dragged is drawn over them.
constexpr int kDraggedZ = 1;

// Returns a separate list, so callers can detach portraits or change their z order while walking
// it. The cast leaves out the frames and other children of the popup.
std::vector<TeamCard*> portraitsOf(const lumen::Node* popup) {
    std::vector<TeamCard*> portraits;
    for (lumen::Node* child : popup->children())
        if (auto* portrait = dynamic_cast<TeamCard*>(child)) portraits.push_back(portrait);
    return portraits;
}

}  // namespace

EditTeamLayer::~EditTeamLayer() = default;

TeamCard* EditTeamLayer::draggedPortrait() const { return dragged_.get(); }

// Both lists start empty instead of null, so on_done_click can walk team_list_ even when no reply
// has come yet.
bool EditTeamLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    team_list_ = lumen::Array::create();
    curr_team_list_ = lumen::Array::create();
    return true;
}

// Place 0 has tag 1 and place 5 has tag 6, far below the portrait tags 1000 to 1005, so a lookup
// by frame tag does not meet a portrait.
lumen::Node* EditTeamLayer::frameOf(int place) const { return childByTag(place + kFrameTagBase); }

// The point must be in the coordinates of the frames' parent, as a portrait's position is.
int EditTeamLayer::placeAt(lumen::Point point) const {
    for (int place = 0; place < kPlaces; ++place) {
        const lumen::Node* frame = frameOf(place);
        if (frame != nullptr && frame->bounds().contains(point)) return place;
    }
    return -1;
}

void EditTeamLayer::upload_value() {
    // A reply drawn again (also one another screen asked for) replaces the
    // set drawn before: two sets would stack, and the old one would take
    // the touches.
    for (TeamCard* portrait : portraitsOf(this)) portrait->detach(true);
    // The held portrait was just detached. Without this, a drag still running would go on moving
    // it and could swap places on release.
    dragged_ = nullptr;

    lumen::Array* team = CoreData::shareCoreData()->get_my_card_team_list();
    if (team == nullptr) return;
    lumen::Array* shown = lumen::Array::create();
    for (size_t i = 0; i < team->count(); ++i) {
        auto* entry = dynamic_cast<role_card_team_pObject*>(team->at(i));
        if (entry == nullptr) return;  // a list that is not the card team: what was drawn stays the save's
        const int place = entry->get_team_position();
        // Also keeps the tags in range: the place is used below as an offset for the frame and
        // portrait tags.
        if (place < 0 || place >= kPlaces) continue;
        lumen::Node* frame = frameOf(place);
        TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
        LM_CHECK(frame != nullptr && portrait != nullptr);
        if (frame == nullptr || portrait == nullptr) continue;
        portrait->set_card_id(entry->get_card_type());
        // The entry's card id becomes the portrait's card_p_id, the key by which settlePortraits
        // finds the entry again; card_id holds the card type.
        portrait->set_card_p_id(entry->get_card_id());
        portrait->upload_value();
        portrait->setScale(kPortraitScale);
        portrait->setPosition(frame->position());
        // Added beside the frame, under the same parent, so the frame's position is valid for the
        // portrait too. Place 3 gives tag 1003, from which onTouchEnded gets the place back.
        frame->parent()->addChild(portrait, 0, place + kPortraitTagBase);
        // The list holds the entry itself, so a later change of its place is seen by the save
        // without drawing again.
        shown->append(entry);
    }
    team_list_ = shown;
}

// Returns true whether or not a portrait was hit; the move and end handlers check dragged_
// themselves. At most one portrait is picked up, the first in child order whose box holds the
// touch.
bool EditTeamLayer::onTouchBegan(lumen::Touch* touch) {
    const lumen::Point at = toLocal(touch->location());
    for (TeamCard* portrait : portraitsOf(this)) {
        const lumen::Size size = portrait->contentSize();
        const float width = size.width * portrait->scaleX();
        const float height = size.height * portrait->scaleY();
        const lumen::Point centre = portrait->position();
        // The box is built around the position as its centre, with the scale applied: a portrait
        // 100 wide at scale 0.55 and x 200 reaches from 172.5 to 227.5.
        const lumen::Rect box(centre.x - width / 2, centre.y - height / 2, width, height);
        if (!box.contains(at)) continue;
        portrait->setColor(kDraggedColour);
        setChildZ(portrait, kDraggedZ);
        dragged_ = portrait;
        break;
    }
    return true;
}

void EditTeamLayer::onTouchMoved(lumen::Touch* touch) {
    // Adding the finger's movement keeps the grip point; setting the touch position would make the
    // portrait jump to the finger.
    if (dragged_) dragged_->setPosition(dragged_->position() + touch->delta());
}

// The portrait's centre decides the target, not the finger. Tag 1002 dropped on the frame of place
// 4 gives from 2 and to 4, so the two places swap. Dropped outside the frames (-1) or on its own
// frame, nothing swaps, and settling brings the portrait back and restores its colour.
void EditTeamLayer::onTouchEnded(lumen::Touch*) {
    if (!dragged_) return;
    const int from = dragged_->tag() - kPortraitTagBase;
    const int to = placeAt(dragged_->position());
    if (to >= 0 && to != from) swapPlaces(from, to);
    settlePortraits();
    dragged_ = nullptr;
}

// With q 2 and p 4, the entry at 2 moves to 4 and the one at 4 moves to 2. When 4 is empty only
// the first changes, and 2 is left empty.
void EditTeamLayer::swapPlaces(int q, int p) {
    CoreData* data = CoreData::shareCoreData();
    // Both found before either changes: after the first change two entries
    // would share a place.
    role_card_team_pObject* moving = data->query_team_card_pos(q);
    role_card_team_pObject* standing = data->query_team_card_pos(p);
    if (moving != nullptr) moving->set_team_position(p);
    if (standing != nullptr) standing->set_team_position(q);
}

void EditTeamLayer::settlePortraits() {
    CoreData* data = CoreData::shareCoreData();
    for (TeamCard* portrait : portraitsOf(this)) {
        portrait->setColor(kSettledColour);
        // Looked up by card id and not by tag, since after a swap the tags still name the old
        // places.
        role_card_team_pObject* entry = data->query_team_card_id(portrait->get_card_p_id());
        if (entry == nullptr) continue;
        const int place = entry->get_team_position();
        lumen::Node* frame = frameOf(place);
        if (frame == nullptr) continue;
        portrait->moveToNewPos(frame->position());
        // The next drag reads its starting place from this tag; a stale one would make swapPlaces
        // move another card.
        portrait->setTag(place + kPortraitTagBase);
    }
}

// Each drawn entry gives one dictionary: card 31 dragged to place 4 is sent as card_id 31,
// position 4. The popup stays open here; process_switch_formation_card decides whether it goes.
void EditTeamLayer::on_done_click(lumen::Ref*, unsigned) {
    lumen::Array* places = lumen::Array::create();
    for (size_t i = 0; i < team_list_->count(); ++i) {
        auto* entry = team_list_->at<role_card_team_pObject>(i);
        if (entry == nullptr) continue;
        lumen::Dictionary* one = lumen::Dictionary::create();
        one->set(kCardId, lumen::Integer::create(entry->get_card_id()));
        one->set(kPosition, lumen::Integer::create(entry->get_team_position()));
        places->append(one);
    }
    // The editor shows no waiting overlay for its save.
    SocketManager::getInstance()->cancel_one_animition();
    ActionManage::shareManager()->action_send_logic_switch_formation_card(places);
}

void EditTeamLayer::process_team_card_list(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply != nullptr) set_curr_team_list(dynamic_cast<lumen::Array*>(reply->get_reuslt_data_object()));
    // Draws from the list in CoreData, not from the one just stored, so it can run without a
    // usable reply.
    upload_value();
}

void EditTeamLayer::process_switch_formation_card(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    lumen::RefPtr<EditTeamLayer> keep(this);  // the reply is dispatched to it until the post is out
    logic::post(EDITTEAM_END_NOTIFICATION);
    detach(true);
}

void EditTeamLayer::onEnter() {
    LayoutNode::onEnter();
    // Registered before the query goes out, so that its reply finds a target.
    QueryActionManage::shareManager()->register_target_query_card_team_list(
        this, sinvocation_selector(EditTeamLayer::process_team_card_list));
    QueryActionManage::shareManager()->query_send_logic_card_team_list();
    ActionManage::shareManager()->register_target_action_switch_formation_card(
        this, sinvocation_selector(EditTeamLayer::process_switch_formation_card));
}

void EditTeamLayer::onExit() {
    // Both reply registrations; leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

void EditTeamLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {}

bool EditTeamLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("card_sprite_0", lumen::Sprite, card_sprite_[0]);
    LAYOUT_MEMBER("card_sprite_1", lumen::Sprite, card_sprite_[1]);
    LAYOUT_MEMBER("card_sprite_2", lumen::Sprite, card_sprite_[2]);
    LAYOUT_MEMBER("card_sprite_3", lumen::Sprite, card_sprite_[3]);
    LAYOUT_MEMBER("card_sprite_4", lumen::Sprite, card_sprite_[4]);
    LAYOUT_MEMBER("card_sprite_5", lumen::Sprite, card_sprite_[5]);
    return true;
}

lumen::SEL_Control EditTeamLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", EditTeamLayer::on_done_click);
    return nullptr;
}
