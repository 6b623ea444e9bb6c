#pragma once
// What the two team pickers share: a popup over the player's cards that are
// in no team role, one "NewTeamSelectCell" row each (cell i shows row i),
// under a profession filter (the four filter buttons rebuild the list at
// once), rebuilt with every card on entering. The table is built hidden and
// shows where the layout's "table_node" stands once a timeline has played.
// The back button closes the popup. What a pick does is T's.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/ScreeningType.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "LayoutListScreen.h"
#include "engine/platform/Log.h"

template <class T>
class TeamPickerLayer : public LayoutListScreen<T, BanPenetrateTouchLayer> {
    using Screen = LayoutListScreen<T, BanPenetrateTouchLayer>;

public:
    static constexpr float kCellWidth = 312.5f;
    static constexpr float kCellHeight = 77.5f;

    bool init() override {
        if (!Screen::init()) return false;
        set_table_list(nullptr);
        return true;
    }

    virtual lumen::Array* get_table_list() const { return this->listArray(); }
    virtual void set_table_list(lumen::Array* list) {
        this->setListArray(list != nullptr ? list : lumen::Array::create());
    }
    // The free cards (in_team 0) that pass the filter, in the card list's
    // order, then in T's order. The table is not reloaded.
    void get_table_list(ScreeningType filter) {
        lumen::Array* rows = lumen::Array::create();
        lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
        for (size_t i = 0; cards != nullptr && i < cards->count(); ++i) {
            auto* card = cards->at<card_pObject>(i);
            if (card != nullptr && card->get_in_team() == 0 && CardSelectLayer::passesScreening(card, filter))
                rows->append(card);
        }
        sortRows(rows);
        set_table_list(rows);
    }

    // The table's cell at `index` (null when it is not on the table); the
    // row is its child under T::kRowTag. The newbie guide walks to it.
    lumen::TableViewCell* getCell(size_t index) {
        lumen::logDebug("%d", static_cast<int>(get_table_list()->count()));
        return this->tableView() != nullptr ? this->tableView()->liveCell(index) : nullptr;
    }

    void on_back_click(lumen::Ref*, unsigned) { close(); }
    void on_all_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ALL); }
    void on_attact_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ATTACK); }
    void on_speed_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_SPEED); }
    void on_defend_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_DEFENCE); }

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    int listRowTag() const override { return T::kRowTag; }
    lumen::Node* createListRow() override {
        return TeamSelectCell::createCCBNodeAndAnmitionmanage("NewTeamSelectCell", "NewTeamSelectCell");
    }
    void fillListRow(lumen::Node* node, lumen::Ref* element, size_t) override {
        auto* row = dynamic_cast<TeamSelectCell*>(node);
        auto* card = dynamic_cast<card_pObject*>(element);
        if (row == nullptr || card == nullptr) return;
        row->set_card_type_object(card);
        row->upload_value();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", TeamPickerLayer::on_back_click);
        LAYOUT_HANDLER("on_all_click", TeamPickerLayer::on_all_click);
        LAYOUT_HANDLER("on_attact_click", TeamPickerLayer::on_attact_click);
        LAYOUT_HANDLER("on_defend_click", TeamPickerLayer::on_defend_click);
        LAYOUT_HANDLER("on_speed_click", TeamPickerLayer::on_speed_click);
        return nullptr;
    }
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override {
        Screen::onEnter();
        applyFilter(SCREENING_ALL);
    }

protected:
    ~TeamPickerLayer() override = default;

    virtual void sortRows(lumen::Array*) {}
    // The picker leaves its parent; kept alive to the end of the caller,
    // which is often one of its own buttons or observers.
    void close() {
        lumen::RefPtr<lumen::Node> keep(this);
        this->detach(true);
    }
    // The card of a row that posted; null for any other object.
    static card_pObject* rowCard(lumen::Ref* object) {
        auto* row = dynamic_cast<TeamSelectCell*>(object);
        return row != nullptr ? row->get_card_type_object() : nullptr;
    }

private:
    void applyFilter(ScreeningType filter) {
        get_table_list(filter);
        this->reloadList();
    }

    lumen::RefPtr<lumen::Node> table_node_;
};
