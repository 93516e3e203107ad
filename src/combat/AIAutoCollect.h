#pragma once
#include "core/Timer.h"
#include "world/ObjArray.h"

class CCtrl2D;
class CObj2D;
class CQuest;

// Auto-collecting: the player's own character walks from one collectable object to the next and uses
// it (field items, and active trigger controllers whose condition the player meets), typically for a
// collecting quest. States: 0 idle, 1 find, 2 collect (a 3-s wait after a target was chosen). The
// auto-play driver runs one step right after auto-hunting's. Main thread only.
class CAIAutoCollect {
public:
    static constexpr int kIdle = 0, kFind = 1, kCollect = 2;
    static constexpr int kSearchHalf = 512;

    static CAIAutoCollect* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void Update();
    void SetAutoCollect(bool on);
    bool IsAutoCollect() const { return m_bCollecting; }
    void SetQuest(CQuest* quest) { m_pQuest = quest; }
    // Whether a quest is complete, for the collecting that ends with it; the quests (quest/) register it.
    using QuestCompleteHook = bool (*)(const CQuest* quest);
    static void SetQuestCompleteHook(QuestCompleteHook hook);
    static QuestCompleteHook GetQuestCompleteHook();
    CQuest* GetQuest() const { return m_pQuest; }
    // The quest object goes: the collector stops pointing at it.
    void ForgetQuest(const CQuest* quest) {
        if (m_pQuest == quest) m_pQuest = nullptr;
    }
    // State 2 arms the 3-s wait.
    void SetState(int state);
    int GetState() const { return m_nState; }
    void CheckCollectState(int state);
    void OnAutoCollectFind() { FindTarget(); }
    void OnAutoCollectCollect() { CollectTarget(); }
    static bool CollectingTargetFilter(CObj2D* obj);
    void FindTarget();
    void CollectTarget();
    void EndCollect();
    // The object the last successful search chose, looked up by its id (null once it is gone).
    CCtrl2D* GetTarget() const;

    static CAIAutoCollect* m_pInstance;

private:
    bool m_bCollecting = false;
    int m_nState = kIdle;
    CObjArray m_found;
    CQuest* m_pQuest = nullptr;
    unsigned m_dwTargetId = 0; // kept by id: the object may leave the zone meanwhile
    CTimer<double> m_waitTimer;
};
