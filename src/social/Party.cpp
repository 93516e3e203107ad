/*
 * Keeps the player's party as an owned list of members with the leader at index 0, filled whole by
 * Serialize or CreateParty and then changed member by member. Members are found by name, user id
 * or object id; the object id ties a member to the live object in view and to the minimap. Paths
 * that add or remove a member also update the minimap, and several refresh the member list window
 * once the change is done. The party object can outlive the party: an id of 0 means there is none,
 * which is what GetParty tests.
 */
#include "social/Party.h"

#include <memory>
#include <utility>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "maps/WndMinimap.h"
#include "menus/WndAlramField.h"
#include "messages/NetGameHooks.h"
#include "social/UIPartyMemberList.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

// ---- a member ------------------------------------------------------------------------------------

CPartyMember::CPartyMember(const std::string& name, uint64_t userId, int level, int cls, int sex, bool online,
                           const ZoneId& zone, unsigned long objId)
    : m_strName(name), m_nLevel(level), m_bOnline(online), m_idPlayer(userId), m_objId(static_cast<unsigned>(objId)),
      m_zoneId(zone), m_nSex(sex), m_nClass(cls) {}

// Reads one member in wire order, so the lines cannot be rearranged. Sex is not part of the record
// and keeps its earlier value.
void CPartyMember::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_strName = ar.GetString();
    m_idPlayer = ar.GetUInt64();
    m_nLevel = ar.GetWord();
    m_nClass = ar.GetByte();
    m_nHP = static_cast<int>(ar.GetUnsigned());
    m_nMaxHP = static_cast<int>(ar.GetUnsigned());
    m_nBaseMaxHP = static_cast<int>(ar.GetUnsigned());
    m_bOnline = ar.GetBool();
    m_objId = ar.GetUnsigned();
    m_bMercenary = ar.GetBool();
    m_zoneId.m_nZone = ar.GetWord();
    m_zoneId.m_nSubId = ar.GetWord();
    // The position comes as two whole numbers with no height: 120 and -45 become (120, 0, -45).
    const float x = ar.GetShort();
    const float z = ar.GetShort();
    m_vPos = CVector3(x, 0, z);
}

void CPartyMember::Copy(const CPartyMember* other) {
    if (other && other != this) *this = *other;
}

// Looked up afresh on every call instead of keeping a pointer; object id 0 counts as no object.
CCtrl2D* CPartyMember::GetUser() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids && m_objId ? ids->GetUser(m_objId) : nullptr;
}

CCtrl2D* CPartyMember::GetMover() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids && m_objId ? ids->GetMover(m_objId) : nullptr;
}

CAttrCtrl* CPartyMember::GetAttr() const {
    // The player lookup goes first, and the mover lookup is the fallback; null means neither found
    // the object.
    if (CCtrl2D* user = GetUser()) return user->GetAttr();
    if (CCtrl2D* mover = GetMover()) return mover->GetAttr();
    return nullptr;
}

// ---- the party -----------------------------------------------------------------------------------

CParty* CParty::m_pInstance = nullptr;

CParty* CParty::GetInstance() {
    return MakeSingleton(m_pInstance, &CParty::DestroyInstance, [] { return new (std::nothrow) CParty(); });
}

void CParty::DestroyInstance() {
    // The pointer is cleared before the destructor runs, so the refresh that follows finds no
    // party.
    delete std::exchange(m_pInstance, nullptr);
    RefreshMemberList();
}

// Unlike GetInstance this creates nothing, so it suits code that only asks whether there is a
// party.
CParty* CParty::GetParty() {
    return m_pInstance && m_pInstance->m_idParty != 0 ? m_pInstance : nullptr;
}

CParty::~CParty() {
    // The list owns its members through raw pointers, so code that takes one out has to delete it
    // too.
    for (CPartyMember* member : m_vecMember) delete member;
}

void CParty::RefreshMemberList() {
    if (CUIPartyMemberList* list = CUIPartyMemberList::GetInstance()) list->OnUpdate(0);
}

void CParty::RemoveAllMembers() {
    for (CPartyMember* member : m_vecMember) {
        // The minimap call reads the member's object id and therefore has to come before the
        // delete.
        ShowOnMinimap(member, false);
        delete member;
    }
    m_vecMember.clear();
}

void CParty::ShowOnMinimap(const CPartyMember* member, bool joined) {
    CWndMinimap* map = CWndMinimap::GetInstance();
    if (!map || !member) return;
    if (joined)
        map->AddPartyMemberInMap(member->m_objId);
    else
        map->RemovePartyMemberInMap(member->m_objId);
}

void CParty::SetPartyAlarm(bool shown) {
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisiblePartyAlarmBtn(shown);
}

CParty::CParty(int kind, unsigned id, const std::string& name, uint64_t userId, int level, int cls, int sex,
               const ZoneId& zone, unsigned long objId)
    : m_nPartyType(kind), m_idParty(id) {
    m_vecMember.push_back(new CPartyMember(name, userId, level, cls, sex, true, zone, objId));
    ShowOnMinimap(m_vecMember.back(), true);
}

void CParty::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The old members go before the new party id is read; the record replaces the party and is not
    // merged into it.
    RemoveAllMembers();
    RefreshMemberList();
    m_nPartyType = ar.GetByte();
    m_idParty = ar.GetUnsigned();
    m_nShareMethod = ar.GetByte();
    m_nRevivalCount = static_cast<int>(ar.GetUnsigned());
    const unsigned count = ar.ReadCount();
    // Members read before a short read stay; the one being read when it came is dropped.
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        // The unique_ptr frees a half-read member when the loop breaks; release passes a complete
        // one to the list.
        auto member = std::make_unique<CPartyMember>();
        member->Serialize(ar);
        if (ar.IsShortRead()) break;
        m_vecMember.push_back(member.release());
        // Only members whose player object is in view get the party id set; for the others the
        // cast yields null.
        if (auto* user = dynamic_cast<CUser2D*>(m_vecMember.back()->GetUser()))
            user->SetPartyId(static_cast<int>(m_idParty));
        ShowOnMinimap(m_vecMember.back(), true);
    }
    // These two fields follow the members on the wire, so they can only be read after the loop.
    m_nItemGrade = ar.GetByte();
    m_nBelongingType = ar.GetByte();
    RefreshMemberList();
}

void CParty::CreateParty(int kind, unsigned id, const std::string& name, uint64_t userId, int level, int cls, int sex,
                         const ZoneId& zone, unsigned long objId) {
    m_nPartyType = kind;
    m_idParty = id;
    m_nShareMethod = 0;
    m_nBelongingType = 0;
    m_nItemGrade = 3;
    // The name and zone arguments are read after this call, so they must not refer into a current
    // member of this party.
    RemoveAllMembers();
    m_vecMember.push_back(new CPartyMember(name, userId, level, cls, sex, true, zone, objId));
    ShowOnMinimap(m_vecMember.back(), true);
    SetPartyAlarm(true);
    RefreshMemberList();
}

// Ends the party but keeps the object: the id becomes 0, so GetParty returns null from here on.
// The list is refreshed last, when the members are already gone.
void CParty::DestroyParty() {
    m_nPartyType = 0;
    m_idParty = 0;
    m_nShareMethod = 0;
    m_nBelongingType = 0;
    m_nItemGrade = 3;
    RemoveAllMembers();
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetPartyId(0);
    SetPartyAlarm(false);
    RefreshMemberList();
}

// Returns null for a name already in the party. A new member has only its name set and the list
// window is not refreshed here; the caller gets the member to fill in the rest.
CPartyMember* CParty::AcceptChar(const std::string& name) {
    if (FindChar(name) >= 0) return nullptr;
    m_vecMember.push_back(new CPartyMember());
    m_vecMember.back()->m_strName = name;
    ShowOnMinimap(m_vecMember.back(), true);
    return m_vecMember.back();
}

bool CParty::ExileChar(const std::string& name) {
    const int i = FindChar(name);
    // Covers both a name not found (-1) and the leader (0), so the leader cannot be removed by
    // this route; DropChar has no such limit.
    if (i < 1) return false;
    ShowOnMinimap(m_vecMember[static_cast<size_t>(i)], false);
    delete m_vecMember[static_cast<size_t>(i)];
    m_vecMember.erase(m_vecMember.begin() + i);
    RefreshMemberList();
    return true;
}

void CParty::DropChar(const CPartyMember* member) {
    for (auto it = m_vecMember.begin(); it != m_vecMember.end(); ++it) {
        // Members are matched by address alone, so null or a pointer from elsewhere removes
        // nothing.
        if (*it != member) continue;
        ShowOnMinimap(*it, false);
        delete *it;
        m_vecMember.erase(it);
        RefreshMemberList();
        // The erase has invalidated the iterator, so the loop must not go on; the caller's pointer
        // is dead as well.
        return;
    }
}

bool CParty::SetLeader(const std::string& name) {
    const int i = FindChar(name);
    if (i < 1) return false;
    // A swap, not a shift: with A, B, C, making C the leader gives C, B, A. Naming the present
    // leader changes nothing and returns false.
    std::swap(m_vecMember[0], m_vecMember[static_cast<size_t>(i)]);
    return true;
}

CPartyMember* CParty::LogInOut(uint64_t userId, unsigned objId, bool online) {
    CPartyMember* member = GetMemberWithUserId(userId);
    if (!member) return nullptr;
    member->m_objId = objId;
    member->m_bOnline = online;
    return member;
}

void CParty::UpdateUserData(CUser2D* user) {
    if (!user) return;
    // Players outside the party are ignored. HP and position are copied, the zone only if the
    // object has one; maximum HP and level stay as they were.
    CPartyMember* member = GetMemberWithUserId(user->GetUserId());
    if (!member) return;
    member->m_nHP = static_cast<int>(user->GetHP());
    member->m_vPos = user->GetPosition();
    // A player object in sight stands in the zone the game connection entered: its number and sub-id.
    if (CZone2D* zone = user->GetZone()) {
        member->m_zoneId.m_nZone = zone->GetZoneId();
        member->m_zoneId.m_nSubId = g_NetGame.m_ZoneId.m_nSubId;
    }
}

bool CParty::IsJoin(const std::string& name) const {
    const CPartyMember* member = GetMemberWithName(name);
    // An offline member gives false, just like a stranger.
    return member && member->m_bOnline;
}

// Gives the object id, not the user id; 0 can mean a bad index or a member without an object.
unsigned CParty::GetMemberId(int i) const {
    const CPartyMember* member = GetMember(i);
    return member ? member->m_objId : 0;
}

std::string CParty::GetMemberString(int i) const {
    const CPartyMember* member = GetMember(i);
    return member ? member->m_strName : std::string();
}

bool CParty::SetLevel(const std::string& name, int level) {
    CPartyMember* member = GetMemberWithName(name);
    if (!member) return false;
    member->m_nLevel = level;
    return true;
}

// The range check behind the accessors that take an index. With three members, 0 to 2 are valid
// and -1 or 3 give null, so a failed FindChar result can be passed straight in.
CPartyMember* CParty::GetMember(int i) const {
    return i >= 0 && i < GetCount() ? m_vecMember[static_cast<size_t>(i)] : nullptr;
}

int CParty::FindChar(const std::string& name) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_vecMember[static_cast<size_t>(i)]->m_strName == name) return i;
    return -1;
}

int CParty::FindCharWithUserId(uint64_t userId) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_vecMember[static_cast<size_t>(i)]->m_idPlayer == userId) return i;
    return -1;
}

int CParty::FindCharWithObjId(unsigned long objId) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_vecMember[static_cast<size_t>(i)]->m_objId == objId) return i;
    // Searching for 0 finds the first member whose object id is 0.
    return -1;
}

int CParty::GetLevel(int i) const {
    const CPartyMember* member = GetMember(i);
    return member ? member->m_nLevel : 0;
}

void CParty::SetLevel(int i, int level) {
    // A bad index is silently ignored, whereas the version that takes a name reports whether it
    // found the member.
    if (CPartyMember* member = GetMember(i)) member->m_nLevel = level;
}

void CParty::SetHitPoint(int i, int hp) {
    if (CPartyMember* member = GetMember(i)) member->m_nHP = hp;
}

void CParty::SetMaxHitPoint(int i, int max, int baseMax) {
    if (CPartyMember* member = GetMember(i)) member->m_nMaxHP = max, member->m_nBaseMaxHP = baseMax;
}

void CParty::SetPosition(int i, const CVector3& position) {
    if (CPartyMember* member = GetMember(i)) member->m_vPos = position;
}

void CParty::SetZoneId(int i, const ZoneId& zone, const CVector3& position) {
    if (CPartyMember* member = GetMember(i)) member->m_zoneId = zone, member->m_vPos = position;
}

// Clears positions only; the members' zones stay.
void CParty::SetEmptyPosition() {
    for (CPartyMember* member : m_vecMember) member->m_vPos = CVector3(0, 0, 0);
}

// ---- Installed by the floor list.
void InstallParty() {
    // A member's player coming into view is known by its object id from then on.
    SetPartyMemberSeenHook([](const std::string& name, unsigned objId) {
        // GetParty keeps a player coming into view from creating a party object, and names outside
        // the party are passed over.
        if (CParty* party = CParty::GetParty())
            if (CPartyMember* member = party->GetMemberWithName(name)) member->m_objId = objId;
    });
}
