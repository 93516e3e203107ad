#pragma once
#include "platform/core/ref.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"

// A benchmark's own scene run on the director without a host: started with one frame that lets the
// set-up's autoreleased objects go, and the director destroyed at the end.
namespace benchscene {

inline plat::scene::Director* Start(plat::scene::Scene* scene) {
    plat::scene::Director* director = plat::scene::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0);
    plat::core::PoolManager::drain();
    return director;
}

inline void Stop() {
    plat::scene::Director::destroyInstance();
    plat::core::PoolManager::drain();
}

} // namespace benchscene
