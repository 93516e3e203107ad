// The event-state readers over arbitrary bytes, read through an armed archive as the connections'
// dispatch reads them: the first byte picks the reader (the buff list of 2162, the campaign's list of
// 3236, its refresh, progress and claim, the integration messages 3056 to 3059, the three login blocks),
// the rest is the body. Before each message the state holds a buff, a campaign event and a ranking;
// afterwards the buffs are keyed by their own ids, the ranking is sorted by rank and every question the
// windows ask answers without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/IntegrationEventChar.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/NetMsgEventBuff.h"
#include "event/NetMsgIntegrationEvent.h"
#include "world/LoginRecordBlocks.h"

namespace {

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CNetMsgEventBuff::GetInstance()->OnEventBuffAdd(ar, nullptr); },
    [](CAr& ar) { CCampaignEventManager::GetInstance()->SerializeCampaignEventDataList(ar); },
    [](CAr& ar) { CNetMsgCampaignEvent::GetInstance()->OnCampaignEventRefresh(ar, nullptr); },
    [](CAr& ar) { CNetMsgCampaignEvent::GetInstance()->OnCampaignEventAchievementUpdate(ar, nullptr); },
    [](CAr& ar) { CNetMsgCampaignEvent::GetInstance()->OnCampaignEventReward(ar, nullptr); },
    [](CAr& ar) { CNetMsgIntegrationEvent::GetInstance()->OnIntegrationEventGetReward(ar, nullptr); },
    [](CAr& ar) { CNetMsgIntegrationEvent::GetInstance()->OnIntegrationEventUpdateEvent(ar, nullptr); },
    [](CAr& ar) { CNetMsgIntegrationEvent::GetInstance()->OnIntegrationEventUpdateCharInfo(ar, nullptr); },
    [](CAr& ar) { CNetMsgIntegrationEvent::GetInstance()->OnIntegrationEventUpdateCharListInfo(ar, nullptr); },
    [](CAr& ar) { ReadLoginBlock(ELoginBlock::kEventBuffs, ar); },
    [](CAr& ar) { ReadLoginBlock(ELoginBlock::kCampaignEvents, ar); },
    [](CAr& ar) { ReadLoginBlock(ELoginBlock::kIntegrationEvent, ar); },
};

void Read(uint8_t* bytes, unsigned size, Reader reader) {
    CAr ar(bytes, size, 1);
    reader(ar);
}

// One running buff of kind 6, one campaign event (id 1, goal 10) and a ranking of rank 5.
void HoldOfEach() {
    uint8_t buff[4 + 1 + 4 + 1 + 1 + 1 + 1 + 1 + 6 * 4 + 4 * 8] = {1, 1, 0, 0, 0, 0, 6, 0, 0, 0};
    Read(buff, sizeof buff, kReaders[0]);
    uint8_t campaign[1 + 54] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 10};
    Read(campaign, sizeof campaign, kReaders[1]);
    uint8_t ranking[12 + 4 + 4 + 8 + 2] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5};
    Read(ranking, sizeof ranking, kReaders[8]);
}

void Trap(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    HoldOfEach();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    for (const auto& [id, buff] : buffs->GetEventBuffMap())
        if (buff.m_nId != id) Trap("a buff filed under another id");
    for (int kind = 0; kind < 32; ++kind) {
        buffs->GetInGameEventValue(kind, 1000, {30, 1}, 100);
        buffs->GetInGameEventRate(kind, {30, 1}, 100);
    }
    CCampaignEventManager::GetInstance()->IsEventOpen(100, 1);
    CIntegrationEventChar* integration = CIntegrationEventChar::GetInstance();
    integration->IsRedDot();
    const auto& ranking = integration->GetRewardList();
    for (size_t n = 1; n < ranking.size(); ++n)
        if (ranking[n - 1].m_nRank > ranking[n].m_nRank) Trap("the ranking is out of order");
    CEventBuffMgr::DestroyInstance();
    CCampaignEventManager::DestroyInstance();
    CIntegrationEventChar::DestroyInstance();
    return 0;
}
