#pragma once
#include <string>

class CAr;
class CObj2D;
class CCtrl2D;
class CZone2D;

// The condition record the server attaches to a world object: for which players the object is usable
// (pickable, collectable, touchable). The decision is made from the record's fields alone; a field of 0
// sets no condition.
//
// Record (SerializeAround, loading only; little-endian):
//   u8 kind, u8 quest category, u8 quest index, bool quest in progress, bool quest succeeded,
//   bool quest completed, u16 minimum level, u16 maximum level, u8 race, u16 race mission,
//   u16 item index, u8 item count, bool item-effect flag
class CTrigger {
public:
    CTrigger() { Init(); }
    virtual ~CTrigger() = default;

    void Init();
    void SerializeAround(CAr& ar);
    // The archive form of an area trigger's condition: nothing is written or read.
    void Serialize(CAr&) {}

    // Whether the subject (a mover or a player) meets every condition that is set.
    bool DecideCondition(CObj2D* subject, CCtrl2D* unused) const;
    bool IsEmptyCondition() const;
    bool IsItemEffect() const { return m_bItemEffect; }
    bool IsArrowIcon() const { return m_bArrowIcon; }

    // Names of the zone's script table and its two functions ("Zone_<zone name>", "OnTriggerCondition",
    // "OnTriggerExecute"); nothing runs scripts.
    static std::string GetLuaTableName(const CZone2D* zone);

    int m_nKind = 0;
    int m_nValue2 = 0;
    bool m_bArrowIcon = false;
    int m_nQuestCategory = 0;
    int m_nQuestIndex = 0;
    bool m_bQuestFlag0 = false;
    bool m_bQuestInProgress = false;
    bool m_bQuestSucceeded = false;
    bool m_bQuestCompleted = false;
    int m_nMinLevel = 0;
    int m_nMaxLevel = 0;
    int m_nRace = 0;
    int m_nRaceMission = 0;
    int m_nItemIndex = 0;
    int m_nItemCount = 0;
    bool m_bItemFlag0 = false;
    bool m_bItemEffect = false;
    std::string m_strName;
};
