#pragma once
// Building row objects from a table file, shared by the table managers and
// the kept rows of the per-call lookups. Rows come straight from the parsed
// JSON: the same rows as from the row dictionaries of
// LoadConfig::loadJsonToArray, without building those first.
#include <json/value.h>

#include <string>

#include "engine/base/Array.h"

namespace table_rows {

// The rows of a table text: its top-level array, or an empty array when
// the text is not JSON or holds no array. A text holding an object is
// logged as the JSON bridge logs it.
void parse(const std::string& text, Json::Value& rows);
// The same for a table file read through the search paths.
void read(const std::string& file, Json::Value& rows);
// Whether an element gives a row: the JSON bridge keeps 32-bit integers,
// strings, arrays and objects and drops every other element (reals,
// booleans, null, larger integers), which then gives no row at all.
bool givesRow(const Json::Value& element);

// Calls `add` with a new row of class Row for each element that gives one,
// in file order (an element that is not an object gives a row of defaults).
template <class Row, class Add>
void build(const Json::Value& rows, Add add) {
    for (const Json::Value& element : rows) {
        if (givesRow(element)) add(Row::createWithJsonValue(element));
    }
}

// Every element of the file as a row of class Row, in file order.
template <class Row>
lumen::Array* load(const std::string& file) {
    Json::Value parsed;
    read(file, parsed);
    lumen::Array* rows = lumen::Array::create();
    build<Row>(parsed, [rows](Row* row) { rows->append(row); });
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
