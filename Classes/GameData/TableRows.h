#pragma once
// Building row objects from a table file, shared by the table managers.
#include <string>

#include "GameData/LoadConfig.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace table_rows {

// Every element of the file as a row of class Row, in file order (an
// element that is not an object gives a row of defaults).
template <class Row>
lumen::Array* load(const std::string& file) {
    lumen::Array* rows = lumen::Array::create();
    for (lumen::Ref* item : *LoadConfig::loadJsonToArray(file)) {
        rows->append(Row::createWithJsonData(lumen::as<lumen::Dictionary>(item)));
    }
    return rows;
}

// The first row of the list that matches, or null.
template <class Row, class Match>
Row* first(lumen::Array* rows, Match match) {
    if (rows == nullptr) return nullptr;
    for (lumen::Ref* item : *rows) {
        auto* row = static_cast<Row*>(item);
        if (match(row)) return row;
    }
    return nullptr;
}

// The last row of the list that matches, or null.
template <class Row, class Match>
Row* last(lumen::Array* rows, Match match) {
    Row* found = nullptr;
    if (rows == nullptr) return nullptr;
    for (lumen::Ref* item : *rows) {
        auto* row = static_cast<Row*>(item);
        if (match(row)) found = row;
    }
    return found;
}

// Every matching row, in list order, in a new array.
template <class Row, class Match>
lumen::Array* every(lumen::Array* rows, Match match) {
    lumen::Array* out = lumen::Array::create();
    if (rows == nullptr) return out;
    for (lumen::Ref* item : *rows) {
        if (match(static_cast<Row*>(item))) out->append(item);
    }
    return out;
}

}  // namespace table_rows
