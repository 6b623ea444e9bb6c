/*
 * Builds a floating number as a row of sprites and then animates the row as one node. Creation
 * picks a leading sprite and a digit colour by type, then places the digits with a running cursor
 * that holds the right edge of what is already drawn. The animation is a separate call, so the
 * caller can place and scale the node first.
 */
#include "WarScene/NewDamageNode.h"

#include <cstdlib>

#include "NotificationNames.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kCritical = "Critical.png";
constexpr const char* kMinus = "jian.png";
constexpr const char* kPlus = "jia.png";
constexpr const char* kRed = "red";
constexpr const char* kGreen = "green";
// The critical mark stands at 0; the digits start this far past its half.
constexpr int kCriticalGap = 5;

// Prefix "red" and digit '7' give "red_7.png".
std::string digitFrame(const char* prefix, char digit) { return std::string(prefix) + "_" + digit + ".png"; }
}  // namespace

// A damage of -120 draws "jian.png", then red 1, 2 and 0; a value of 0 still draws one digit.
NewDamageNode* NewDamageNode::create_nomal_attack(DamageType type, int value) {
    NewDamageNode* node = lumen::createNode<NewDamageNode>();
    const char* prefix = kRed;
    int cursor = 0;
    switch (type) {
        case DamageType_Critical:
            // The mark stays centred on 0, so the digits start past its right half: a width of 80
            // puts the cursor at 45. Without the frame the cursor stays 0.
            if (lumen::Sprite* mark = node->add_frame(kCritical))
                cursor = static_cast<int>(mark->contentSize().width / 2 + kCriticalGap);
            break;
        case DamageType_Damage: node->add_after(kMinus, cursor); break;
        case DamageType_Heal:
            prefix = kGreen;
            node->add_after(kPlus, cursor);
            break;
    }
    // The field passes the target's "dam" as it comes; its sign is the
    // leading sprite's business, the digits show the amount.
    for (char digit : std::to_string(std::llabs(static_cast<long long>(value))))
        node->add_after(digitFrame(prefix, digit), cursor);
    return node;
}

lumen::Sprite* NewDamageNode::add_frame(const std::string& frame) {
    lumen::SpriteFrame* found = lumen::Engine::current()->frames().find(frame);
    if (found == nullptr) {
        lumen::logError("NewDamageNode: no frame %s", frame.c_str());
        return nullptr;
    }
    lumen::Sprite* sprite = lumen::Sprite::createWithFrame(found);
    addChild(sprite);
    return sprite;
}

// Sprites are placed by their centres, hence the two half-width steps. Both results are cut to
// whole points: from cursor 0, a width of 21 gives x 10 and cursor 20.
void NewDamageNode::add_after(const std::string& frame, int& cursor) {
    lumen::Sprite* sprite = add_frame(frame);
    if (sprite == nullptr) return;
    float half = sprite->contentSize().width / 2;
    int x = static_cast<int>(cursor + half);
    sprite->setPosition(static_cast<float>(x), 0);
    cursor = static_cast<int>(x + half);
}

void NewDamageNode::action_animition() {
    // The steps run strictly in order, so the notification goes out while the node is still on the
    // stage.
    runAction(lumen::Sequence::create({
        lumen::EaseBounceOut::create(lumen::ScaleTo::create(kBounceSeconds, 1)),
        lumen::DelayTime::create(kPauseSeconds),
        lumen::CallFunc::create(
            [] { lumen::Engine::current()->notifications().post(BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END); }),
        lumen::RemoveSelf::create(),
    }));
}
