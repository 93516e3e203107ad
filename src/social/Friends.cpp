/*
 * Keeps the player's friends, enemies and mercenary-only entries in one list and the requests of
 * other players in a second one. The login record replaces both lists through SerializeClient;
 * later news finds single entries by id and changes them in place. What kind an entry is depends
 * on its flags alone, so the counts and name tests work it out anew on each call. InstallFriends
 * connects the list to the news, the login record and the notice check.
 */
#include "social/Friends.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "maps/GameNoticeMng.h"
#include "messages/NetGameHooks.h"
#include "social/ChatBlock.h"
#include "social/NetMsgFriend.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"

CFriends* CFriends::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CFriends)

CFriends::Friend* CFriends::FindFriend(uint64_t id) {
    // A linear search for the first match. The pointer leads into the vector, so it is good only
    // until an entry is added or removed.
    for (Friend& entry : m_vecFriends)
        if (entry.nId == id) return &entry;
    return nullptr;
}

int CFriends::FindFriendIndex(uint64_t id) const {
    for (size_t i = 0; i < m_vecFriends.size(); ++i)
        if (m_vecFriends[i].nId == id) return static_cast<int>(i);
    return -1;
}

namespace {
// Hidden only when both flags are set: an entry with bMercenaryOnly but without bMercenary still
// counts as listed.
bool Listed(const CFriends::Friend& entry) {
    return !(entry.bMercenary && entry.bMercenaryOnly);
}
} // namespace

// Compares exactly, letter case included, with the stored name. Listed isn't asked, so a hidden
// mercenary entry matches too.
bool CFriends::IsFriendWithName(const std::string& name) const {
    for (const Friend& entry : m_vecFriends)
        if (entry.strName == name && !entry.bEnemy) return true;
    return false;
}

bool CFriends::IsEnemyWithName(const std::string& name) const {
    for (const Friend& entry : m_vecFriends)
        if (entry.strName == name && entry.bEnemy) return true;
    return false;
}

bool CFriends::IsHater(uint64_t id) const {
    const int i = FindFriendIndex(id);
    // An unknown id gives index -1 and is no enemy; the test also guards the cast to size_t.
    return i >= 0 && m_vecFriends[static_cast<size_t>(i)].bEnemy;
}

int CFriends::GetFriendsCount() const {
    int count = 0;
    // The condition adds 0 or 1. One friend, one enemy and one hidden entry give 1 here and 1 in
    // GetEnemysCount.
    for (const Friend& entry : m_vecFriends) count += Listed(entry) && !entry.bEnemy;
    return count;
}

int CFriends::GetEnemysCount() const {
    int count = 0;
    for (const Friend& entry : m_vecFriends) count += Listed(entry) && entry.bEnemy;
    return count;
}

// The index counts places in the whole list, not among friends. With an enemy at 0 and a friend at
// 1, index 0 gives null and index 1 the friend, although GetFriendsCount is 1; a caller has to
// walk the full list and skip the nulls.
const CFriends::Friend* CFriends::GetFriendMember(size_t index) const {
    if (index >= m_vecFriends.size()) return nullptr;
    const Friend& entry = m_vecFriends[index];
    return Listed(entry) && !entry.bEnemy ? &entry : nullptr;
}

bool CFriends::AddFriend(const std::string& name, uint64_t id, int level, bool online, int cls, int portraitFlag,
                         unsigned zoneId, bool mercenaryOnly, bool enemy, int64_t lastConnect, int battlePower) {
    // IsFriend matches enemies as well, so an id stored as an enemy must be deleted before it can
    // be added as a friend. The limit covers all kinds together: 70 friends and 30 enemies fill
    // the list.
    if (IsFriend(id) || m_vecFriends.size() >= kEntryMax) return false;
    // Alias, bMercenary and bReserved aren't part of this news and keep their defaults.
    Friend entry;
    entry.nId = id;
    entry.strName = CutName(name);
    entry.nLevel = level;
    entry.bOnline = online;
    entry.nClass = cls;
    entry.nPortraitFlag = portraitFlag;
    entry.nZoneId = zoneId;
    entry.bMercenaryOnly = mercenaryOnly;
    entry.bEnemy = enemy;
    entry.tLastConnect = lastConnect;
    entry.nBattleValue = battlePower;
    m_vecFriends.push_back(entry);
    if (!enemy)
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
            publisher->SendTracking("SendTrackingFreiendAdd");
    return true;
}

bool CFriends::DeleteFriend(uint64_t id) {
    const int i = FindFriendIndex(id);
    if (i < 0) return false;
    // Later entries move up one place, so indexes and pointers taken before are no longer valid.
    m_vecFriends.erase(m_vecFriends.begin() + i);
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
        publisher->SendTracking("SendTrackingFreiendRemove");
    return true;
}

bool CFriends::AddRequireFriendInfo(const RequireFriendInfo& info) {
    CChatBlock* block = CChatBlock::GetInstance();
    // Without a block list each request is stored.
    if (block && block->IsBlock(info.strName.c_str())) {
        CNetMsgFriend::GetInstance()->SendFriendsCancelUser(info.strName);
        return false;
    }
    m_vecRequire.push_back(info);
    return true;
}

void CFriends::DeleteRequireFriendInfo(uint64_t id) {
    for (auto it = m_vecRequire.begin(); it != m_vecRequire.end(); ++it)
        if (it->nId == id) {
            // Returns right after the erase, which invalidates the iterator; only the first
            // request with the id goes.
            m_vecRequire.erase(it);
            return;
        }
}

// Changes the online flag alone. Null tells the caller that the id names no entry.
CFriends::Friend* CFriends::LogInOut(uint64_t id, bool online) {
    Friend* entry = FindFriend(id);
    if (entry) entry->bOnline = online;
    return entry;
}

// Leaves bOnline as it is, unlike SerializeClientUpdate, which derives it from the zone.
CFriends::Friend* CFriends::SetZoneId(uint64_t id, unsigned zone) {
    Friend* entry = FindFriend(id);
    if (entry) entry->nZoneId = zone;
    return entry;
}

bool CFriends::SetMercenary(uint64_t id, bool flag) {
    Friend* entry = FindFriend(id);
    if (entry) entry->bMercenary = flag;
    return entry != nullptr;
}

bool CFriends::SetAlias(uint64_t id, const std::string& text) {
    Friend* entry = FindFriend(id);
    if (entry) entry->strAlias = CutName(text);
    return entry != nullptr;
}

bool CFriends::ChangeName(uint64_t id, const std::string& name) {
    Friend* entry = FindFriend(id);
    if (entry) entry->strName = CutName(name);
    return entry != nullptr;
}

void CFriends::ChangeRequireName(uint64_t id, const std::string& name) {
    for (RequireFriendInfo& info : m_vecRequire)
        if (info.nId == id) {
            // Request names are stored whole, whereas friend names go through CutName.
            info.strName = name;
            return;
        }
}

bool CFriends::IsFriendsAdd(bool skip, bool enemy) const {
    if (skip) return true;
    // The count must be below the limit: 29 enemies let one more in, 30 do not. Hidden mercenary
    // entries aren't counted here, though they take up room in AddFriend's limit.
    if (enemy ? GetEnemysCount() < kEnemyMax : GetFriendsCount() < kFriendMax) return true;
    const std::string text = enemy ? LocalText("적대 추가는 최대 %d명까지 가능합니다", kEnemyMax) + "\n" +
                                         LocalText("적대 유저를 추가로 등록하시려면 삭제 후 등록이 가능합니다.")
                                   : LocalText("친구 추가는 최대 %d명까지 가능합니다", kFriendMax) + "\n" +
                                         LocalText("친구를 추가로 등록하시려면 친구 삭제 후 등록이 가능합니다.");
    CWndAlert::OpenWindow(text, 1, nullptr);
    return false;
}

std::string CFriends::CutName(const std::string& name) {
    if (name.size() <= kNameMax) return name;
    // The byte at 63 exists because the name is longer than that. One ASCII letter followed by 21
    // Korean syllables takes 64 bytes; byte 63 is the last of a syllable, so the cut steps back to
    // 61 and keeps the letter and 20 syllables.
    size_t end = kNameMax;
    // Step back over continuation bytes so that the cut falls before a whole character.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

namespace {

// The least bytes an entry takes: its strings empty (a one-byte length each).
constexpr unsigned kFriendBytes = 8 + 1 + 1 + 3 + 2 + 5 + 4 + 8;
// 25 bytes. These sums mirror the reads in the serializers and must change with them; too large a
// sum would refuse valid blocks.
constexpr unsigned kRequireBytes = 1 + 8 + 2 + 1 + 1 + 8 + 4;
// 23 bytes, and exact, since an update has no strings.
constexpr unsigned kUpdateBytes = 8 + 1 + 2 + 8 + 4;

// Checks a received count before its loop starts, so that a wrong count can't fill the list with
// entries the archive doesn't hold.
bool Fits(CAr& ar, unsigned count, unsigned entryBytes, const char* what) {
    // Multiplied in 64 bits, so a large count can't wrap to a small product. 1000 friends need at
    // least 32000 bytes.
    if (static_cast<unsigned long long>(count) * entryBytes <= ar.GetBytesLeft()) return true;
    CLogText::LogMobile(plat::core::kInfo, "friends: %u %s cannot fit the %llu bytes left", count, what,
                        ar.GetBytesLeft());
    ar.RefuseRest();
    return false;
}

} // namespace

bool CFriends::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return true;
    // Cleared before the count is read: a refused friend count leaves both lists empty, while a
    // refused request count keeps the friends read so far.
    Clear();
    const unsigned friends = ar.GetWord();
    if (!Fits(ar, friends, kFriendBytes, "friends")) return false;
    for (unsigned i = 0; i < friends; ++i) {
        Friend entry;
        // The reads follow the order of the block, not that of the struct; swapping two would
        // shift all that comes after.
        entry.nId = ar.GetId64();
        entry.strName = CutName(ar.GetString());
        entry.strAlias = CutName(ar.GetString());
        entry.nLevel = ar.GetByte();
        entry.nPortraitFlag = ar.GetByte();
        entry.nClass = ar.GetByte();
        entry.nZoneId = ar.GetWord();
        entry.bMercenary = ar.GetBool();
        entry.bOnline = ar.GetBool();
        entry.bMercenaryOnly = ar.GetBool();
        entry.bEnemy = ar.GetBool();
        entry.bReserved = ar.GetBool();
        entry.nBattleValue = ar.GetInt();
        entry.tLastConnect = ar.GetInt64();
        m_vecFriends.push_back(entry);
    }
    const unsigned requests = ar.GetByte();
    if (!Fits(ar, requests, kRequireBytes, "friend requests")) return false;
    for (unsigned i = 0; i < requests; ++i) {
        RequireFriendInfo info;
        info.strName = ar.GetString();
        info.nId = ar.GetId64();
        info.nLevel = ar.GetWord();
        info.nClass = ar.GetByte();
        info.nPortraitFlag = ar.GetByte();
        info.nExtra64 = ar.GetInt64();
        info.nBattlePower = ar.GetInt();
        // Goes through the block test, so a request from a blocked name is cancelled at login as
        // well. The fields are all read by then, which leaves the archive at the next request.
        AddRequireFriendInfo(info);
    }
    return true;
}

bool CFriends::SerializeClientUpdate(CAr& ar) {
    if (!ar.IsLoading()) return true;
    const unsigned count = ar.GetWord();
    // A count that was itself cut short is refused before it is used.
    if (ar.IsShortRead() || !Fits(ar, count, kUpdateBytes, "friend updates")) return false;
    for (unsigned i = 0; i < count; ++i) {
        // All five fields are read before the lookup, so that skipping an unknown id still leaves
        // the archive at the next update.
        const uint64_t id = ar.GetId64();
        const int level = ar.GetByte();
        const unsigned zone = ar.GetWord();
        const int64_t last = ar.GetInt64();
        const int power = ar.GetInt();
        Friend* entry = FindFriend(id);
        if (!entry) continue;
        entry->nLevel = level;
        entry->nZoneId = zone;
        entry->tLastConnect = last;
        entry->nBattleValue = power;
        entry->bOnline = zone != 0;
    }
    return true;
}

namespace {

// The game connection's news of friends reaches the friend list.
struct CFriendNews final : IFriendNewsListener {
    // Visits the whole list instead of stopping at the first match, and returns how many entries
    // took the level.
    int OnFriendLevel(uint64_t id, int level) override {
        int entries = 0;
        for (CFriends::Friend& entry : CFriends::GetInstance()->GetFriendList()) {
            if (entry.nId != id) continue;
            entry.nLevel = level;
            ++entries;
        }
        return entries;
    }
    void OnFriendZone(uint64_t id, unsigned zone) override { CFriends::GetInstance()->SetZoneId(id, zone); }
    void OnFriendBattleValue(uint64_t id, int value) override {
        if (CFriends::Friend* entry = CFriends::GetInstance()->FindFriend(id)) entry->nBattleValue = value;
    }
};

} // namespace

// The friends read their block of the player's login record.
// A waiting friend request lights the notice of type 6.
// ---- Installed by the floor list.
void InstallFriends() {
    {
        // Static because the listener is registered by address and has to outlive this function.
        static CFriendNews news;
        SetFriendNewsListener(&news);
    }
    SetLoginBlockReader(ELoginBlock::kFriends, [](CAr& ar) {
        CFriends* friends = CFriends::GetInstance();
        // Reports failure both when there is no list and when the block was refused.
        return friends && friends->SerializeClient(ar);
    });
    CGameNoticeMng::SetChecker(6, [](bool) {
        CFriends* friends = CFriends::GetInstance();
        return friends && !friends->GetRequireList().empty();
    });
}
