/*
 * Supplies the program's clocks and the timing tools built on them: a frame-rate counter, a
 * stopwatch, named profiles and a frame-skip timer. The tools take their time from the steady
 * clock through GetCurrentAppTime, so changes to the wall clock do not disturb them. Profiles are
 * kept in a static map and nested through a static stack, while the frame-rate and frame-skip
 * state is static too. None of this shared state is locked.
 */
#include "core/AppTimer.h"

#include <new>

#include "core/LogText.h"
#include "platform/core/clock.h"

double AppTimer::m_dLastAppTime = 0.0;

double AppTimer::GetCurrentAppTime() {
    return plat::core::Clock::steadySeconds();
}

double AppTimer::GetCurrentRealTime() {
    long long micros = plat::core::Clock::wallMicros();
    // Whole seconds and the remainder are converted apart: 2500000 microseconds give 2 + 0.5 = 2.5
    // seconds.
    return static_cast<double>(micros / 1000000) + static_cast<double>(micros % 1000000) / 1e6;
}

void AppTimer::UpdateAppTime() {
    m_dLastAppTime = GetCurrentAppTime();
}

double CFPS::m_fElapsedTime = 0.0;
double CFPS::m_fFrameRate = 0.0;
double CFPS::m_dLastTime = 0.0;

double CFPS::UpdateFrameRate() {
    double now = AppTimer::GetCurrentAppTime();
    // Time since the previous call, so this belongs once in a frame: calls 0.02 seconds apart give
    // a rate of 50.
    m_fElapsedTime = now - m_dLastTime;
    m_fFrameRate = 1.0 / m_fElapsedTime;
    m_dLastTime = now;
    return m_fFrameRate;
}

void CStopWatch::Clear() {
    m_dStartTime = 0.0;
    m_dElapsed = 0.0;
}

// The offset moves the start later: Play(2) followed by Stop 5 seconds afterwards gives 3.
void CStopWatch::Play(double offset) {
    m_dStartTime = AppTimer::GetCurrentAppTime() + offset;
    m_dElapsed = 0.0;
}

double CStopWatch::Stop() {
    // An elapsed time of 0 marks a watch not yet stopped. A second Stop returns the first result
    // again until Play or Clear resets it.
    if (m_dElapsed == 0.0) {
        m_dElapsed = AppTimer::GetCurrentAppTime() - m_dStartTime;
        m_dStartTime = 0.0;
    }
    return m_dElapsed;
}

double CStopWatch::GetTime() const {
    return AppTimer::GetCurrentAppTime() - m_dStartTime;
}

bool CProfile::m_bEnableProfile = true;
std::unordered_map<std::string, CProfile*> CProfile::m_mapProfile(10);
std::stack<CProfile*> CProfile::m_stackProfile;
std::unordered_map<std::string, CProfile*>::iterator CProfile::m_itorCurrent;
// Built after the map, so destroyed before it.
static CProfile__ CPROFILE__;

CProfile::CProfile() {
    Init();
}

CProfile::~CProfile() = default;

void CProfile::Init() {
    m_dTotal = 0.0;
    m_nCount = 0;
}

void CProfile::Begin() {
    if (m_bEnableProfile) m_StopWatch.Play(0.0);
}

void CProfile::End() {
    if (!m_bEnableProfile) return;
    m_dTotal += m_StopWatch.Stop();
    ++m_nCount;
}

CProfile* CProfile::Begin(const char* name) {
    return Begin(std::string(name ? name : ""));
}

// A name's profile is made on first use and reused later, so its total and count add up over
// calls. The map owns it; callers must not delete the returned pointer.
CProfile* CProfile::Begin(const std::string& name) {
    CProfile* profile = nullptr;
    auto found = m_mapProfile.find(name);
    if (found != m_mapProfile.end()) {
        profile = found->second;
    } else {
        profile = new (std::nothrow) CProfile;
        if (!profile) {
            CLogText::LogMobile(plat::core::kError, "CProfile::Begin: no memory for profile %s", name.c_str());
            return nullptr;
        }
        profile->m_strName = name;
        m_mapProfile.emplace(name, profile);
    }
    profile->Begin();
    m_stackProfile.push(profile);
    return profile;
}

// Ends the innermost open profile, so calls must nest: Begin A, Begin B, End B, End A. A null or
// empty name accepts whichever profile is on top.
CProfile* CProfile::End(const char* name) {
    if (m_stackProfile.empty()) return nullptr;
    CProfile* profile = m_stackProfile.top();
    m_stackProfile.pop();
    if (name && *name && profile->m_strName != name) return nullptr;
    profile->End();
    return profile;
}

// Zeroes the figures but keeps the objects, so pointers returned by Begin stay valid.
void CProfile::InitAll() {
    for (auto& entry : m_mapProfile) entry.second->Init();
}

// The walk uses one static cursor, so only one can run at a time. A Begin that adds a new name
// during it may rehash the map and invalidate the cursor.
CProfile* CProfile::GetBeginProfile() {
    m_itorCurrent = m_mapProfile.begin();
    return m_itorCurrent == m_mapProfile.end() ? nullptr : m_itorCurrent->second;
}

CProfile* CProfile::GetNextProfile() {
    if (m_itorCurrent == m_mapProfile.end()) return nullptr;
    ++m_itorCurrent;
    return m_itorCurrent == m_mapProfile.end() ? nullptr : m_itorCurrent->second;
}

CProfile__::~CProfile__() {
    for (auto& entry : m_mapProfile) delete entry.second;
    m_mapProfile.clear();
    // The stack holds the same pointers as the map without owning them, so they are dropped, not
    // deleted again.
    m_stackProfile = std::stack<CProfile*>();
    m_itorCurrent = m_mapProfile.end();
}

bool FrameTimer::m_bFrameSkip = true;
double FrameTimer::m_dLag = 0.0;
double FrameTimer::m_dLastTime = 0.0;

void FrameTimer::Accumulate() {
    double now = AppTimer::GetCurrentAppTime();
    m_dLag += now - m_dLastTime;
    // The cap limits the catching up after a long stall to one second, and lets IsDrawTiming
    // recognise that case by a lag of 1.
    if (m_dLag > 1.0) m_dLag = 1.0;
    m_dLastTime = now;
}

// Drawing is allowed while less than one frame of time is owed. At the one-second cap the debt is
// written off and a frame is drawn, so a slow device still shows something.
bool FrameTimer::IsDrawTiming() {
    if (!m_bFrameSkip) return true;
    Accumulate();
    if (m_dLag >= 1.0) {
        m_dLag = 0.0;
        return true;
    }
    return m_dLag < kOneFrame;
}

// Pays off one frame of lag per call: from 3.5 frames owed, three quick calls leave about half a
// frame and drawing resumes. The lag can drop below 0 when a call comes early.
void FrameTimer::SetFST() {
    if (!m_bFrameSkip) return;
    Accumulate();
    if (m_dLag < kOneFrame) Accumulate();
    m_dLag -= kOneFrame;
}
