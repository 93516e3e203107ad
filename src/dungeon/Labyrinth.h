#pragma once

// The labyrinth state: the time each of the three labyrinth areas stays open, counted from the moment
// it was set (the weekly reset sets all three).
class CLabyrinth {
public:
    static CLabyrinth* GetInstance(); // made on first use
    static void DestroyInstance();

    void SetRemainTimeMenegroth(int seconds) { Set(0, seconds); }
    void SetRemainTimeHellgarden(int seconds) { Set(1, seconds); }
    void SetRemainTimeLostshalter(int seconds) { Set(2, seconds); }
    // Seconds still left of the area's time (0 to 2), never below 0.
    double GetRemainTime(int area) const;

    static CLabyrinth* m_pInstance;

private:
    void Set(int area, int seconds);

    int m_anRemain[3] = {};
    double m_adStamp[3] = {}; // application time each was set
};
