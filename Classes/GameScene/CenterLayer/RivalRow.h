#pragma once
// What every rival row (the arena's and the snatch page's) shares: the
// rival shown, its name, level and one more figure, and the portraits of
// up to N of the rival's cards, one TeamCard at 0.3 in the centre of each
// card node. A row states the names of its labels (binding them to the
// fields here), which cards it shows and what it fills after the cards.
#include <cstddef>

#include "GameScene/CenterLayer/TeamCard.h"
#include "LayoutNode.h"
#include "PoCpp/other_role_card_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "Util/NodexUtil.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

template <class T, size_t N>
class RivalRow : public LayoutNode<T, lumen::Node> {
public:
    static constexpr size_t kCardCount = N;
    static constexpr float kPortraitScale = 0.3f;

    virtual other_role_pObject* get_role_object() const { return role_object_.get(); }
    virtual void set_role_object(other_role_pObject* role) { role_object_ = role; }

    // The portrait of card place `index`; null past the row's places or
    // before the layout is read.
    TeamCard* select_to_card_node(int index) const {
        return index >= 0 && static_cast<size_t>(index) < N ? portraits_[index] : nullptr;
    }

    // Draws the row's rival; nothing without one.
    void upload_value() {
        if (!role_object_) return;
        if (name_) name_->setString(role_object_->get_name());
        showNumber(level_.get(), role_object_->get_level());
        showNumber(third_.get(), thirdValue(*role_object_));
        for (TeamCard* portrait : portraits_) {
            if (portrait != nullptr) portrait->setVisible(false);
        }
        lumen::Array* cards = role_object_->get_other_role_card_list();
        const size_t count = cards != nullptr ? cards->count() : 0;
        for (size_t i = 0; i < count && i < N; ++i) {
            auto* card = lumen::as<other_role_card_pObject>(cards->at(i));
            TeamCard* portrait = portraits_[i];
            if (card == nullptr || portrait == nullptr || !cardShown(*card)) continue;
            portrait->setVisible(true);
            portrait->set_card_id(card->get_card_type_id());
            portrait->upload_value();
        }
        uploadRewards(*role_object_);
    }

    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override {
        for (size_t k = 0; k < N; ++k) {
            if (!card_node_[k]) continue;
            TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage(kPortraitFile, kPortraitFile);
            if (portrait == nullptr) continue;
            portrait->setScale(kPortraitScale);
            const lumen::Size size = card_node_[k]->contentSize();
            portrait->setPosition(lumen::Point(size.width / 2, size.height / 2));
            card_node_[k]->addChild(portrait);
            portraits_[k] = portrait;
        }
    }

protected:
    ~RivalRow() override = default;

    static void showNumber(lumen::Label* label, int value) {
        if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
    }

    // The figure of the third label (rank value, fighting value ...).
    virtual int thirdValue(const other_role_pObject& role) const = 0;
    // Whether a card of the rival gets its portrait.
    virtual bool cardShown(const other_role_card_pObject& card) const = 0;
    // What the row shows after the cards; nothing unless a row says so.
    virtual void uploadRewards(const other_role_pObject&) {}

    // The fields a row's binding lines fill.
    lumen::RefPtr<lumen::Label> name_;
    lumen::RefPtr<lumen::Label> level_;
    lumen::RefPtr<lumen::Label> third_;
    lumen::RefPtr<lumen::Node> card_node_[N];

private:
    static constexpr const char* kPortraitFile = "TeamCard";

    lumen::RefPtr<other_role_pObject> role_object_;
    TeamCard* portraits_[N] = {};  // each a child of its card node
};
