#pragma once

namespace plat::scene {
class Scene;
class TransitionScene;
} // namespace plat::scene

// A fade through white.
class FadeWhiteTransition {
public:
    static plat::scene::TransitionScene* create(float duration, plat::scene::Scene* scene);
};

// Page turns forward and backward; both switch the depth test on before the page is made.
class PageTransitionForward {
public:
    static plat::scene::TransitionScene* create(float duration, plat::scene::Scene* scene);
};
class PageTransitionBackward {
public:
    static plat::scene::TransitionScene* create(float duration, plat::scene::Scene* scene);
};

// Turns a transition number into one of the engine's scene transitions:
//    0 jump and zoom          1, 2 radial wipe (counter-clockwise, clockwise)
//    3, 4 horizontal and vertical wipe     5, 6 wipe from the centre out, from the edges in
//    7 cross-fade             8, 9 page turn forward, backward
//   10, 11 tiled fade toward the top right, the bottom left    12, 13 fade by rows up, down
//   14 tiles turning off      15, 16 split rows, columns       17, 18 fade through black, white
//   31 shrink and grow        32 rotate and zoom
//   33-36 move in from the left, right, top, bottom             37-40 slide in from the same
// Every other number has none.
class CTransitionManager {
public:
    // Created on first use and registered with the teardown registry.
    static CTransitionManager* GetInstance();
    static CTransitionManager* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // Switches the depth test off, then makes the transition of that kind over the scene lasting the
    // duration (autoreleased); null for a kind without one or a null scene.
    plat::scene::TransitionScene* createTransition(int kind, float duration, plat::scene::Scene* scene);

private:
    CTransitionManager() = default;
    static CTransitionManager* m_pInstance;
};
