#pragma once
// What the single draw shows (card, piece, item) share: built from their
// layout, given the drawn object, they swallow every touch below them, play
// the open-box sound as they show, and close on a touch once one of their
// layout's timelines has finished. T fills itself in upload_value() and
// may do something as it closes (willClose()).
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PlaySoundEffect.h"
#include "engine/base/RefPtr.h"

class card_take_objectObject;

template <class T>
class DrawShowLayer : public LayoutNode<T, BanPenetrateTouchLayer> {
public:
    bool closable() const { return closable_; }

    void onEnter() override {
        LayoutNode<T, BanPenetrateTouchLayer>::onEnter();
        upload_value();
        PlaySoundEffect::playOpenBoxSound();
    }
    void onTimelineDone(const std::string&) override { closable_ = true; }
    void onTouchEnded(lumen::Touch*) override {
        if (!closable_) return;
        willClose();
        this->detach(true);
    }

protected:
    ~DrawShowLayer() override = default;

    virtual void upload_value() = 0;
    virtual void willClose() {}

    card_take_objectObject* drawn() const { return object_.get(); }
    void setDrawn(card_take_objectObject* object) { object_ = object; }

private:
    lumen::RefPtr<card_take_objectObject> object_;
    bool closable_ = false;
};
