#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "messages/NetGame.h"

class CAr;
class CAttrCtrl;
class CUser2D;
class CCtrl2D;

// One member of the player's party, owned by the party.
//
// Member record on the wire, little-endian: string name | u64 user id | u16 level | u8 class |
// u32 hit points | u32 maximum hit points | u32 base maximum hit points | bool online | u32 object id |
// bool mercenary | u16 zone number | u16 zone sub-id | i16 x | i16 z. The sex is not sent.
class CPartyMember {
public:
    CPartyMember() = default;
    CPartyMember(const std::string& name, uint64_t userId, int level, int cls, int sex, bool online, const ZoneId& zone,
                 unsigned long objId);
    virtual ~CPartyMember() = default;

    virtual void Serialize(CAr& ar);
    void Copy(const CPartyMember* other);
    // The member's player object in the zone (by its object id), or null when it is not in sight.
    CCtrl2D* GetUser() const;
    CCtrl2D* GetMover() const;
    // The attribute set of the member's object in sight (its player object first), or null.
    CAttrCtrl* GetAttr() const;

    std::string m_strName;
    int m_nLevel = 0;
    bool m_bOnline = false;
    uint64_t m_idPlayer = 0;
    unsigned m_objId = 0;
    bool m_bMercenary = false;
    ZoneId m_zoneId;
    CVector3 m_vPos;
    int m_nSex = 0;
    int m_nClass = 0;
    int m_nHP = 0;
    int m_nMaxHP = 0;
    int m_nBaseMaxHP = 0;
};

// The local player's party: its members in party order (the leader first), its id (0: no party), its
// kind and its loot rules, as the party messages keep them.
//
// Party record on the wire (301), little-endian: u8 party kind | u32 party id | u8 share method |
// u32 revival count | count (u16, or 0xFFFF then u32) | that many member records | u8 item grade rule |
// u8 belonging rule.
//
// Every change that takes a member away clears its row of the HUD's member list at once, so that no
// row is left showing a member that is gone.
class CParty {
public:
    static CParty* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    // The party when the player is in one, else null.
    static CParty* GetParty();

    // A party object of one member made from the arguments, as CreateParty makes it, without the field
    // alarm's party button.
    CParty(int kind, unsigned id, const std::string& name, uint64_t userId, int level, int cls, int sex,
           const ZoneId& zone, unsigned long objId);
    CParty(const CParty&) = delete;
    CParty& operator=(const CParty&) = delete;
    virtual ~CParty();

    virtual void Serialize(CAr& ar);
    void CreateParty(int kind, unsigned id, const std::string& name, uint64_t userId, int level, int cls, int sex,
                     const ZoneId& zone, unsigned long objId);
    void DestroyParty();
    // A new member of that name (null when the name is already a member); the caller reads its record.
    CPartyMember* AcceptChar(const std::string& name);
    // False for the leader or a name not in the party.
    bool ExileChar(const std::string& name);
    bool SetLeader(const std::string& name);
    // Takes that member away wherever it stands (a join whose record was cut short).
    void DropChar(const CPartyMember* member);
    CPartyMember* LogInOut(uint64_t userId, unsigned objId, bool online);
    // The member of the player object's user id takes its current hit points, position and zone.
    void UpdateUserData(CUser2D* user);

    int GetCount() const { return static_cast<int>(m_vecMember.size()); }
    CPartyMember* GetMember(int i) const;
    int FindChar(const std::string& name) const;
    int FindCharWithUserId(uint64_t userId) const;
    int FindCharWithObjId(unsigned long objId) const;
    CPartyMember* GetMemberWithName(const std::string& name) const { return GetMember(FindChar(name)); }
    CPartyMember* GetMemberWithUserId(uint64_t userId) const { return GetMember(FindCharWithUserId(userId)); }
    CPartyMember* GetMemberWithObjId(unsigned long objId) const { return GetMember(FindCharWithObjId(objId)); }
    std::string GetLeader() const { return m_vecMember.empty() ? std::string() : m_vecMember.front()->m_strName; }
    bool IsLeader(const std::string& name) const { return name == GetLeader(); }
    bool IsMember(const std::string& name) const { return FindChar(name) >= 0; }
    // The member of that name is logged in (false for none).
    bool IsJoin(const std::string& name) const;
    // The member's object id, or 0.
    unsigned GetMemberId(int i) const;
    unsigned GetMemberId(const std::string& name) const { return GetMemberId(FindChar(name)); }
    // Member i's name; empty outside the list.
    std::string GetMemberString(int i) const;
    int GetLevel(int i) const;
    int GetLevel(const std::string& name) const { return GetLevel(FindChar(name)); }
    void SetLevel(int i, int level);
    // False when no member has that name.
    bool SetLevel(const std::string& name, int level);
    void SetHitPoint(int i, int hp);
    void SetMaxHitPoint(int i, int max, int baseMax);
    void SetPosition(int i, const CVector3& position);
    void SetZoneId(int i, const ZoneId& zone, const CVector3& position);
    void SetEmptyPosition();

    int m_nPartyType = 0;
    unsigned m_idParty = 0;
    // The party the movers' rules take for the rival (0 for none), its carriage flag and the object id of
    // the carriage it holds. No party message carries them: they stay 0.
    int m_idRivalParty = 0;
    unsigned char m_byCarriageFlag = 0;
    unsigned m_idCarriage = 0;
    int m_nShareMethod = 0;
    int m_nRevivalCount = 0;
    int m_nItemGrade = 3;
    int m_nBelongingType = 0;

private:
    CParty() = default;
    void RemoveAllMembers();
    // The minimap makes the icon of the member's player object again (it joined, or it left).
    static void ShowOnMinimap(const CPartyMember* member, bool joined);
    // The field alarm list's party button, while the list is there.
    static void SetPartyAlarm(bool shown);
    // The HUD's member list takes the change at once.
    static void RefreshMemberList();

    std::vector<CPartyMember*> m_vecMember; // owned
    static CParty* m_pInstance;
};
