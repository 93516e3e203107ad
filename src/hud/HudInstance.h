#pragma once
#include <new>

// The making of a HUD element: allocated, made the instance (its initialisation may read it),
// initialised and autoreleased; on a failed initialisation the instance is cleared, the element deleted
// and null returned. The HUD layer's node tree owns what it returns.
template <class T> T* CreateHudInstance() {
    T* element = new (std::nothrow) T;
    if (!element) return nullptr;
    T::m_pInstance = element;
    if (!element->init()) {
        T::m_pInstance = nullptr;
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}
