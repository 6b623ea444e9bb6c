#pragma once
// The form of the inheritance page's two card pickers: the card picker with
// rows of 310.5 x 80.5, its table hidden until a timeline of its layout has
// played, then shown where "table_node" stands. The page narrows the list
// right after adding the picker: a card stays when T::keeps(card, card_id)
// says so. The narrowed list is always a new array, since the list the
// picker enters with is the player's card list itself.
#include <string>

#include "GameScene/CenterLayer/CardPickerLayer.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/ScreeningType.h"
#include "PoCpp/card_pObject.h"

template <class T>
class CardInheritPickerLayer : public CardPickerLayer<T> {
public:
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }

    lumen::Array* get_table_list() const { return this->listArray(); }
    void set_table_list(lumen::Array* list) { this->setListArray(list); }

    // The player's card list as the rows, in its order: the list itself
    // for all cards, a new array of one profession's cards for the other
    // three filters; any other type changes nothing. The table is not reloaded.
    void get_table_list(ScreeningType type) {
        lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
        if (type == SCREENING_ALL) {
            set_table_list(cards != nullptr ? cards : lumen::Array::create());
            return;
        }
        if (type < SCREENING_ATTACK || type > SCREENING_DEFENCE) return;
        lumen::Array* rows = lumen::Array::create();
        if (cards != nullptr) {
            for (lumen::Ref* item : *cards) {
                auto* card = dynamic_cast<card_pObject*>(item);
                if (card != nullptr && CardSelectLayer::passesScreening(card, type)) rows->append(card);
            }
        }
        set_table_list(rows);
    }
    void upload_value() {
        get_table_list(SCREENING_ALL);
        this->reloadList();
    }

    // Keeps, in order, the listed cards that pass the picker's filter against `card_id`.
    void set_table_list_for_card_id(int card_id) {
        lumen::Array* kept = lumen::Array::create();
        if (lumen::Array* list = get_table_list()) {
            for (lumen::Ref* item : *list) {
                auto* card = dynamic_cast<card_pObject*>(item);
                if (card != nullptr && T::keeps(*card, card_id)) kept->append(card);
            }
        }
        set_table_list(kept);
        this->reloadList();
    }

    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override {
        if (this->tableNode() != nullptr) this->buildHiddenTable(this->tableNode());
    }
    void onTimelineDone(const std::string&) override {
        if (this->tableNode() != nullptr && this->tableView() != nullptr) this->showTableAt(this->tableNode());
    }

protected:
    ~CardInheritPickerLayer() override = default;
};
