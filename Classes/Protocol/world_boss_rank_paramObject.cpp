/*
 * Builds a ranking request, where the type picks the number and both kinds carry the event id.
 */
#include "Protocol/world_boss_rank_paramObject.h"

#include "engine/base/Dictionary.h"

world_boss_rank_paramObject* world_boss_rank_paramObject::create(int type, int id) {
    auto* message = lumen::make<world_boss_rank_paramObject>();
    message->init(type, id);
    return message;
}

void world_boss_rank_paramObject::init(int type, int id) {
    // Without this check, type 3 would be sent as 49.
    if (type != 1 && type != 2) return;
    setMsgType(type == 1 ? 48 : 49);
    lumen::Dictionary* params = lumen::Dictionary::create();
    putParam(params, "id", id);
    setMsgParams(params);
}
