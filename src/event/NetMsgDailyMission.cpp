/*
 * Moves daily missions between the server, the CDailyMission model and the windows. Incoming
 * bodies are checked for length or a short read where they change the model or steer the bot, and
 * the model is changed before the tab is redrawn. A claim starts in the challenge window, reaches
 * SendDailyMissionReward through a hook, and its answer opens either a reward popup or a message
 * box. The handler itself holds no data.
 */
#include "event/NetMsgDailyMission.h"

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropDailyMission.h"
#include "event/WndRewardPopup.h"
#include "net/NetGameBase.h"
#include "quest/DailyMission.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/ChallengeLinks.h"
#include "questwindows/WndChallenge.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"

namespace {
CNetMsgDailyMission s_handler;

// The reasons of a refused claim, by result.
const char* RefusalReason(int result) {
    switch (result) {
    case 1: return "비활성화된 이벤트 입니다.";
    case 2: return "완료하지 않은 이벤트 입니다.";
    case 3: return "이미 보상 받은 이벤트 입니다.";
    case 4: return "인벤토리에 공간이 부족합니다.";
    // A null reason leaves the box with its heading line alone, as for result 5.
    default: return nullptr;
    }
}
} // namespace

CNetMsgDailyMission* CNetMsgDailyMission::GetInstance() {
    return &s_handler;
}

void CNetMsgDailyMission::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgDailyMission> kTable[] = {
        {1808, &CNetMsgDailyMission::OnDailyMissionReward},
        {1809, &CNetMsgDailyMission::OnDailyMissionInfo},
        {1810, &CNetMsgDailyMission::OnDailyMissionQuestInfo},
        {1812, &CNetMsgDailyMission::OnDailyMissionPlayerAutoMove},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgDailyMission::SendDailyMissionQuestInfo() {
    SendRequest(GetNetManager(), 1810);
}

void CNetMsgDailyMission::SendDailyMissionReplaceWithCoin(int a, int b, int c) {
    SendRequest(GetNetManager(), 1811, static_cast<short>(a), static_cast<short>(b), static_cast<unsigned char>(c));
}

void CNetMsgDailyMission::SendDailyMissionPlayerAutoMove(int a, int b, int c) {
    SendRequest(GetNetManager(), 1812, static_cast<short>(a), static_cast<short>(b), static_cast<unsigned char>(c));
}

void CNetMsgDailyMission::OnDailyMissionPlayerAutoMove(CAr& ar, CObj2D* obj) {
    const int category = ar.GetInt();
    const int index = ar.GetInt();
    const std::string node = ar.GetString();
    const unsigned target = ar.GetUnsigned();
    const float x = ar.GetShort();
    const float z = ar.GetShort();
    const int flag = ar.GetByte();
    // One test after all the reads covers every field, so a truncated body never leaves the bot
    // with half a target.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "daily mission move: the body ends early: dropped");
        return;
    }
    // The object is only a gate: without one the body is read but the bot is not looked up, and
    // nothing moves.
    CPlayerBot* bot = obj ? CPlayerBot::GetInstance() : nullptr;
    if (!bot) return;
    // Node and quest are stored first; the target is then read back from the bot, so OnNavTarget
    // works from what the bot now holds.
    bot->SetNavNode(node, target, x, z, flag);
    bot->SetNavQuest(category, index);
    const CPlayerBot::NavNode nav = bot->GetNavNode();
    bot->OnNavTarget(nav.strName, nav.nId, nav.fX, nav.fZ);
}

void CNetMsgDailyMission::SendDailyMissionReward(int id) {
    CDailyMission* missions = CDailyMission::GetInstance();
    // The local counts drop before the request goes out, without waiting for the server's answer.
    if (missions) missions->DecDailyMissionQuestsCount();
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    const int type = table ? table->GetPropDailyMissionType(id) : -1;
    // Type 0 has no count of its own to lower, so such a mission changes just the overall count.
    if (type != 0 && missions) missions->AddDailyMissionCount(type, -1);
    SendRequest(GetNetManager(), 1808, static_cast<unsigned short>(id));
}

void CNetMsgDailyMission::OnDailyMissionReward(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    const int result = ar.GetInt();
    if (result != 0) {
        std::string text = LocalText("일상 이벤트 보상 처리 결과.\n");
        if (const char* reason = RefusalReason(result)) text += LocalText(reason);
        CWndAlert::OpenWindow(text, 1, {}, 300, 144);
        return;
    }
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    const PropDailyMission* row = table ? table->GetPropDailyMission(id) : nullptr;
    // The answer carries only an id and a result. The rewards shown come from the local table, so
    // without a record there is nothing to list.
    if (!row) {
        CLogText::LogMobile(plat::core::kInfo, "daily mission reward: mission %d has no record: nothing shown", id);
        return;
    }
    OPEN_UIFRAME("CWndRewardPopup");
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    if (!popup) return;
    std::vector<ITEM_INDEX> items;
    // Both the item and its count must be set; a mission that pays only gold passes an empty list.
    if (row->nRewardItem != 0 && row->wRewardCount != 0)
        items.push_back({row->nRewardItem, row->wRewardCount, false, 0});
    popup->SetReward(nullptr, &items, row->nGold, row->nExp, row->nCash, 0, 0, 0, 0, 0, false);
}

void CNetMsgDailyMission::OnDailyMissionInfo(CAr& ar, CObj2D*) {
    CDailyMission* missions = CDailyMission::GetInstance();
    // The leading bool picks the body's shape: false ends it there and resets the day, true means
    // one mission follows.
    if (!ar.GetBool()) {
        if (missions) missions->ResetDay();
        if (CTabDailyMission* tab = CTabDailyMission::GetInstance()) tab->UpdateAllPanels();
        return;
    }
    // WORD id, WORD progress and BYTE state make 5 bytes. They are checked before reading, so the
    // model never receives a partly filled mission.
    constexpr unsigned kMissionBytes = 2 + 2 + 1;
    if (ar.GetBytesLeft() < kMissionBytes) {
        CLogText::LogMobile(plat::core::kInfo, "daily mission info: %llu bytes cannot hold a mission: dropped",
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    DailyMission mission;
    mission.id = ar.GetWord();
    mission.progress = ar.GetWord();
    mission.state = ar.GetByte();
    if (missions) missions->UpdateDailyMissionAt(mission);
    if (CTabDailyMission* tab = CTabDailyMission::GetInstance()) tab->MakeDayMissionList();
    // Only state 1 raises the notice; any other state passes false.
    CheckQuestNotice(2, mission.state == 1);
}

void CNetMsgDailyMission::OnDailyMissionQuestInfo(CAr&, CObj2D*) {}

// ---- Installed by the floor list.
void InstallNetMsgDailyMission() {
    // The challenge window's claims go out here.
    {
        // The hooks are fetched, one entry is changed and the set is written back, so entries
        // installed elsewhere survive.
        ChallengeHooks hooks = GetChallengeHooks();
        hooks.claimDailyMission = [](int id) { CNetMsgDailyMission::GetInstance()->SendDailyMissionReward(id); };
        SetChallengeHooks(hooks);
    }
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgDailyMission>(470);
}
