/*
 * Fills the daily quest table from an archive and answers lookups on it. Load empties the previous
 * state and reads the fields strictly in file order; the getters only read what it left.
 * m_vecRecords owns the quests while m_mapQuests holds bare pointers into them, so the two must be
 * filled and emptied together.
 */
#include "data/PropDailyQuest.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"

IMPLEMENT_PROP_INSTANCE(CPropDailyQuest)

void CPropDailyQuest::Clear() {
    m_vecRecords.clear();
    m_nSlotCount = 0;
    m_mapQuests.clear();
    m_vecCompleteRewards.clear();
    m_nRenewFreeNum = 0;
    m_vecRenewGold.clear();
    m_nDailyMaxNum = 0;
    m_nValue60 = 0;
}

void CPropDailyQuest::Load(CAr& ar) {
    Clear();
    m_nRenewFreeNum = ar.GetInt();
    const int renewals = ar.GetByte();
    for (int i = 0; i < renewals; ++i) m_vecRenewGold.push_back(ar.GetInt());
    m_nDailyMaxNum = ar.GetInt();
    m_nValue60 = ar.GetInt();
    m_nSlotCount = ar.GetUnsigned();
    // The smallest record takes 52 bytes: 28 of fixed fields and 24 for the two strings.
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinQuestBytes, "propdailyquest");
    for (unsigned r = 0; r < count; ++r) {
        auto q = std::make_unique<PropDailyQuest>();
        q->nId = ar.GetWord();
        q->nValue4 = static_cast<int>(ar.GetUnsigned());
        q->nValue8 = ar.GetWord();
        q->fExpRate = ar.GetFloat();
        q->nGoal = static_cast<int>(ar.GetUnsigned());
        q->nGold = static_cast<int>(ar.GetUnsigned());
        q->nRewardItem = static_cast<int>(ar.GetUnsigned());
        q->nRewardCount = static_cast<int>(ar.GetUnsigned());
        q->strName = CProject::ReadLangString(ar);
        q->strDescription = CProject::ReadLangString(ar);
        // Tested only after the whole record is read, so a dropped quest still leaves the archive
        // at the next one. With 10 slots, ids 0 to 9 pass.
        if (static_cast<unsigned>(q->nId) >= m_nSlotCount) {
            CLogText::LogMobile(plat::core::kWarn, "propdailyquest: quest id %d outside the %u slots, dropped", q->nId,
                                m_nSlotCount);
            continue;
        }
        // The pointer is taken before the move empties q. A repeated id points the map at the
        // later record, though both stay in m_vecRecords.
        m_mapQuests[q->nId] = q.get();
        m_vecRecords.push_back(std::move(q));
    }
    const unsigned rewards = BoundedCount(ar, ar.GetUnsigned(), kRewardBytes, "propdailyquest rewards");
    m_vecCompleteRewards.reserve(rewards);
    for (unsigned r = 0; r < rewards; ++r) {
        PropCompleteReward reward;
        reward.nId = ar.GetWord();
        reward.nRequiredCount = ar.GetWord();
        reward.nRewardItem = static_cast<int>(ar.GetUnsigned());
        reward.nRewardCount = static_cast<int>(ar.GetUnsigned());
        reward.nGold = static_cast<int>(ar.GetUnsigned());
        reward.nTierPoints = static_cast<int>(ar.GetUnsigned());
        m_vecCompleteRewards.push_back(reward);
    }
}

const PropDailyQuest* CPropDailyQuest::GetDailyQuest(int id) const {
    if (id < 0 || static_cast<unsigned>(id) >= m_nSlotCount) return nullptr;
    auto it = m_mapQuests.find(id);
    return it != m_mapQuests.end() ? it->second : nullptr;
}

int CPropDailyQuest::GetRenewGold(int n) const {
    if (m_vecRenewGold.empty()) return 0;
    const int last = static_cast<int>(m_vecRenewGold.size()) - 1;
    // With three prices, n = -1 gives the first and n = 7 the third.
    return m_vecRenewGold[static_cast<size_t>(n < 0 ? 0 : (n > last ? last : n))];
}
