#pragma once

namespace plat::scene {
class Node;
}

// Degrees to radians.
double angleToRadian(double degrees);

// The screen shake of the world layer: Play starts a shake, and the zone layer's per-frame update calls
// OnUpdate with its resting position and its world layer, which the shake moves for that frame. The
// offset swings with the phase and shrinks linearly with the time left.
class CEarthQuake {
public:
    static CEarthQuake* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    virtual ~CEarthQuake() = default;

    // Starts or restarts a shake: `amplitude` units at its start, `speed` oscillations per second, for
    // `duration` seconds; type 0 horizontal, 1 vertical, any other both. Unless forced, with the
    // screen-shake option off it stops the running shake instead.
    // A duration that is not a number, infinite or below 0 starts nothing (logged).
    void Play(int amplitude, int speed, float duration, int type, bool forced);
    // One frame: puts the layer at the base position moved by this frame's offset, less the HUD's
    // letterbox margins; type 0 keeps y at 0. Nothing while no shake runs. When the shake ends the layer
    // keeps its last shaken position.
    virtual void OnUpdate(float dt, int baseX, int baseY, plat::scene::Node* layer);

    float GetAmplitude() const { return m_fAmplitude; }
    float GetSpeed() const { return m_fSpeed; }
    float GetPhase() const { return m_fPhase; }
    float GetDuration() const { return m_fDuration; }
    float GetRemaining() const { return m_fRemaining; }
    int GetType() const { return m_nType; }
    bool IsShaking() const { return m_fRemaining > 0.0f; }

    static CEarthQuake* m_pInstance;

private:
    float m_fAmplitude = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fPhase = 0.0f; // degrees, kept within one turn
    float m_fDuration = 0.0f;
    float m_fRemaining = 0.0f;
    int m_nType = 1;
};
extern CEarthQuake* CEarthQuakeInstance;
