/*
 * Fills the battle fields from one side's part of the description and hands its card lists back to
 * the caller.
 */
#include "WarScene/BattleObject.h"

#include "Util/NodexJson.h"
#include "WarScene/RecordList.h"

namespace {
constexpr const char* kCardLists = "s_c";
}

const Json::Value* BattleObject::readSide(const std::string& text, const char* side, ParsedSide& parsed) {
    NodexJson::parse(text, parsed.body);
    const Json::Value* member = NodexJson::parsedMember(parsed.body, side, parsed.side, &text);
    // A missing side is read as a null value.
    initWithValue(member != nullptr ? *member : Json::Value());
    return member != nullptr ? battle_records::listMember(*member, kCardLists, parsed.lists) : nullptr;
}
