#pragma once

// The driver of the player's automatic play. So far it keeps whether auto-hunting is switched on; the
// hunting itself comes with the auto-hunt machine.
class CPlayerBot {
public:
    static CPlayerBot* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SetAutoHunt(bool on) { m_bAutoHunt = on; }
    bool IsAutoHunting() const { return m_bAutoHunt; }

    static CPlayerBot* m_pInstance;

private:
    bool m_bAutoHunt = false;
};
