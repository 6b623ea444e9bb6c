#pragma once
// The player state the change sets and the reply road are fuzzed on: a
// role, its details, a card team and a few cards, items, chips and pieces
// of equipment (whose rows come from the packaged tables), with the by-id
// re-fetches going nowhere; and the lookups the screens make of that state.
class CoreData;

namespace fuzz {

void seedPlayer(CoreData* core);
void readPlayer(CoreData* core);

}  // namespace fuzz
