#pragma once
// What the card level-up and quality popups share: number labels, cost
// tints, the hidden portrait at the centre of a frame sprite, a card type's
// base stats at a level, and the close that tells the card list.
#include "engine/base/Geometry.h"

namespace lumen {
class Label;
class Ref;
class Node;
class Sprite;
}  // namespace lumen
class card_typeObject;
class TeamCard;

class CardPopupUtil {
public:
    // The four base stats of a card type at a level, without equipment:
    // base + level x per-level factor.
    struct Stats {
        int hp = 0;
        int att = 0;
        int def = 0;
        int speed = 0;
    };
    static Stats statsAt(const card_typeObject& type, int level);
    // The four stats on their labels (a missing label is skipped).
    static void showStats(const Stats& stats, lumen::Label* hp, lumen::Label* att, lumen::Label* def,
                          lumen::Label* speed);

    // Decimal text, text and colour on a label that may be missing.
    static void showNumber(lumen::Label* label, int value);
    static void showText(lumen::Label* label, const char* text);
    static void tint(lumen::Node* node, lumen::Color3B color);

    // A portrait from layout "TeamCard", hidden, at the centre of the
    // frame and its child; null without a frame.
    static TeamCard* addPortrait(lumen::Sprite* frame);
    // The portrait shows the card type and is shown.
    static void showPortrait(TeamCard* portrait, int cardType);

    // A card action's reply on the popup: the one-button alert with the
    // text of a non-zero code, else the feedback effect of kind `effect` over
    // the popup, closed by a touch unless `clickClose` is off. False when the
    // result is not a reply.
    static bool showReply(lumen::Node* popup, lumen::Ref* result, int effect, bool clickClose = true);

    // Removes the popup from its parent and tells the card list to take
    // touches again and rebuild.
    static void closeToCardList(lumen::Node* popup);
};
