/*
 * Shows a lock badge with an unlock level and answers whether a feature is still closed to the
 * player's role. The static checks need no badge: they compare the role's level in CoreData with a
 * fixed level per feature. A badge is built by init, which must run before setFunctionType has a
 * label to write to.
 */
#include "GameData/FunctionLock.h"

#include <string>

#include "GameData/CoreData.h"
#include "PoCpp/role_pObject.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

const char* const kSheet = "beibao_image.plist";

}  // namespace

bool FunctionLock::init() {
    if (!lumen::Node::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    // Remembered so that the destructor gives the sheet back just when this badge loaded it.
    sheetLoaded_ = engine != nullptr && engine->frames().loadSheet(kSheet);
    setContentSize(lumen::Size(100, 100));
    if (lumen::Sprite* lock = lumen::Sprite::createWithFrameName("ui_beibao_lock.png")) addChild(lock, 0);
    lumen::Sprite* plate = lumen::Sprite::createWithFrameName("zz10.png");
    lumen::Point place(0, 0);
    if (plate != nullptr) {
        // The label shares the plate's position: a plate 50 high puts both at y = -10, and without
        // a plate the label stays at (0, 0).
        place = lumen::Point(0, -0.2f * plate->contentSize().height);
        plate->setPosition(place);
        addChild(plate, 1);
    }
    label_ = lumen::Label::create("", "arial.ttf", 10);
    label_->setPosition(place);
    addChild(label_, 2);
    return true;
}

FunctionLock::~FunctionLock() {
    if (!sheetLoaded_) return;
    if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kSheet);
}

int FunctionLock::unlockLevel(E_Function function) {
    switch (function) {
        case E_Function_Tower: return 20;
        case E_Function_Snatch: return 15;
        case E_Function_Arena: return 10;
        default: return 0;
    }
}

bool FunctionLock::isFunctionLock(E_Function function) {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    int level = role != nullptr ? role->get_level() : 0;
    int needed = unlockLevel(function);
    // Snatching needs 15, so level 14 is locked and 15 is open; a needed level of 0 is never
    // locked.
    return needed > 0 && level < needed;
}

void FunctionLock::setFunctionType(E_Function function) {
    // The badge's level by type; type 0 shows the arena's.
    static const int kBadgeLevels[] = {10, 20, 15, 10};
    function_ = function;
    // A type outside 0 to 3 is still stored, but the text stays as it was, since the table has
    // four entries.
    if (function < 0 || function > 3) return;
    int level = kBadgeLevels[function];
    if (label_ != nullptr) label_->setString(std::to_string(level) + "级解锁");
    lumen::logDebug("%d", level);
}
