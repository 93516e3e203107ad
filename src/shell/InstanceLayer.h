#pragma once
#include "platform/core/ref.h"
#include "platform/scene/layer.h"

// A layer class with one current instance (the in-game layers the root layer makes): create() makes a
// layer (autoreleased; its parent keeps it), which is the instance until it is destroyed or the
// instance is cleared.
template <class T> class TInstanceLayer : public plat::scene::Layer {
public:
    // Null when the layer cannot be made.
    static T* create() {
        T* layer = plat::core::createAutoreleased<T>();
        if (layer) m_pInstance = layer;
        return layer;
    }
    static T* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    ~TInstanceLayer() override {
        if (m_pInstance && static_cast<TInstanceLayer*>(m_pInstance) == this) m_pInstance = nullptr;
    }

    static inline T* m_pInstance = nullptr;
};
