#pragma once

// The create pattern for initialisers with their own names: allocate, initialise, autorelease; null
// (and nothing left behind) when the initialiser fails.
namespace plat::scene {

template <class T, class Init> T* createWith(Init&& initialise) {
    T* object = new T();
    if (initialise(object)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

} // namespace plat::scene
