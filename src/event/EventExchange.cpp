/*
 * Holds the exchange event of the login record and answers for it. SerializeClient reads the
 * player's counts, then the event, then the making counts; the counts must come before the event,
 * because SerializeClientList compares their owner with the event's id and zeroes them when they
 * differ. InstallEventExchange ties the singleton to the rest through hooks: the login block, the
 * reward state clear, the crafting connection, the making window and the item tooltip.
 */
#include "event/EventExchange.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "enhance/WndMakingInfo.h"
#include "event/RewardStateReset.h"
#include "itemuse/NetMsgSynthesis.h"
#include "itemwindows/ItemWindowHooks.h"
#include "world/LoginRecordBlocks.h"

CEventExchange* CEventExchange::m_pInstance = nullptr;

void CEventExchangeInfo::GetReward(int race, int& itemIndex, int& count) const {
    // The reward arrays have three places and place 0 is not filled, so a race outside 1 to 2 gets
    // item 0 with count 0 instead of an index past the array.
    const bool knownRace = race >= 1 && race <= 2;
    itemIndex = knownRace ? nRewardIndex[race] : 0;
    count = knownRace ? nRewardCount[race] : 0;
    // Each case overwrites the pair before it, so the order of the two tests sets the priority.
    // With nGold 5000 and nCash 10 the pair becomes (5431, 5000) and then (5434, 10); with nCash 0
    // it stays at the gold.
    if (nGold > 0) {
        itemIndex = CEventExchange::kGoldItem;
        count = nGold;
    }
    if (nCash > 0) {
        itemIndex = CEventExchange::kCashItem;
        count = nCash;
    }
}

void MakeLimitInfo::Serialize(CAr& ar) {
    dwRecipeId = ar.GetUnsigned();
    wCount = ar.GetWord();
}

IMPLEMENT_SINGLETON(CEventExchange)

void CEventExchange::Init() {
    InItUserData();
    m_Data = CEventExchangeData();
    m_vecMakeLimit.clear();
    m_bRunning = false;
}

void CEventExchange::InItUserData() {
    // Owner 0 equals the id of an empty CEventExchangeData, so a list without an event finds
    // nothing to reset after this.
    m_dwCountOwner = 0;
    for (uint32_t& count : m_dwCount) count = 0;
}

bool CEventExchange::SerializeClient(CAr& ar) {
    // Starting empty keeps a cut block from mixing with the last record. Parts read before a cut
    // stay: if the making limits fail, the event already stored remains although the answer is
    // false.
    Init();
    if (!SerializeClientInfo(ar) || !SerializeClientList(ar)) return false;
    if (ar.GetBytesLeft() < 2) {
        ar.RefuseRest();
        return false;
    }
    const unsigned count = ar.GetWord();
    // Six bytes per record: with 12 bytes left a count of 2 fits and 3 is refused. The check
    // stands before the resize, so the count is tested before memory is taken for it.
    if (!ar.CountFits(count, 4 + 2, "exchange event", "making limits", true)) return false;
    m_vecMakeLimit.resize(count);
    for (MakeLimitInfo& limit : m_vecMakeLimit) limit.Serialize(ar);
    return true;
}

bool CEventExchange::SerializeClientInfo(CAr& ar) {
    // 4 + 20 * 4 = 84 bytes are required up front, so a short block leaves the owner and the
    // counts as they were rather than half replaced.
    if (ar.GetBytesLeft() < 4 + kSlots * 4) {
        ar.RefuseRest();
        return false;
    }
    m_dwCountOwner = ar.GetUnsigned();
    for (uint32_t& count : m_dwCount) count = ar.GetUnsigned();
    return true;
}

bool CEventExchange::SerializeClientList(CAr& ar) {
    // The old event goes first, so every failed read below ends with no event running. Those early
    // returns do not touch the counts.
    m_Data = CEventExchangeData();
    m_bRunning = false;
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return false;
    }
    const bool running = ar.GetBool();
    if (running) {
        CEventExchangeData data;
        if (ar.GetBytesLeft() < 4) {
            ar.RefuseRest();
            return false;
        }
        data.dwEventId = ar.GetUnsigned();
        data.strName = ar.GetString();
        // Nine 32-bit values and two single bytes make 38 bytes a slot. The fixed part after the
        // name is therefore 16 + 20 * 38 = 776 bytes; it is checked once, after the name, whose
        // length varies, and the loop needs no checks of its own.
        constexpr unsigned kSlotBytes = 9 * 4 + 1 + 1;
        if (ar.IsShortRead() || ar.GetBytesLeft() < 8 + 8 + kSlots * kSlotBytes) {
            ar.RefuseRest();
            return false;
        }
        data.tStart = ar.GetInt64();
        data.tEnd = ar.GetInt64();
        for (CEventExchangeInfo& slot : data.slots) {
            slot.nMaterialIndex = static_cast<int>(ar.GetUnsigned());
            slot.nMaterialCount = static_cast<int>(ar.GetUnsigned());
            slot.nLimit = static_cast<int>(ar.GetUnsigned());
            for (int race = 1; race <= 2; ++race) {
                slot.nRewardIndex[race] = static_cast<int>(ar.GetUnsigned());
                slot.nRewardCount[race] = static_cast<int>(ar.GetUnsigned());
            }
            slot.nCash = static_cast<int>(ar.GetUnsigned());
            slot.nGold = static_cast<int>(ar.GetUnsigned());
            slot.byMinLevel = ar.GetByte();
            slot.bAccountLimit = ar.GetBool();
        }
        // The event is built in a local and moved in when complete, so m_Data does not hold a
        // half-read event.
        m_Data = std::move(data);
        m_bRunning = true;
    }
    // The counts belong to one event: another event (or none) starts them again.
    if (m_dwCountOwner != m_Data.dwEventId) {
        // The new owner is stored after the reset, which sets it to 0. Counts of event 7 survive a
        // list that names 7 again; a list that names 9 leaves zeros owned by 9.
        InItUserData();
        m_dwCountOwner = m_Data.dwEventId;
    }
    return true;
}

int CEventExchange::GetExchangeCount(int slot) const {
    return slot >= 0 && slot < kSlots ? static_cast<int>(m_dwCount[slot]) : -1;
}

void CEventExchange::UpdateMakeLimitInfo(int recipeId, int count) {
    const uint32_t recipe = static_cast<uint32_t>(recipeId);
    const uint16_t made = static_cast<uint16_t>(count);
    bool found = false;
    for (MakeLimitInfo& limit : m_vecMakeLimit)
        if (limit.dwRecipeId == recipe) {
            // The search stops at the first match, as in GetMakeCount, so writer and reader use
            // the same record even if the block listed a recipe twice.
            limit.wCount = made;
            found = true;
            break;
        }
    if (!found) m_vecMakeLimit.push_back({recipe, made});
    // The window is refreshed after the store, so that a count it asks for now is the new one.
    if (CWndMakingInfo* making = CWndMakingInfo::GetInstance()) making->UpdateSelItemInfo();
}

int CEventExchange::GetMakeCount(int recipeId) const {
    for (const MakeLimitInfo& limit : m_vecMakeLimit)
        if (limit.dwRecipeId == static_cast<uint32_t>(recipeId)) return limit.wCount;
    return 0;
}

// ---- Installed by the floor list.
void InstallEventExchange() {
    SetLoginBlockReader(ELoginBlock::kEventExchange, [](CAr& ar) {
        CEventExchange* exchange = CEventExchange::GetInstance();
        if (!exchange || !exchange->SerializeClient(ar)) return false;
        // Noted after a complete read; a refused block returns before this.
        NoteRewardBlockRead(ERewardState::kExchange);
        return true;
    });
    AddRewardStateClear(ERewardState::kExchange, [] {
        // Uses the bare pointer, since GetInstance would make a manager just to empty it.
        if (CEventExchange* exchange = CEventExchange::m_pInstance) exchange->Init();
    });
    // The crafting connection hands the making counts to the exchange event; the making window's rows read
    // them from it.
    CNetMsgSynthesis::SetMakeLimitHook([](int recipeId, int count) {
        if (CEventExchange* exchange = CEventExchange::GetInstance()) exchange->UpdateMakeLimitInfo(recipeId, count);
    });
    SetMakeCountSource([](int recipeKey) {
        const CEventExchange* exchange = CEventExchange::GetInstance();
        return exchange ? exchange->GetMakeCount(recipeKey) : 0;
    });
    // The tooltip's exchange-event ticket asks whether an exchange event runs.
    CItemWindowHooks::Get().pfnExchangeEvent = [] {
        CEventExchange* exchange = CEventExchange::GetInstance();
        return exchange && exchange->IsEvent();
    };
}
