#pragma once
// One page of the handbook: the grid of up to 16 card types, each drawn by
// the handbook state the server reports for it (a placeholder frame, a
// red-tinted portrait or a plain portrait). It asks for the states of its
// own card types and draws when they arrive; touching a portrait asks the
// handbook page to show that card type.
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"

class TeamCard;

class HandBookBox : public lumen::ColorLayer {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr const char* kPlaceholderFrame = "ui_duiwu_11.png";

    HandBookBox();
    // A new box of content size `size`, queued for release.
    static HandBookBox* create_size(lumen::Size size);

    virtual bool init_size(lumen::Size size);
    // A touch that begins on a portrait greys it and selects its card type.
    virtual void touch_began(lumen::Touch* touch);
    virtual void touch_moved(lumen::Touch* touch);
    // Every portrait turns white again, the red ones too.
    virtual void touch_ended(lumen::Touch* touch);
    virtual lumen::Array* get_card_type_object_list() const { return card_type_object_list_.get(); }
    virtual void set_card_type_object_list(lumen::Array* list) { card_type_object_list_ = list; }

    // Keeps the card type ids (boxed integers) and asks for their states.
    void query_pdata(lumen::Array* ids);
    // Draws the grid from the states known so far, in place of what it showed.
    void upload_value(lumen::Ref* object = nullptr);
    // Placed at `from`, slides to `to`.
    void moveIn(lumen::Point from, lumen::Point to);
    // Slides out to the left, then moveEnd.
    void moveTo();
    void moveEnd();
    void on_select_card(TeamCard* portrait);

    void onEnter() override;
    void onExit() override;

protected:
    ~HandBookBox() override;

private:
    lumen::RefPtr<lumen::Array> card_type_object_list_;
};
