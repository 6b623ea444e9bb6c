// Change sets: the "data" of an action reply or a push applied to a seeded
// player state, then the lookups the screens make of that state.
#include <cstdint>

#include "GameData/CoreData.h"
#include "support/FuzzGame.h"
#include "support/SeededPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::gameEngine();
    CoreData* core = CoreData::shareCoreData();
    fuzz::seedPlayer(core);

    core->upgrade_data(fuzz::textOf(data, size));
    fuzz::readPlayer(core);

    // The player state goes with each input; the tables its records look
    // rows up in stay (they come from the packaged files only).
    CoreData::clear();
    fuzz::endInput(1000);
    return 0;
}
