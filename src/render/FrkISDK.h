#pragma once

namespace plat::scene {
class Camera;
}

// The particle kit's entry object, as far as the scene root drives it: one instance made when the
// root layer is built, reset there, stepped once per root-layer update and destroyed with the root
// layer. Each call goes on to the platform's kit (plat::fork::ParticleKit), which steps the effect
// nodes; the object also counts what it was asked (resets, frames, the time stepped).
class FrkISDK {
public:
    // Creates the instance on first use.
    static FrkISDK* GetInstance();
    // The instance, or null (never creates one).
    static FrkISDK* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();

    // All three do nothing when there is no instance. Reset shuts the kit down and starts it again
    // with the default camera.
    static void Reset();
    static void Frame(float dt);
    static void SetDrawCamera(const plat::scene::Camera* camera);

    int GetResetCount() const { return m_nResetCount; }
    int GetFrameCount() const { return m_nFrameCount; }
    double GetTime() const { return m_dTime; }

private:
    FrkISDK() = default;

    int m_nResetCount = 0;
    int m_nFrameCount = 0;
    double m_dTime = 0.0; // seconds stepped since the last reset

    static FrkISDK* m_pInstance;
};
