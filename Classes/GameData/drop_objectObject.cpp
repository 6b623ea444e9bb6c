/*
 * Defines the drop_object row class and factories that build rows in code instead of from the
 * table.
 */
#include "GameData/drop_objectObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(drop_object)

namespace {
// Starts from a row without JSON data and sets two fields: createWithGold(50) gives drop_type 1
// and object_count 50. The other keys stay as createWithJsonData leaves them.
drop_objectObject* fixedKind(int kind, int count) {
    drop_objectObject* row = drop_objectObject::createWithJsonData(nullptr);
    row->setdrop_object_drop_type(kind);
    row->setdrop_object_object_count(count);
    return row;
}
}  // namespace

drop_objectObject* drop_objectObject::createWithGold(int count) { return fixedKind(1, count); }
drop_objectObject* drop_objectObject::createWithDiamond(int count) { return fixedKind(2, count); }
drop_objectObject* drop_objectObject::createWithStone(int count) { return fixedKind(3, count); }
drop_objectObject* drop_objectObject::createWithRoleExp(int count) { return fixedKind(4, count); }
drop_objectObject* drop_objectObject::createWithCardExp(int count) { return fixedKind(5, count); }
