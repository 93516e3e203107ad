/*
 * Carries friend and enemy traffic in both directions for one static handler object. AddMessage
 * binds message codes to the On methods, while the Send methods write the requests, some of them
 * after asking CFriends whether another entry may be added. Handlers that parse fields themselves
 * test for a short read before they change CFriends, so a truncated message leaves the list as it
 * was; open pages and the request notice are refreshed afterwards. A typed name waits in
 * m_strRequireName between the question and the player's Yes, and an enemy's name waits in
 * m_strEnemyName in the same way.
 */
#include "social/NetMsgFriend.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameBase.h"
#include "shell/SystemNotice.h"
#include "social/WndCommunityWindow.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

IMPLEMENT_REGISTERED_SLOT_GETTER(CNetMsgFriend::SuggestListHook, s_pfnSuggestList, CNetMsgFriend::SetSuggestListHook,
                                 CNetMsgFriend::GetSuggestListHook)

namespace {

// A static object, so GetInstance never returns null and callbacks that capture the handler stay
// valid while the program runs.
CNetMsgFriend s_handler;

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr);
}

// An active player object stands for being in the game. Handlers that test this leave the friend
// list alone while there is none.
bool InWorld() {
    return CUser2D::GetActiveUser() != nullptr;
}

// Bounds a count by the bytes left: false, logged, when the entries cannot fit.
bool Fits(CAr& ar, unsigned long long count, unsigned entryBytes, const char* what) {
    // After a short read the count itself cannot be relied on, so it is refused before any
    // arithmetic and without a log line.
    if (ar.IsShortRead()) return false;
    // The 64-bit count keeps the product from wrapping: 2147483647 entries of 17 bytes come to
    // about 36.5 billion, beyond 32 bits. With 34 bytes left, 2 such entries pass and 3, needing
    // 51, are refused.
    if (count * entryBytes <= ar.GetBytesLeft()) return true;
    CLogText::LogMobile(plat::core::kInfo, "friends: %llu %s cannot fit the %llu bytes left", count, what,
                        ar.GetBytesLeft());
    return false;
}

// Called after the handlers have dealt with pending requests, so the notice is judged on the list
// as it now stands.
void RecheckRequestNotice() {
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->CheckGameNotice(6, false);
}

// The open community pages follow the lists: the friend page only while it is shown.
void RefreshFriendPage() {
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    if (!page) return;
    // A page can be marked visible while a parent is hidden, so the whole chain up to the root is
    // tested and one hidden ancestor skips the update.
    for (plat::scene::Node* node = page; node; node = node->getParent())
        if (!node->isVisible()) return;
    page->UpdateStatus();
}

// Unlike the friend page, this one is rebuilt whenever it exists, even while hidden.
void RefreshRequestPage() {
    if (CTabCommunityFriendRequest* page = CTabCommunityFriendRequest::GetInstance()) page->MakeRequestFriendList();
}

// A player asked for friendship leaves the suggestions.
void MarkAsked(const std::string& name) {
    if (CTabCommunityFriendRecommend* page = CTabCommunityFriendRecommend::GetInstance()) page->MarkRequested(name);
}

} // namespace

CNetMsgFriend* CNetMsgFriend::GetInstance() {
    return &s_handler;
}

// Codes 937 and 938 are sent by this class but have no row here, so no method of it receives an
// answer under them.
void CNetMsgFriend::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgFriend> kTable[] = {
        {302, &CNetMsgFriend::OnFriendInOut},
        {931, &CNetMsgFriend::OnFriendsChangeName},
        {932, &CNetMsgFriend::OnRequireFriendsChangeName},
        {933, &CNetMsgFriend::OnFriendsRequireAddUser},
        {934, &CNetMsgFriend::OnFriendsAddUser},
        {935, &CNetMsgFriend::OnFriendCancelUser},
        {936, &CNetMsgFriend::OnFriendsDeleteUser},
        {939, &CNetMsgFriend::OnFriendsAlias},
        {940, &CNetMsgFriend::OnFriendsSuggestList},
        {941, &CNetMsgFriend::OnFriendReqestuserInfo},
        {942, &CNetMsgFriend::OnFriendsEnenmyBlock},
        {2902, &CNetMsgFriend::OnFriendsUpdateInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgFriend::SendName(unsigned short code, const std::string& name) {
    SendRequest(GetNetManager(), code, name);
}

// ---- requests ------------------------------------------------------------------------------------

bool CNetMsgFriend::MayAsk(const std::string& name, bool exact) const {
    // The order of the tests decides which refusal the player sees: own name first, then a list
    // that takes no more, then an existing friend, then an existing enemy.
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    std::string own = player->GetName(true);
    std::string asked = name;
    // A typed name is compared in lower case: a player called "Abc" who types "ABC" yields "abc"
    // on both sides and is refused. Only these copies are lowered; the lookups below use the name
    // as given.
    if (!exact) {
        MakeLower(own);
        MakeLower(asked);
    }
    if (asked == own) {
        Alert(LocalText("자신은 입력할 수 없습니다."));
        return false;
    }
    CFriends* friends = CFriends::GetInstance();
    // This method opens no box of its own for this refusal, unlike the name checks around it.
    if (!friends->IsFriendsAdd(false, false)) return false;
    // Input of blanks alone is empty after trimming. It ends here without a box, so no request
    // with an empty name goes out.
    if (name.empty()) return false;
    if (friends->IsFriendWithName(name)) {
        Alert(LocalText("%s가(이) 이미 친구로 추가되어 있습니다.", name.c_str()));
        return false;
    }
    if (friends->IsEnemyWithName(name)) {
        Alert(LocalText("%s가(이) 이미 적대로 추가되어 있습니다.", name.c_str()));
        return false;
    }
    return true;
}

void CNetMsgFriend::SendFriendsRequireAddUser(const std::string& typed) {
    // Trimming comes first so that the checks, the stored name and the question all work on the
    // same text.
    const std::string name = TrimUTF8(typed);
    if (!MayAsk(name, false)) return;
    // The answer arrives in a later callback, so the name must outlive this call. Another request
    // made before the answer replaces it.
    m_strRequireName = name;
    // The publisher's spelling is for the question alone; the request carries the trimmed name
    // unchanged.
    std::string shown = name;
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
        shown = publisher->ChangeEngOnlyFirstWordHigh(name);
    CWndAlert::OpenWindow(LocalText("%s에게 친구 추가를 요청합니다.", shown.c_str()), 3,
                          [this](CEvent* event) { OnConfirmRequireFriend_Return(event); });
}

void CNetMsgFriend::SendFriendsRequireAddUserNoAlert(const std::string& name) {
    if (!MayAsk(name, true)) return;
    SendName(933, name);
    MarkAsked(name);
}

// Any control other than Yes sends nothing. The checks of MayAsk ran before the question and are
// not repeated here.
void CNetMsgFriend::OnConfirmRequireFriend_Return(CEvent* event) {
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    SendName(933, m_strRequireName);
    MarkAsked(m_strRequireName);
}

void CNetMsgFriend::SendFriendsAddUser(const std::string& name, bool flag, bool enemy) {
    // Without an active player the check is skipped and the request goes out directly.
    if (InWorld() && !CFriends::GetInstance()->IsFriendsAdd(false, enemy)) return;
    // The leading 1 is the entry count: 934 carries a list, and this is the list form of
    // SendFriendsAddUserAll with a single name.
    SendRequest(GetNetManager(), 934, uint8_t{1}, name, flag, enemy);
}

void CNetMsgFriend::SendFriendsAddUserAll(const std::vector<std::string>& names) {
    if (InWorld() && !CFriends::GetInstance()->IsFriendsAdd(false, false)) return;
    // The count is one byte: a longer list sends its first 255 names.
    const size_t count = std::min<size_t>(names.size(), 255);
    // The count byte and the loop share the clamped value, so they agree on the wire. 300 names
    // give a byte of 255 and 255 entries; casting 300 directly would have written 44. An empty
    // list still sends a count of 0.
    CNetRequest packet(GetNetManager(), 934);
    PutRequestValues(packet, static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) { PutRequestValues(packet, names[i], false, false); }
    packet.Send();
}

void CNetMsgFriend::SendFriendsCancelUser(const std::string& name) {
    SendName(935, name);
}

void CNetMsgFriend::SendFriendsDeleteUser(const std::string& name, bool enemy) {
    SendRequest(GetNetManager(), 936, name, enemy);
}

void CNetMsgFriend::SendFriendsMoveUser() {
    SendRequest(GetNetManager(), 937);
}

void CNetMsgFriend::SendFriendsMercenary(uint64_t id, bool flag) {
    SendRequest(GetNetManager(), 938, id, flag);
}

void CNetMsgFriend::SendFriendsSuggestList() {
    SendRequest(GetNetManager(), 940);
}

void CNetMsgFriend::SendFriendReqestuserInfo() {
    SendRequest(GetNetManager(), 941);
}

// The flag goes out as one byte, so only its low 8 bits reach the server.
void CNetMsgFriend::SendFriendsEnenmyBlock(uint64_t id, int flag) {
    SendRequest(GetNetManager(), 942, id, static_cast<unsigned char>(flag));
}

void CNetMsgFriend::SendFriendsUpdateInfo() {
    SendRequest(GetNetManager(), 2902);
}

// SetEnemyName must have stored the name before the question is answered. The friend test runs on
// the answer, so it sees the list as it is then, not as it was when the question opened.
void CNetMsgFriend::OnAddEnemy(CEvent* event) {
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    if (CFriends::GetInstance()->IsFriendWithName(m_strEnemyName)) {
        CWndAlert* box = CWndAlert::OpenWindow(
            LocalText("%s가(이) 이미 친구로 추가되어 있어 적으로 추가하지 못합니다.", m_strEnemyName.c_str()), 1,
            nullptr);
        // OpenWindow may give no box, hence the test before the box is kept for another press.
        if (box) box->SetRepeat();
        return;
    }
    SendEnemysAddUser(m_strEnemyName);
}

// ---- the server's news ---------------------------------------------------------------------------

void CNetMsgFriend::OnFriendInOut(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const bool online = ar.GetUnsigned() != 0;
    const unsigned zone = ar.GetWord();
    const int64_t last = ar.GetInt64();
    if (ar.IsShortRead()) return;
    // A null entry means the id matched nothing in the list, and the news ends without a text.
    CFriends::Friend* entry = CFriends::GetInstance()->LogInOut(id, online);
    if (!entry) return;
    entry->nZoneId = zone;
    entry->tLastConnect = last;
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Zone and last connect are stored before this test, so an entry with the player's own login
    // id is still updated and only its announcement is left out.
    if (info && info->IsSameLoginUserId(static_cast<unsigned long long>(id))) return;
    ShowSystemText(online ? LocalText("%s가(이) 접속하셨습니다.", entry->strName.c_str())
                          : LocalText("%s가(이) 접속종료하셨습니다.", entry->strName.c_str()));
}

void CNetMsgFriend::OnFriendsChangeName(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const std::string name = ar.GetString();
    if (!ar.IsShortRead()) CFriends::GetInstance()->ChangeName(id, name);
}

void CNetMsgFriend::OnRequireFriendsChangeName(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    const std::string name = ar.GetString();
    if (ar.IsShortRead()) return;
    CFriends::GetInstance()->ChangeRequireName(id, name);
    RefreshRequestPage();
}

void CNetMsgFriend::OnFriendsRequireAddUser(CAr& ar, CObj2D*) {
    // The first field is not used but must be read, or every field after it would be taken from
    // the wrong bytes.
    ar.GetUnsigned();
    CFriends::RequireFriendInfo info;
    info.nId = ar.GetUInt64();
    info.nLevel = ar.GetWord();
    info.nClass = ar.GetByte();
    info.nPortraitFlag = ar.GetByte();
    info.nBattlePower = ar.GetInt();
    info.strName = ar.GetString();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "friends: a friend request cut short was dropped");
        return;
    }
    // The notice appears only when the list accepted the request. Without an active player the
    // request is not stored at all.
    if (InWorld() && CFriends::GetInstance()->AddRequireFriendInfo(info))
        ShowSystemNotice(LocalText("%s 님이 친구추가를 요청했습니다", info.strName.c_str()),
                         plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
    RecheckRequestNotice();
}

void CNetMsgFriend::OnFriendsAddUser(CAr& ar, CObj2D*) {
    // Here the portrait flag comes before the class, the reverse of 933, 940 and 941. Both are
    // single bytes, so swapping the reads would not show up as a short read.
    const std::string name = ar.GetString();
    const uint64_t id = ar.GetUInt64();
    const int level = ar.GetWord();
    const int portrait = ar.GetByte();
    const int cls = ar.GetByte();
    const bool online = ar.GetBool();
    const unsigned zone = ar.GetWord();
    const bool enemy = ar.GetBool();
    const bool byMe = ar.GetBool();
    const int power = ar.GetInt();
    const int64_t last = ar.GetInt64();
    if (ar.IsShortRead() || !InWorld()) return;
    CFriends* friends = CFriends::GetInstance();
    // An enemy mark set by someone else never enters this player's list; it only reaches the
    // AddEnemyMe hook, and not even that when the name is already an enemy. An enemy the player
    // added goes on to AddFriend like a friend.
    if (!byMe && enemy) {
        if (!friends->IsEnemyWithName(name)) AddEnemyMe(name);
        return;
    }
    // When the list refuses the entry, neither the text nor the page refresh follows.
    if (!friends->AddFriend(name, id, level, online, cls, portrait, zone, false, enemy, last, power)) return;
    ShowSystemText(enemy ? LocalText("%s가(이) 적으로 추가 되었습니다.", name.c_str())
                         : LocalText("%s가(이) 친구로 추가 되었습니다.", name.c_str()));
    RefreshFriendPage();
}

void CNetMsgFriend::OnFriendCancelUser(CAr& ar, CObj2D* obj) {
    const uint64_t id = ar.GetUInt64();
    // This handler tests the object delivered with the message, where its neighbours ask for the
    // active player.
    if (ar.IsShortRead() || !obj || !obj->IsActiveObj()) return;
    CFriends::GetInstance()->DeleteRequireFriendInfo(id);
    RefreshRequestPage();
    RecheckRequestNotice();
}

void CNetMsgFriend::OnFriendsDeleteUser(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetUInt64();
    if (ar.IsShortRead() || !InWorld()) return;
    CFriends::GetInstance()->DeleteFriend(id);
    RefreshFriendPage();
}

void CNetMsgFriend::OnFriendsAlias(CAr&, CObj2D*) {}

void CNetMsgFriend::OnFriendsSuggestList(CAr& ar, CObj2D*) {
    // Read as signed, so a negative count can be refused before the cast to unsigned would turn it
    // into a huge one.
    const int count = ar.GetInt();
    // The least an entry takes: its name empty.
    if (count < 0 || !Fits(ar, static_cast<unsigned long long>(count), 8 + 1 + 1 + 1 + 2 + 4, "suggestions")) return;
    std::vector<CFriends::FriendsSuggestInfo> list;
    // Fits has only proved room for entries with empty names. Longer names can still exhaust the
    // bytes midway, so the loop stops at the first short read and does not keep that entry.
    for (int i = 0; i < count && !ar.IsShortRead(); ++i) {
        CFriends::FriendsSuggestInfo info;
        info.nId = ar.GetUInt64();
        info.strName = ar.GetString();
        info.nClass = ar.GetByte();
        info.nPortraitFlag = ar.GetByte();
        info.nLevel = ar.GetWord();
        info.nBattlePower = ar.GetInt();
        if (!ar.IsShortRead()) list.push_back(info);
    }
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "friends: a suggestion list cut short was dropped");
        return;
    }
    // A complete list of no entries is passed on too, so the receiver can tell an empty answer
    // from a dropped one.
    if (s_pfnSuggestList) s_pfnSuggestList(list);
}

void CNetMsgFriend::OnFriendReqestuserInfo(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    if (!Fits(ar, count, 8 + 2 + 1 + 1 + 4 + 1 + 8, "friend requests")) return;
    std::vector<CFriends::RequireFriendInfo> list;
    // The loop runs to the full count, which Fits has bounded: at 25 bytes per entry, 100 bytes
    // left allow at most 4. Nothing from the list is used until the short-read test after it.
    for (unsigned i = 0; i < count; ++i) {
        CFriends::RequireFriendInfo info;
        info.nId = ar.GetUInt64();
        info.nLevel = ar.GetWord();
        info.nClass = ar.GetByte();
        info.nPortraitFlag = ar.GetByte();
        info.nBattlePower = ar.GetInt();
        info.strName = ar.GetString();
        info.nExtra64 = ar.GetInt64();
        list.push_back(info);
    }
    // A list cut short replaces nothing.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "friends: a request list cut short was dropped");
        return;
    }
    if (!InWorld()) return;
    CFriends* friends = CFriends::GetInstance();
    // The message holds the whole set of pending requests, so the old set is cleared and requests
    // the server no longer lists disappear; a count of 0 empties it. Clearing waits until the body
    // has been read completely.
    friends->ClearRequire();
    for (const CFriends::RequireFriendInfo& info : list) friends->AddRequireFriendInfo(info);
    RefreshRequestPage();
    RecheckRequestNotice();
}

void CNetMsgFriend::OnFriendsEnenmyBlock(CAr& ar, CObj2D*) {
    ar.GetUInt64();
    ar.GetByte();
}

void CNetMsgFriend::OnFriendsUpdateInfo(CAr& ar, CObj2D*) {
    if (InWorld()) CFriends::GetInstance()->SerializeClientUpdate(ar);
    // Taken before the window is opened below, since afterwards an instance could exist in either
    // case and a window already open could not be told from a new one.
    const bool wasOpen = CWndCommunityWindow::GetInstance() != nullptr;
    OPEN_UIFRAME("CWndCommunityWindow", 0, true, true);
    // An open window shows the fresh levels and zones at once.
    if (wasOpen) RefreshFriendPage();
}

// ---- Installed by the floor list.
void InstallNetMsgFriend() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgFriend>(300);
}
