// The chat's messages over arbitrary bodies, read with an armed archive as the connections read them,
// with an active zone and player so that every line reaches the chat model (its tags and its link scan).
// The first byte picks the message: game 298 targeted chat, 543 general chat, 2782 whisper check,
// 2893 block answer, 21002 chat ban; chatting 543 chat and 599 race chat. Afterwards no chat list may
// hold more than its 100 lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "social/ChatManager.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

CUser2D* g_player = nullptr;

void Once() {
    static bool once = false;
    if (once) return;
    once = true;
    // The block answer writes the block list beside the resources: a folder of this run.
    SetResourcePath(fuzzsupport::MakeScratchFolder("fuzz_chat_messages").c_str());
    AddNetMsgHandler(CNetGameBase::GetInstance());
    static CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    g_player = new CUser2D;
    g_player->SetName("Me");
    g_player->SetRace(1);
    g_player->SetUserId(500);
    g_player->ApplyActiveObj();
}

constexpr unsigned kGameCodes[] = {298, 543, 2782, 2893, 21002};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Once();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    const unsigned pick = data[0] % 7;
    try {
        if (pick < 5)
            CNetGameBase::GetHandler(kGameCodes[pick]).Call(ar, nullptr);
        else if (pick == 5)
            CNetChatting::GetInstance()->OnChat(ar);
        else
            CNetChatting::GetInstance()->OnRaceChat(ar);
    } catch (CArException*) {}
    for (int type = 0; type <= 13; ++type) {
        const ChatList* list = CChatManager::GetInstance()->GetChatList(type);
        if (list && list->size() > CChatGruop::kMaxLines) {
            std::fprintf(stderr, "chat list %d holds %zu lines\n", type, list->size());
            __builtin_trap();
        }
    }
    return 0;
}
