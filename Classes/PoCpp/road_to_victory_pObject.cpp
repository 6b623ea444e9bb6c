/*
 * Gathers the five numbered card type and card level fields into vectors without zeros, built anew
 * from the current fields at each call.
 */
#include "PoCpp/road_to_victory_pObject.h"

namespace {

// Types 3, 0, 7, 0, 2 give {3, 7, 2}, and five zeros give an empty vector. An index in the result
// is therefore not a place number, and the type and level vectors match by index only if their
// zeros fall in the same places.
std::vector<int> non_zero(std::initializer_list<int> values) {
    std::vector<int> kept;
    for (int value : values) {
        if (value != 0) kept.push_back(value);
    }
    return kept;
}

}  // namespace

std::vector<int> road_to_victory_pObject::get_all_card_type() const {
    return non_zero({get_card_type_1(), get_card_type_2(), get_card_type_3(), get_card_type_4(), get_card_type_5()});
}

std::vector<int> road_to_victory_pObject::get_all_card_level() const {
    return non_zero(
        {get_card_level_1(), get_card_level_2(), get_card_level_3(), get_card_level_4(), get_card_level_5()});
}
