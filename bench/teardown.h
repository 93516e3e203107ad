#pragma once
// The engine a benchmark program leaves behind, taken down once every fixture of the program has gone
// (this object is made before any of them, so it goes after them): the nodes waiting in the autorelease
// pool, and the director with the actions, schedules and listeners that hold nodes. What the fixtures
// built is then freed before the leak checker looks.
#include "platform/core/ref.h"
#include "platform/scene/director.h"

namespace benchteardown {

struct AtExit {
    // The pool's own list is made first, so that it outlives this object.
    AtExit() { plat::core::PoolManager::drain(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
    ~AtExit() {
        plat::core::PoolManager::drain();
        plat::scene::Director::destroyInstance();
        plat::core::PoolManager::drain();
    }
};

inline AtExit g_atExit;

} // namespace benchteardown
