/*
 * Launches once and remembers the outcome; launched_ is set first, so a nested run() returns false
 * without launching again.
 */
#include "engine/core/Application.h"

namespace lumen {

bool Application::run() {
    if (!launched_) {
        launched_ = true;
        result_ = onLaunch();
    }
    return result_;
}

}  // namespace lumen
