#include "Logic/IndianaLogic.h"

IndianaLogic* IndianaLogic::share() {
    static IndianaLogic* instance = new IndianaLogic();
    return instance;
}
