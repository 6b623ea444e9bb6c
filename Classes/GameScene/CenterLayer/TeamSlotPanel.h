#pragma once
// What the two panels under the team screen's pager share: a row of frames,
// each holding the portrait of one team card with a remove button over it.
// A panel keeps the ids of the cards it shows and looks each card up in the
// player's state when its slot is used, since a merge replaces the records.
// Tapping a filled slot posts T::kSelectOne with the card, an empty one
// T::kAddNew; its remove button sends the switch that takes the card out
// of the team (T::sendRemove). What fills the slots is T's.
#include <array>
#include <string>

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "LayoutNode.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

template <class T, size_t Slots>
class TeamSlotPanel : public LayoutNode<T, lumen::Node> {
public:
    static constexpr size_t kSlots = Slots;
    static constexpr float kPortraitScale = 0.5f;

    // Draws the cards T gives for the slots (further cards are not shown).
    void upload_value() {
        slot_card_ids_.fill(0);
        for (size_t i = 0; i < Slots; ++i) {
            if (frames_[i]) frames_[i]->clearChildren();
            if (removes_[i]) {
                removes_[i]->setVisible(false);
                removes_[i]->setTouchEnabled(false);
            }
        }
        static_cast<T*>(this)->drawExtraFrames();
        lumen::Array* cards = T::slotCards();
        for (size_t i = 0; cards != nullptr && i < cards->count() && i < Slots; ++i) {
            auto* card = cards->at<card_pObject>(i);
            if (card == nullptr) continue;
            slot_card_ids_[i] = card->get_id();
            drawPortrait(frames_[i].get(), card);
            if (removes_[i]) {
                removes_[i]->setVisible(true);
                removes_[i]->setTouchEnabled(true);
            }
        }
    }

    // The card of slot i (0-based) in the player's state; null for an
    // empty slot or a card that is gone.
    card_pObject* slotCard(size_t i) const {
        if (i >= Slots || slot_card_ids_[i] == 0) return nullptr;
        return CoreData::shareCoreData()->get_card_by_id(slot_card_ids_[i]);
    }
    lumen::Sprite* slotFrame(size_t i) const { return i < Slots ? frames_[i].get() : nullptr; }
    lumen::Button* removeButton(size_t i) const { return i < Slots ? removes_[i].get() : nullptr; }

protected:
    // A portrait of the card, at half size in the middle of the frame.
    static void drawPortrait(lumen::Sprite* frame, card_pObject* card) {
        if (frame == nullptr || card == nullptr) return;
        TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage("TeamCard", "TeamCard");
        LM_GUARD(portrait != nullptr);
        portrait->setScale(kPortraitScale);
        const lumen::Size size = frame->contentSize();
        portrait->setPosition(lumen::Point(size.width * 0.5f, size.height * 0.5f));
        portrait->set_card_id(card->get_card_type());
        portrait->set_card_p_id(card->get_id());
        portrait->upload_value();
        frame->addChild(portrait);
    }

    // A slot button: the card to the team screen, or a new card asked for.
    void selectSlot(size_t i) {
        card_pObject* card = slotCard(i);
        lumen::NotificationCenter& notifications = lumen::Engine::current()->notifications();
        if (card != nullptr)
            notifications.post(T::kSelectOne, card);
        else
            notifications.post(T::kAddNew);
    }
    void removeSlot(size_t i) {
        if (card_pObject* card = slotCard(i)) T::sendRemove(card->get_id());
    }

    // The frames and the remove buttons of the slots, bound from the layout.
    std::array<lumen::RefPtr<lumen::Sprite>, Slots> frames_;
    std::array<lumen::RefPtr<lumen::Button>, Slots> removes_;
    lumen::RefPtr<lumen::Button> team_2_btn_;

    void drawExtraFrames() {}

private:
    std::array<int, Slots> slot_card_ids_{};
};
