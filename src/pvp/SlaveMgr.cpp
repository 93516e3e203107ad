/*
 * Reads slave battle records from an archive into one array of 16 and counts the filled ones. The
 * groups are told apart only by index range, so the start constants and kListSize must stay in
 * step. The counters shared by the size getters work on whatever the last read left.
 */
#include "pvp/SlaveMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"

IMPLEMENT_SINGLETON_WITH_GLOBAL(CSlaveMgr)

void CSlaveMgr::SerializeSlave(CAr& ar, SlaveInfo* info) {
    info->m_idUser = ar.GetUInt64();
    info->m_nActive = ar.GetInt();
    info->m_nValue2 = ar.GetInt();
    info->m_nValue1 = ar.GetInt();
    info->m_nValue3 = ar.GetInt();
    info->m_strName = ar.GetString();
}

void CSlaveMgr::SerializeClientSlave(CAr& ar) {
    m_anCount[3] = ar.GetInt();
    m_bFlag = ar.GetBool();
    for (int i = kOwn; i < kMasters; ++i) {
        m_aSlave[i].m_dwSlaveValue = ar.GetUnsigned();
        SerializeSlave(ar, &m_aSlave[i]);
    }
    m_bHasLists = ar.GetBool();
    // Without the lists, the master and standby records keep what they held.
    if (!m_bHasLists) return;
    for (int i = kMasters; i < kRecords; ++i) {
        m_aSlave[i].m_dwListValue = ar.GetUnsigned();
        SerializeSlave(ar, &m_aSlave[i]);
    }
}

void CSlaveMgr::UpdateSlaveInfo(CAr& ar, int kind) {
    const uint64_t selector = ar.GetUInt64();
    SlaveInfo* record = nullptr;
    int first = 0;
    switch (kind) {
    case 1: record = &m_aSlave[kOwn]; break;
    case 2: first = kSlaves; break;
    case 3: first = kMasters; break;
    case 4: first = kStandby; break;
    default: break;
    }
    // The first record whose id matches wins. An unknown kind leaves first at 0, so only the
    // selector has been read.
    if (!record && first != 0)
        for (int i = first; i < first + kListSize && !record; ++i)
            if (m_aSlave[i].m_idUser == selector) record = &m_aSlave[i];
    if (record) {
        // Here the u32 follows the member, while SerializeClientSlave reads it before.
        SerializeSlave(ar, record);
        (kind == 1 || kind == 2 ? record->m_dwSlaveValue : record->m_dwListValue) = ar.GetUnsigned();
    }
    for (int i = 0; i < kListSize; ++i) m_aidMember[i] = m_aSlave[kSlaves + i].m_idUser;
}

// Counts one group of five: first = 11 looks at entries 11 to 15.
int CSlaveMgr::CountFilled(int first, bool skipState2) const {
    int count = 0;
    for (int i = first; i < first + kListSize; ++i)
        if (m_aSlave[i].m_nActive != 0 && !(skipState2 && m_aSlave[i].m_byState2 == 1)) ++count;
    return count;
}

int CSlaveMgr::GetSlaveSize() const {
    return CountFilled(kSlaves, false);
}

int CSlaveMgr::GetSlaveStandBySize() const {
    return CountFilled(kStandby, true);
}

int CSlaveMgr::GetSlaveMasterByStendSize() const {
    return CountFilled(kMasters, true);
}

void CSlaveMgr::Reset() {
    // Starts at entry 6: the player's own record and the five slaves are kept.
    for (int i = kMasters; i < kRecords; ++i) m_aSlave[i] = SlaveInfo();
    m_anCount[1] = m_anCount[2] = m_anCount[3] = 0;
}
