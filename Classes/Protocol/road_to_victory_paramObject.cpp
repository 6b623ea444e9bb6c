/*
 * Maps a type to its message number through a small table and attaches an empty parameter set.
 */
#include "Protocol/road_to_victory_paramObject.h"

#include "engine/base/Dictionary.h"

road_to_victory_paramObject* road_to_victory_paramObject::create(int type) {
    auto* message = lumen::make<road_to_victory_paramObject>();
    message->init(type);
    return message;
}

void road_to_victory_paramObject::init(int type) {
    static const int kNumbers[] = {55, 52, 53};
    // Must precede the lookup, as type 0 would index -1.
    if (type < 1 || type > 3) return;
    setMsgType(kNumbers[type - 1]);
    setMsgParams(lumen::Dictionary::create());
}
