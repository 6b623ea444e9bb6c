#pragma once
// The form of the two card pickers that no screen opens yet: a popup over
// every card the player owns, one TeamSelectCell row each (cell i shows
// card i), refreshed each time it enters the stage. A row's select button
// makes the picker post the card's id as a boxed integer under T::kChosenName
// and close; the back button closes it; the four filter buttons do nothing.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "LayoutListScreen.h"
#include "NotificationNames.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

template <class T>
class CardPickerLayer : public LayoutListScreen<T, BanPenetrateTouchLayer> {
public:
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 64.5f;

    // The picker built from its own layout file (the file and the class share T::kLayout).
    static T* createPicker() { return T::createCCBNodeAndAnmitionmanage(T::kLayout, T::kLayout); }

    bool init() override {
        if (!LayoutListScreen<T, BanPenetrateTouchLayer>::init()) return false;
        this->setListArray(lumen::Array::create());
        return true;
    }

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override {
        return TeamSelectCell::createCCBNodeAndAnmitionmanage("TeamSelectCell", "TeamSelectCell");
    }
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t) override {
        auto* cell = dynamic_cast<TeamSelectCell*>(row);
        auto* card = dynamic_cast<card_pObject*>(element);
        if (cell == nullptr || card == nullptr) return;
        cell->set_card_type_object(card);
        cell->upload_value();
    }

    void on_filter_click(lumen::Ref*, unsigned) {}
    void on_back_click(lumen::Ref*, unsigned) { this->detach(true); }

    // A row was chosen: its card's id goes out, then the picker closes.
    void onCardSelected(lumen::Ref* object) {
        auto* cell = dynamic_cast<TeamSelectCell*>(object);
        card_pObject* card = cell != nullptr ? cell->get_card_type_object() : nullptr;
        LM_GUARD(card != nullptr);
        lumen::RefPtr<lumen::Node> keep(this);
        lumen::Engine::current()->notifications().post(T::kChosenName, lumen::Integer::create(card->get_id()));
        this->detach(true);
    }

    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override { this->buildTableAt(table_node_.get()); }

    void onEnter() override {
        LayoutListScreen<T, BanPenetrateTouchLayer>::onEnter();
        lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
        this->setListArray(cards != nullptr ? cards : lumen::Array::create());
        this->reloadList();
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(CardPickerLayer::onCardSelected), TEAMSELECTCELL_ON_SELECT_CLICK);
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current()) {
            engine->notifications().removeObserver(this, TEAMSELECTCELL_ON_SELECT_CLICK);
        }
        LayoutListScreen<T, BanPenetrateTouchLayer>::onExit();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_all_click", CardPickerLayer::on_filter_click);
        LAYOUT_HANDLER("on_attact_click", CardPickerLayer::on_filter_click);
        LAYOUT_HANDLER("on_speed_click", CardPickerLayer::on_filter_click);
        LAYOUT_HANDLER("on_defend_click", CardPickerLayer::on_filter_click);
        LAYOUT_HANDLER("on_back_click", CardPickerLayer::on_back_click);
        return nullptr;
    }

protected:
    ~CardPickerLayer() override = default;
    lumen::Node* tableNode() const { return table_node_.get(); }

private:
    lumen::RefPtr<lumen::Node> table_node_;
};
