#pragma once
#include <stack>
#include <string>
#include <unordered_map>

// Clocks in seconds as doubles, read through the platform clock (so tests step it): the application
// clock is monotonic and serves durations, animation and timers; the real clock is wall time and serves
// what is compared with the server's time. The getters read afresh on every call.
class AppTimer {
public:
    static double GetCurrentAppTime();
    static double GetCurrentRealTime();
    static double GetAppTime(bool /*unused*/ = false) { return GetCurrentAppTime(); }
    static double GetRealTime(bool /*unused*/ = false) { return GetCurrentRealTime(); }
    // Called once per frame by the root layer.
    static void UpdateAppTime();

private:
    static double m_dLastAppTime;
};

// Frame rate from the application clock, updated once per frame by the root layer.
class CFPS {
public:
    // Elapsed time since the last update and its inverse; returns the frame rate.
    static double UpdateFrameRate();

    static double m_fElapsedTime;
    static double m_fFrameRate;

private:
    static double m_dLastTime;
};

// Measures one interval on the application clock.
class CStopWatch {
public:
    CStopWatch() = default;
    void Clear();
    // Starts at application time + offset.
    void Play(double offset = 0.0);
    // Measures once; later calls return the same interval until the next Play.
    double Stop();
    // Running time since the start, without stopping.
    double GetTime() const;
    double GetStartTime() const { return m_dStartTime; }

private:
    double m_dStartTime = 0.0;
    double m_dElapsed = 0.0;
};

// A named sum of measured intervals for the profiling commands. Profiles are registered by name on
// their first Begin and live until program exit; Begin/End pairs nest through a stack.
class CProfile {
public:
    CProfile();
    virtual ~CProfile();

    void Init();
    void ResetAverage() { Init(); }
    void Begin();
    void End();
    // Total / count; 0 before anything was measured.
    double GetAverage() const { return m_nCount ? m_dTotal / m_nCount : 0.0; }
    double GetTotalTime() const { return m_dTotal; }
    int GetCount() const { return m_nCount; }
    const std::string& GetKey() const { return m_strName; }

    // Finds or creates the named profile, begins it and pushes it. Null only when it cannot be made.
    static CProfile* Begin(const char* name);
    // The same for a name already held as a string; finding a registered profile allocates nothing.
    static CProfile* Begin(const std::string& name);
    // Pops the innermost profile; ends and returns it unless a non-empty name differs from its own, in
    // which case it is dropped unended and null returned. Null when nothing was begun.
    static CProfile* End(const char* name);
    static void InitAll();
    // Walk of all profiles in the map's order; null after the last. Not reentrant.
    static CProfile* GetBeginProfile();
    static CProfile* GetNextProfile();

    static bool m_bEnableProfile;
    static std::unordered_map<std::string, CProfile*> m_mapProfile;
    static std::stack<CProfile*> m_stackProfile;
    static std::unordered_map<std::string, CProfile*>::iterator m_itorCurrent;

private:
    double m_dTotal = 0.0;
    std::string m_strName;
    int m_nCount = 0;
    CStopWatch m_StopWatch;
};

// The static instance of this class frees every registered profile at program exit.
class CProfile__ : public CProfile {
public:
    ~CProfile__() override;
};

// Frame-skip accumulator at 60 frames per second.
class FrameTimer {
public:
    // One frame, 1/60 s held in single precision.
    static constexpr double kOneFrame = static_cast<double>(0.016667f);

    static void InitFST() { m_bFrameSkip = true; }
    static void SetFrameSkip(bool on) { m_bFrameSkip = on; }
    static bool GetFrameSkip() { return m_bFrameSkip; }
    // True when frame skip is off; otherwise accumulates and answers whether a frame is due: a lag at
    // the 1 s ceiling is dropped (true), else true while the lag is below one frame.
    static bool IsDrawTiming();
    // Consumes one frame of lag (accumulating once more when less than a frame is pending).
    static void SetFST();
    static void IncFrame(int frames) { m_dLag += frames * kOneFrame; }
    static void DecFrame(int frames) { m_dLag -= frames * kOneFrame; }
    static double GetLag() { return m_dLag; }

private:
    // Adds the application time since the last reading to the lag, capped at 1 s.
    static void Accumulate();

    static bool m_bFrameSkip;
    static double m_dLag;
    static double m_dLastTime;
};
