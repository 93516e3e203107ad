// The friend readers over arbitrary bytes, read through an armed archive as the game connection's
// dispatch reads them: the first byte picks the reader (the login block, 933, 934, 940, 941, 2902),
// the rest is the body. The player "Aria" is in the world; afterwards the lists hold no more entries
// than the bytes could carry, and no kept name is longer than 63 bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "social/Friends.h"
#include "social/NetMsgFriend.h"
#include "world/User2D.h"

namespace {

using Reader = void (*)(CAr& ar);
CUser2D* s_player = nullptr;

constexpr Reader kReaders[] = {
    [](CAr& ar) { CFriends::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { CNetMsgFriend::GetInstance()->OnFriendsRequireAddUser(ar, s_player); },
    [](CAr& ar) { CNetMsgFriend::GetInstance()->OnFriendsAddUser(ar, s_player); },
    [](CAr& ar) { CNetMsgFriend::GetInstance()->OnFriendsSuggestList(ar, s_player); },
    [](CAr& ar) { CNetMsgFriend::GetInstance()->OnFriendReqestuserInfo(ar, s_player); },
    [](CAr& ar) { CFriends::GetInstance()->SerializeClientUpdate(ar); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static CUser2D player;
    if (!s_player) {
        s_player = &player;
        player.SetUserId(1);
        player.SetName("Aria");
        player.SetClassType(OBJTYPE_USER);
        player.ApplyActiveObj();
    }
    CFriends* friends = CFriends::GetInstance();
    friends->Clear();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    // An entry takes at least 23 bytes (a request), 32 (a friend).
    if (friends->GetFriendList().size() > size / 32 + 1) __builtin_trap();
    if (friends->GetRequireList().size() > size / 23 + 1) __builtin_trap();
    for (const CFriends::Friend& entry : friends->GetFriendList())
        if (entry.strName.size() > CFriends::kNameMax || entry.strAlias.size() > CFriends::kNameMax) __builtin_trap();
    return 0;
}
