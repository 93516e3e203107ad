#pragma once

// The player's quest model. So far only its test mode: quests that carry the quest table's test flag
// are available only while it is on.
class CQuestManager {
public:
    static CQuestManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SetTestEnabled(bool on) { m_bTestEnabled = on; }
    bool IsTestEnabled() const { return m_bTestEnabled; }

    static CQuestManager* m_pInstance;

private:
    CQuestManager() = default;

    bool m_bTestEnabled = false;
};
