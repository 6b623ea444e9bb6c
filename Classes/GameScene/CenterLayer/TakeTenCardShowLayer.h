#pragma once
// The objects of a draw of several shown as reward icons on the ten places
// of "effect7", revealed one by one. Before a card is revealed the big card
// show opens over this one; the reveal goes on when it closes. A touch
// closes the show once the last icon has been revealed.
#include <string>
#include <vector>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class TakeTenCardShowLayer : public LayoutNode<TakeTenCardShowLayer, BanPenetrateTouchLayer> {
public:
    static constexpr int kPlaces = 10;
    // Icons are tagged from this on (icon i: 11 + i); place i is tagged i + 1.
    static constexpr int kIconTag = 11;
    static constexpr int kStars = 5;
    static constexpr float kFirstRevealSeconds = 2.0f;
    static constexpr float kRevealSeconds = 1.2f;
    static constexpr int kRevealRepeat = 10;
    static constexpr int kTakeCard = 1;
    static constexpr int kTakePiece = 2;
    static constexpr int kTakeItem = 3;

    LAYOUT_CREATE(TakeTenCardShowLayer)

    // The drawn objects (card_take_objectObject), in draw order.
    virtual lumen::Array* get_card_object() const { return card_object_.get(); }
    virtual void set_card_object(lumen::Array* objects) { card_object_ = objects; }

    bool closable() const { return closable_; }
    size_t iconCount() const { return icons_.size(); }
    int cursor() const { return cursor_; }

    void upload_value();
    void effectTimer(float dt);
    void takeCardEffectClose(lumen::Ref* object);
    // Reveals the icon under the cursor.
    void effect();
    // The stars of a card icon on its place.
    void loadStar(lumen::Node* icon);

    void onTouchEnded(lumen::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~TakeTenCardShowLayer() override;

private:
    lumen::Node* buildIcon(int takeTarget, int objectType, int count);

    lumen::RefPtr<lumen::Array> card_object_;
    std::vector<lumen::RefPtr<lumen::Node>> icons_;
    int cursor_ = 0;
    bool closable_ = false;
    // The big card show is open and the reveal waits for its close.
    bool waiting_for_card_ = false;
};
LAYOUT_LOADER(TakeTenCardShowLayer)
LAYOUT_REGISTER(TakeTenCardShowLayer, "effect7", "TakeTenCardShowLayer", createCCBNodeAndAnmitionmanage)
