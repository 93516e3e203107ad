#pragma once

namespace plat::scene {
class Node;
}

// What the floors below reach of the guide floor's scene effects, zone intro layer and sequence-event
// queue, and of the system floor's number pad. Each owner fills its hooks from the install function of its
// own source; a hook left empty does nothing (no scene effect is made).
struct SceneHooks {
    // A new scene effect of the type, for the zone layer to add; null for type 0.
    plat::scene::Node* (*makeSceneEffect)(int type) = nullptr;
    // A join into another zone empties the sequence-event queue.
    void (*clearSequenceEvents)() = nullptr;
    // Every zone frame and every update of the player's main parameters.
    void (*updateSequenceEvents)() = nullptr;
    // Every item update while a number pad is open: the pad re-checks the item it is bound to.
    void (*updateNumPad)() = nullptr;
};

inline SceneHooks& GetSceneHooks() {
    static SceneHooks hooks;
    return hooks;
}
