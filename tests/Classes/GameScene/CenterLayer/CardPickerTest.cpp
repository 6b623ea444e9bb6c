// The two card pickers no screen opens yet, built directly from their
// packaged layouts over the player's cards: the rows, the chosen card's id
// posted under each picker's own name, and the picker leaving the stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardQualitySelectLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLevelSelectLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/Integer.h"
#include "support/CardWidgetsTest.h"
#include "support/NotificationRecorder.h"

namespace {

// Runs the same three checks over two picker classes through a table of functions, so a test body
// never names a concrete class. An entry builds its picker and later reaches that picker's table
// and cell size through plain node pointers. The fixture first writes both packaged layouts where
// the build can find them. A test then fills the shared card list, builds the picker and puts it
// on the stage, in that order, because the rows are read from the list on entering.
struct Picker {
    const char* layout;
    const char* chosenName;
    std::function<lumen::Node*()> build;
    std::function<lumen::TableView*(lumen::Node*)> table;
    std::function<lumen::Size(lumen::Node*)> cellSize;
};

// The casts from Node to T are unchecked, so `table` and `cellSize` may be given only a node that
// the same entry's `build` returned.
template <class T>
Picker pickerOf() {
    return {T::kLayout, T::kChosenName, [] { return T::createPicker(); },
            [](lumen::Node* node) { return static_cast<T*>(node)->tableView(); },
            [](lumen::Node* node) { return static_cast<T*>(node)->listCellSize(); }};
}

// Built once, on the first call. A picker added here runs through every test below, but its posted
// name must also join the recorder lists in the two closing tests.
const std::vector<Picker>& pickers() {
    static const std::vector<Picker> all = {pickerOf<CardUpgradeLevelSelectLayer>(),
                                            pickerOf<CardQualitySelectLayer>()};
    return all;
}

// Holds the id under key "0" and the type under "2": card(42, 105) parses {"0": 42, "2": 105, "4":
// 9}.
card_pObject* card(int id, int type) {
    return card_pObject::createFromJson("{\"0\": " + std::to_string(id) + ", \"2\": " + std::to_string(type) +
                                        ", \"4\": 9}");
}

}  // namespace

class CardPickerTest : public CardWidgetsTest {
protected:
    // The base set-up comes first, then each packaged layout is copied under its own name, so the
    // pickers are built from the real files.
    void SetUp() override {
        CardWidgetsTest::SetUp();
        for (const Picker& picker : pickers()) {
            std::ifstream in(std::filesystem::path(GAME_RESOURCES_DIR) / "ccbi" /
                             (std::string(picker.layout) + ".ccbi"));
            std::ostringstream bytes;
            bytes << in.rdbuf();
            writeLayout(picker.layout, bytes.str());
        }
    }
    // Gives -1 both for a row that is no TeamSelectCell and for one without a card. No test card
    // has that id, so a missing row fails the comparison instead of crashing.
    static int rowCard(lumen::TableView* table, size_t index) {
        auto* row = dynamic_cast<TeamSelectCell*>(cellRow(table, index));
        return row != nullptr && row->get_card_type_object() != nullptr ? row->get_card_type_object()->get_id() : -1;
    }
    // Replaces the whole list instead of adding to it. Each pair is id first, then type, so {31,
    // 101} is card 31 of type 101.
    static void holdCards(std::initializer_list<std::pair<int, int>> cards) {
        lumen::Array* list = lumen::Array::create();
        for (const auto& [id, type] : cards) list->append(card(id, type));
        CoreData::shareCoreData()->set_my_card_list(list);
    }
};

TEST_F(CardPickerTest, EachRowShowsTheCardOfItsIndexFromTheListAsItEnters) {
    for (const Picker& picker : pickers()) {
        SCOPED_TRACE(picker.layout);
        // One card with an id the second list lacks: a picker that kept this list would show one
        // row, or card 1, and fail below.
        holdCards({{1, 101}});
        lumen::Node* built = picker.build();
        ASSERT_NE(built, nullptr);
        lumen::TableView* table = picker.table(built);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->cellCount(), 0u);  // nothing before it enters the stage

        // The list read on entering, not when built.
        holdCards({{31, 101}, {32, 102}, {33, 103}});
        putOnStage(built);
        stepFrames(1);
        ASSERT_EQ(table->cellCount(), 3u);
        EXPECT_EQ(rowCard(table, 0), 31);
        EXPECT_EQ(rowCard(table, 2), 33);
        EXPECT_EQ(picker.cellSize(built).width, 296.5f);
        EXPECT_EQ(picker.cellSize(built).height, 64.5f);

        // The filters do nothing.
        for (const char* filter : {"on_all_click", "on_attact_click", "on_speed_click", "on_defend_click"}) {
            ASSERT_TRUE(fire(built, filter)) << filter;
        }
        EXPECT_EQ(table->cellCount(), 3u);
        EXPECT_EQ(rowCard(table, 0), 31);
        // Removed before the next pass, so the second picker has the stage without the first.
        built->detach(true);
    }
}

TEST_F(CardPickerTest, ChoosingARowPostsItsCardIdUnderThePickersNameAndClosesIt) {
    for (const Picker& picker : pickers()) {
        SCOPED_TRACE(picker.layout);
        // The second row is chosen and its id differs from its index and its type, so only the
        // card's id can give 42.
        holdCards({{41, 101}, {42, 105}});
        // The press takes the picker off the stage; this reference keeps it alive so that its
        // parent can still be read.
        lumen::RefPtr<lumen::Node> built = picker.build();
        ASSERT_NE(built, nullptr);
        putOnStage(built.get());
        stepFrames(1);
        // Both names are recorded, so a post under the other picker's name, or a second post,
        // breaks the one-name comparison below.
        lumen::RefPtr<NotificationRecorder> heard =
            NotificationRecorder::create({UPGRADELEVEL_SELECT_CARD_ID, QUALITY_SELECT_CARD_ID});
        ASSERT_TRUE(press(cellRow(picker.table(built.get()), 1), "on_select_click"));
        ASSERT_EQ(heard->names(), std::vector<std::string>{picker.chosenName});
        auto* id = lumen::as<lumen::Integer>(heard->posts().front().object.get());
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->value(), 42);
        EXPECT_EQ(built->parent(), nullptr);
    }
}

TEST_F(CardPickerTest, BackClosesThePickerWithoutAChoice) {
    for (const Picker& picker : pickers()) {
        SCOPED_TRACE(picker.layout);
        holdCards({{51, 101}});
        lumen::RefPtr<lumen::Node> built = picker.build();
        putOnStage(built.get());
        lumen::RefPtr<NotificationRecorder> heard =
            NotificationRecorder::create({UPGRADELEVEL_SELECT_CARD_ID, QUALITY_SELECT_CARD_ID});
        ASSERT_TRUE(press(built.get(), "on_back_click"));
        EXPECT_EQ(built->parent(), nullptr);
        // Off the stage it no longer answers rows.
        lumen::Engine::current()->notifications().post(TEAMSELECTCELL_ON_SELECT_CLICK, nullptr);
        // The recorder does not listen for the row notification itself, so an empty list means
        // that neither the back button nor the row post led to a choice.
        EXPECT_TRUE(heard->posts().empty());
    }
}
