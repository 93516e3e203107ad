#pragma once

// The player's extra state. So far the push-alarm flag, which the settings and the SDK layer read and
// write; the rest comes with the player's own messages.
class CUserAddInfo {
public:
    static CUserAddInfo* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    bool GetPushAlarm() const { return m_bPushAlarm; }
    void SetPushAlarm(bool on) { m_bPushAlarm = on; }

    static CUserAddInfo* m_pInstance;

private:
    bool m_bPushAlarm = false;
};
