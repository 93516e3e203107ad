#include "social/Friends.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "hud/maps/GameNoticeMng.h"
#include "net/messages/NetGameHooks.h"
#include "world/LoginRecordBlocks.h"

CFriends* CFriends::m_pInstance = nullptr;

CFriends* CFriends::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CFriends;
        if (m_pInstance) AddDestroyInstance(&CFriends::DestroyInstance);
    }
    return m_pInstance;
}

void CFriends::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

CFriends::Friend* CFriends::FindFriend(uint64_t id) {
    for (Friend& entry : m_vecFriends)
        if (entry.nId == id) return &entry;
    return nullptr;
}

void CFriends::SetZoneId(uint64_t id, unsigned zone) {
    if (Friend* entry = FindFriend(id)) entry->nZoneId = zone;
}

namespace {

// The least bytes an entry takes: its strings empty (a u16 length each).
constexpr unsigned kFriendBytes = 8 + 2 + 2 + 3 + 2 + 5 + 4 + 8;
constexpr unsigned kRequireBytes = 2 + 8 + 2 + 1 + 1 + 8 + 4;

std::string CutName(std::string name) {
    if (name.size() > CFriends::kNameMax) name.resize(CFriends::kNameMax);
    return name;
}

bool Fits(CAr& ar, unsigned count, unsigned entryBytes, const char* what) {
    if (static_cast<unsigned long long>(count) * entryBytes <= ar.GetBytesLeft()) return true;
    CLogText::LogMobile(4, "friends: %u %s cannot fit the %llu bytes left", count, what, ar.GetBytesLeft());
    ar.RefuseRest();
    return false;
}

} // namespace

bool CFriends::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return true;
    Clear();
    const unsigned friends = ar.GetWord();
    if (!Fits(ar, friends, kFriendBytes, "friends")) return false;
    for (unsigned i = 0; i < friends; ++i) {
        Friend entry;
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
        AddRequireFriendInfo(info);
    }
    return true;
}

namespace {

// The game connection's news of friends reaches the friend list.
struct CFriendNews final : IFriendNewsListener {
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

struct CFriendNewsRegistrar {
    CFriendNewsRegistrar() {
        static CFriendNews news;
        SetFriendNewsListener(&news);
    }
} s_friendNewsRegistrar;

} // namespace

// The friends read their block of the player's login record.
namespace {
struct CFriendsLoginBlock {
    CFriendsLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kFriends, [](CAr& ar) {
            CFriends* friends = CFriends::GetInstance();
            return friends && friends->SerializeClient(ar);
        });
    }
} g_friendsLoginBlock;
} // namespace

// A waiting friend request lights the notice of type 6.
namespace {
struct CFriendRequestNotice {
    CFriendRequestNotice() {
        CGameNoticeMng::SetChecker(6, [](bool) {
            CFriends* friends = CFriends::GetInstance();
            return friends && !friends->GetRequireList().empty();
        });
    }
} g_friendRequestNotice;
} // namespace
