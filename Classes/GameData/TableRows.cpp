#include "GameData/TableRows.h"

#include "Util/FileUtil.h"
#include "Util/NodexJson.h"

namespace table_rows {

void parse(const std::string& text, Json::Value& rows) {
    if (NodexJson::parse(text, rows) && rows.isArray()) return;
    // An object fills no array; the bridge says so in its log lines.
    if (rows.isObject()) NodexJson::jsonToObject(text, lumen::Array::create());
    rows = Json::Value(Json::arrayValue);
}

void read(const std::string& file, Json::Value& rows) { parse(FileUtil::loadFileToPath(file), rows); }

bool givesRow(const Json::Value& element) {
    return NodexJson::isInt32(element) || element.isString() || element.isArray() || element.isObject();
}

}  // namespace table_rows
