#pragma once

namespace lumen {
class Node;
}

// Kinds of the full-screen feedback effects (0 to 9; any other plays as
// the default).
typedef int EM_METHOD_TYPE;

class PlayEffect {
public:
    static constexpr int kEffectZ = 99999;

    // Plays the effect of the kind over `node` (at z 99999) with its sound.
    static void playEffect(lumen::Node* node, EM_METHOD_TYPE kind, bool clickClose);
};
