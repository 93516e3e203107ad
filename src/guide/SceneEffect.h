#pragma once
#include <functional>
#include <map>

#include "platform/scene/node.h"

namespace plat::scene {
class LayerColor;
}

// A full-screen colour flash, or the start of the zone's distortion, that the zone layer adds when it
// builds a zone with a scene-effect type. The effect plays once and takes itself out of the scene:
//
//   type 1  black, 0.8 s in + 0.8 s out      type 3  white, 0.1 s in + 0.15 s out
//   type 2  white, 0.8 s in + 0.8 s out      type 4  red,   0.1 s in + 0.15 s out
//   type 5, 6  the zone's distortion 0 or 1 starts at creation; the node leaves on its first frame
//   any other  a transparent node at z 1010 that stays until its parent goes
//
// Main thread only.
class CSceneEffect : public plat::scene::Node {
public:
    using Callback = std::function<void(CSceneEffect*)>;

    static CSceneEffect* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void OnUpdate(float) {}
    // Runs after the fade-in.
    virtual void OnUpdate(plat::scene::Node* node);
    // Runs at the end: the end callback, then the effect leaves its parent.
    virtual void OnEnd(plat::scene::Node* node);

    void InitWithSceneEffectType(int type);
    void SetUpdateFunction(Callback fn) { m_fnUpdate = std::move(fn); }
    void SetEndFunction(Callback fn) { m_fnEnd = std::move(fn); }

    int GetType() const { return m_nType; }
    float GetDuration() const { return m_fDuration; }
    plat::scene::LayerColor* GetColorLayer() const { return m_pColorLayer; }

protected:
    // The full-screen transparent layer, a child cascading its opacity and colour.
    void MakeColorLayer();

    int m_nType = 1;
    float m_fDuration = 0.0f;
    plat::scene::LayerColor* m_pColorLayer = nullptr; // a child
    Callback m_fnUpdate;
    Callback m_fnEnd;
};

// A full-screen colour layer (the layer's default colour) at z 1000; types 1 and 2 blink for ever
// (0.04 s in, 0.1 s out) until removed.
class CScreenFilterEffect : public CSceneEffect {
public:
    static CScreenFilterEffect* create();

    void onEnter() override;

    void InitWithScreenFilterType(int type);
    int GetScreenFilterType() const { return m_nFilterType; }

private:
    int m_nFilterType = 0;
};

class CSceneEffectFactory {
public:
    static CSceneEffectFactory* GetInstance();
    // A new effect of the type for the caller to add; null for type 0.
    CSceneEffect* Create(int type);
};

// At most one screen filter of each type; the factory keeps a reference on each until RemoveAllFilters.
class CScreenFilterFactory {
public:
    static CScreenFilterFactory* GetInstance();
    ~CScreenFilterFactory();

    // A new filter for the caller to add; null for type 0 and for a type that has one already.
    CScreenFilterEffect* Create(int type);
    // Every kept filter leaves its parent and is released.
    void RemoveAllFilters();
    void OnUpdate(CSceneEffect*) {}
    size_t GetFilterCount() const { return m_mapFilter.size(); }

private:
    std::map<int, CScreenFilterEffect*> m_mapFilter; // retained
};
