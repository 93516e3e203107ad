#pragma once
#include "platform/scene/layer.h"

// A touch-enabled layer with one flag; nothing in the client derives from it or uses it.
class ILayer : public plat::scene::Layer {
public:
    // Allocates, initialises and autoreleases; null when initialisation fails.
    static ILayer* create();
    // Layer set-up, the flag cleared, touches on.
    bool init() override;
    // Makes one, stores it in *out and adds it to the parent.
    static void MakeLayer(plat::scene::Layer* parent, ILayer** out);
    // No scene of its own: null.
    static plat::scene::Scene* scene() { return nullptr; }

    bool onTouchBegan(plat::scene::Touch*, plat::scene::Event*) override { return false; }
    void onTouchMoved(plat::scene::Touch*, plat::scene::Event*) override {}
    void onTouchEnded(plat::scene::Touch*, plat::scene::Event*) override {}

private:
    bool m_bFlag = false;
};
