#pragma once
#include <new>
#include <utility>

#include "core/DestroyInstance.h"

// A singleton's create-and-destroy, over the class's static m_pInstance:
// - GetInstance makes the instance on first use (non-throwing: null when memory runs out) and adds the
//   class's DestroyInstance to the teardown registry each time it makes one, so that the registry runs
//   the destroyers in the order the singletons were first used;
// - DestroyInstance clears the pointer, then deletes (or releases) what it held, so that nothing the
//   destructor calls finds the instance half destroyed; GetInstance makes a new one afterwards.
// A class whose making or teardown does more calls the helpers from its own GetInstance or
// DestroyInstance (a plain instance goes with `delete std::exchange(m_pInstance, nullptr)`).

// Makes `instance` with `make` when there is none; a made instance adds `destroy` to the registry.
template <class T, class Make> T* MakeSingleton(T*& instance, void (*destroy)(), Make make) {
    if (!instance) {
        instance = make();
        if (instance) AddDestroyInstance(destroy);
    }
    return instance;
}

// Clears `instance`, then drops the reference it held (a reference-counted node).
template <class T> void ReleaseSingleton(T*& instance) {
    T* held = instance;
    instance = nullptr;
    if (held) held->release();
}

// GetInstance and DestroyInstance of a class with a static m_pInstance.
#define IMPLEMENT_SINGLETON(Class)                                                                                     \
    Class* Class::GetInstance() {                                                                                      \
        return MakeSingleton(m_pInstance, &Class::DestroyInstance, [] { return new (std::nothrow) Class(); });         \
    }                                                                                                                  \
    void Class::DestroyInstance() {                                                                                    \
        delete std::exchange(m_pInstance, nullptr);                                                                    \
    }

// The same for a reference-counted node: DestroyInstance releases the instance's reference.
#define IMPLEMENT_SINGLETON_NODE(Class)                                                                                \
    Class* Class::GetInstance() {                                                                                      \
        return MakeSingleton(m_pInstance, &Class::DestroyInstance, [] { return new (std::nothrow) Class(); });         \
    }                                                                                                                  \
    void Class::DestroyInstance() {                                                                                    \
        ReleaseSingleton(m_pInstance);                                                                                 \
    }

// The same for a class whose instance is also kept in the global <Class>Instance (declared beside the
// class): defines both pointers, GetInstance, DestroyInstance, and ClearInstance, which only clears
// them (the instance is left to whoever still holds it).
#define IMPLEMENT_SINGLETON_WITH_GLOBAL(Class)                                                                         \
    Class* Class::m_pInstance = nullptr;                                                                               \
    Class* Class##Instance = nullptr;                                                                                  \
    Class* Class::GetInstance() {                                                                                      \
        if (!m_pInstance)                                                                                              \
            Class##Instance =                                                                                          \
                MakeSingleton(m_pInstance, &Class::DestroyInstance, [] { return new (std::nothrow) Class(); });        \
        return m_pInstance;                                                                                            \
    }                                                                                                                  \
    void Class::DestroyInstance() {                                                                                    \
        Class##Instance = nullptr;                                                                                     \
        delete std::exchange(m_pInstance, nullptr);                                                                    \
    }                                                                                                                  \
    void Class::ClearInstance() {                                                                                      \
        m_pInstance = nullptr;                                                                                         \
        Class##Instance = nullptr;                                                                                     \
    }
