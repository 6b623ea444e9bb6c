/*
 * Two instant actions that differ only in what perform does; their factories return autoreleased
 * objects.
 */
#pragma once
#include "engine/actions/Action.h"

namespace lumen {

class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void perform() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void perform() override;
};

}  // namespace lumen
