/*
 * Picks the message number by type and adds the event id where the query needs it.
 */
#include "Protocol/world_boss_paramObject.h"

#include "engine/base/Dictionary.h"

world_boss_paramObject* world_boss_paramObject::create(int type, int id) {
    auto* message = lumen::make<world_boss_paramObject>();
    message->init(type, id);
    return message;
}

void world_boss_paramObject::init(int type, int id) {
    lumen::Dictionary* params = lumen::Dictionary::create();
    switch (type) {
        case 1: setMsgType(47); break;
        case 2:
            setMsgType(53);
            putParam(params, "id", id);
            break;
        // create still returns the message, with neither number nor parameters set here.
        default: return;
    }
    setMsgParams(params);
}
