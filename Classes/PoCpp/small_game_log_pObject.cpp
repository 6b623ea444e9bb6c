/*
 * Creates the mini-game counter record from the server's text, writing that text to the debug log
 * first.
 */
#include "PoCpp/small_game_log_pObject.h"

#include "engine/platform/Log.h"

small_game_log_pObject* small_game_log_pObject::createFromJson(const std::string& text) {
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    lumen::logDebug("%s", text.c_str());
    small_game_log_pObject* record = lumen::make<small_game_log_pObject>();
    record->initWithJson(text);
    return record;
}
