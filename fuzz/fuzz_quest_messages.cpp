// The quest readers and message handlers over arbitrary bytes, read through an armed archive as the
// game connection's dispatch reads them, addressed to the player's own character. The first byte picks
// the reader (modulo the table's size); the rest is the body. The player holds three quests before
// each message, the tracker is rebuilt after it, and every quest the model hands out must still be
// one of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "support/TempDir.h"
#include "world/User2D.h"

namespace {

void RootOnce() {
    static umbtest::TempDir dir;
    static bool once = (SetResourcePath(dir.path().c_str()), true);
    (void)once;
}

using Reader = void (*)(CAr& ar, CObj2D* player);
constexpr Reader kReaders[] = {
    [](CAr& ar, CObj2D*) { CQuestManager::GetInstance()->Serialize(ar); },
    [](CAr& ar, CObj2D*) { CQuestCategory(1).Serialize(ar); },
    [](CAr& ar, CObj2D*) { CQuest(1, 1).SerializeStatus(ar); },
    [](CAr& ar, CObj2D*) { CDailyMission::GetInstance()->SerializeClient(ar); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnQuestList(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnQuestCommand(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnQuestStatus(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnQuestDialog(ar, player); },
    [](CAr& ar, CObj2D*) { CLocalQuest::GetInstance()->SerializeClient(ar); },
    [](CAr& ar, CObj2D*) { CRaceMission::GetInstance()->SerializeClient(ar); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestInfo(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestListAll(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestSummaryCnt(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestChangeCnt(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestReward(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnDailyQuestAccumulateReward(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnLocalQuestInfo(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnLocalQuestDelete(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnLocalQuestReward(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnLocalQuestChangeCnt(ar, player); },
    [](CAr& ar, CObj2D* player) { CNetMsgQuest::GetInstance()->OnLocalQuestResetDaily(ar, player); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    RootOnce();
    CUser2D player;
    player.ApplyActiveObj();
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->RemoveAll();
    quests->AddQuest(1, 1);
    quests->AddQuest(1, 64);
    quests->AddQuest(2, 3);
    CQuestHUD* hud = CQuestHUD::create();
    hud->retain();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])](ar, &player);
    } catch (CArException*) {}
    hud->MakeNowQuestList();
    std::vector<CQuest*> held;
    quests->GetQuestVector(held);
    for (const CQuest* quest : held)
        if (quests->FindQuest(quest->GetId()) == nullptr) {
            std::fprintf(stderr, "a held quest the model cannot find\n");
            __builtin_trap();
        }
    hud->release();
    // The tracker and its rows are engine nodes: what they autoreleased goes now, as at a frame's end.
    plat::core::PoolManager::drain();
    CQuestManager::DestroyInstance();
    CDailyMission::DestroyInstance();
    CDailyQuest::DestroyInstance();
    CLocalQuest::DestroyInstance();
    CRaceMission::DestroyInstance();
    CObj2D::ClearActiveObj();
    fuzzsupport::EndTheInput();
    return 0;
}
