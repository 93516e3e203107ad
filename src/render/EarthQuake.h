#pragma once

// The screen shake of the world layer. So far it holds the shake that was started; moving the layer
// each frame comes with the zone layer's update.
class CEarthQuake {
public:
    static CEarthQuake* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    virtual ~CEarthQuake() = default;

    // Starts or restarts a shake: `amplitude` units at its start, `speed` oscillations per second, for
    // `duration` seconds; type 0 horizontal, 1 vertical, any other both. Unless forced, with the
    // screen-shake option off it stops the running shake instead.
    void Play(int amplitude, int speed, float duration, int type, bool forced);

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
    float m_fPhase = 0.0f; // degrees
    float m_fDuration = 0.0f;
    float m_fRemaining = 0.0f;
    int m_nType = 1;
};
extern CEarthQuake* CEarthQuakeInstance;
