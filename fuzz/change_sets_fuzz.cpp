// Change sets: the "data" of an action reply or a push applied to a seeded
// player state and to one not loaded yet, then the lookups the screens make
// of that state.
#include <cstdint>
#include <string>

#include "GameData/CoreData.h"
#include "support/FuzzGame.h"
#include "support/SeededPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::gameEngine();
    const std::string text = fuzz::textOf(data, size);
    // On the seeded state, then on a state not loaded yet (no role, no lists).
    for (bool seeded : {true, false}) {
        CoreData* core = CoreData::shareCoreData();
        if (seeded) fuzz::seedPlayer(core);
        core->upgrade_data(text);
        fuzz::readPlayer(core);
        CoreData::clear();
    }

    // The tables the records look rows up in stay (they come from the
    // packaged files only).
    fuzz::endInput(1000);
    return 0;
}
