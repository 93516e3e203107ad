/*
 * Keeps the player's PvP kills and deaths in one list sorted newest first, filled by the login
 * block and extended by AddPvP. The lookups for the newest death and the oldest record of a kind
 * rely on that order, so each change of the list ends in Sort. Listeners hear of added and cleared
 * records, and the hooks set at the end let the revival window use the last death.
 */
#include "pvp/TierPvP.h"

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/LocalTime.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndRevival.h"
#include "pvp/NetMsgTier.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

IMPLEMENT_REGISTERED_SLOT(CTierPvP::AddedListener, s_pfnAdded, CTierPvP::SetAddedListener)
IMPLEMENT_REGISTERED_SLOT(CTierPvP::ClearedListener, s_pfnCleared, CTierPvP::SetClearedListener)

void CPvPInfo::SerializeClient(CAr& ar) {
    m_nTime = ar.GetInt64();
    m_nClass = ar.GetUnsigned();
    m_nLevel = ar.GetUnsigned();
    m_strName = ar.GetString();
    m_strGuildName = ar.GetString();
    m_nGuildMark = ar.GetWord();
    m_bKill = ar.GetBool();
    m_bWanted = ar.GetBool();
}

// Only the low 32 bits of the time are used. Hour 0 becomes 12 and hour 15 becomes 3, so 00:05
// gives "AM 12:05" and 15:30 gives "PM 03:30".
void CPvPInfo::SetTimeString() {
    const tm at = local_t(static_cast<long>(static_cast<uint32_t>(m_nTime)));
    int hour12 = at.tm_hour % 12;
    if (hour12 == 0) hour12 = 12;
    m_strTime = StringFormat("%02d-%02d %s %02d:%02d", at.tm_mon + 1, at.tm_mday, at.tm_hour <= 11 ? "AM" : "PM",
                             hour12, at.tm_min);
}

IMPLEMENT_SINGLETON(CTierPvP)

void CTierPvP::Init() {
    m_vecPvPInfo.clear();
    m_nCount[0] = m_nCount[1] = 0;
    m_bPvPDeath = false;
    // The records are already destroyed when the listener runs, so it may drop its pointers but
    // not read through them.
    if (s_pfnCleared) s_pfnCleared();
}

bool CTierPvP::SerializeClient(CAr& ar) {
    Init();
    const bool read = ReadRecords(ar);
    // Init has told the listener once that the old records are gone; this second call comes when
    // the new list stands.
    if (s_pfnCleared) s_pfnCleared();
    return read;
}

bool CTierPvP::ReadRecords(CAr& ar) {
    for (int kind = 0; kind < 2; ++kind) {
        const unsigned count = ar.GetByte();
        // Checked before reading, with the smallest record size of 22 bytes: a count of 3 needs at
        // least 66 bytes left. On refusal the records read so far stay, sorted, and this kind's
        // count stays 0.
        if (!ar.CountFits(count, kRecordBytes, "tier PvP", kind ? "kill records" : "death records", true)) {
            Sort();
            return false;
        }
        for (unsigned i = 0; i < count; ++i) {
            auto record = std::make_unique<CPvPInfo>();
            record->SerializeClient(ar);
            m_vecPvPInfo.push_back(std::move(record));
        }
        m_nCount[kind] = static_cast<int>(count);
    }
    Sort();
    const bool wanted = ar.GetBool();
    if (ar.IsShortRead()) return false;
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetTierWanted(wanted);
    return true;
}

void CTierPvP::AddPvP(CAr& ar) {
    const bool kind = ar.GetBool();
    int& count = m_nCount[kind ? 1 : 0];
    CPvPInfo* record = nullptr;
    if (count < kMaxPerKind) {
        ++count;
    } else {
        // A full kind reuses its oldest record in place, so the 101st kill overwrites the oldest
        // kill and the count stays at 100.
        record = GetOldPvP(kind);
    }
    if (!record) {
        m_vecPvPInfo.push_back(std::make_unique<CPvPInfo>());
        record = m_vecPvPInfo.back().get();
    }
    record->SerializeClient(ar);
    if (!record->m_bKill) m_bPvPDeath = true;
    // Sorting moves the owning pointers and not the records, so record stays valid below.
    Sort();
    if (s_pfnAdded) s_pfnAdded(*record);
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!menu || !player) return;
    const std::string own = player->GetName(true);
    const int ownClass = player->GetClass();
    // The killer's name and class go first, the victim's second.
    if (record->m_bKill)
        menu->MakePvpResultMessage(own, ownClass, record->m_strName, static_cast<int>(record->m_nClass));
    else
        menu->MakePvpResultMessage(record->m_strName, static_cast<int>(record->m_nClass), own, ownClass);
}

void CTierPvP::Sort() {
    std::sort(m_vecPvPInfo.begin(), m_vecPvPInfo.end(), [](const auto& a, const auto& b) {
        // Compared as unsigned, so a negative time would sort as the newest.
        return static_cast<uint64_t>(a->m_nTime) > static_cast<uint64_t>(b->m_nTime);
    });
}

CPvPInfo* CTierPvP::GetOldPvP(bool kill) {
    for (auto it = m_vecPvPInfo.rbegin(); it != m_vecPvPInfo.rend(); ++it)
        if ((*it)->m_bKill == kill) return it->get();
    return nullptr;
}

CPvPInfo* CTierPvP::GetLastPvP() {
    for (const auto& record : m_vecPvPInfo)
        if (!record->m_bKill) return record.get();
    return nullptr;
}

int CTierPvP::GetMaxPage(int type) const {
    const int n = type == 2 ? m_nCount[0] + m_nCount[1] : type == 1 ? m_nCount[1] : m_nCount[0];
    // Integer division rounds up from n - 1: 7 records give 1 page and 8 give 2. With none, -1 / 7
    // is 0, which still gives 1.
    return (n - 1) / kPageRows + 1;
}

// ---- Installed by the floor list.
void InstallTierPvP() {
    // The death window's help calls and wanted registration after a tier PvP death.
    {
        CWndRevival::TierHooks& hooks = CWndRevival::GetTierHooks();
        hooks.pfnTakePvPDeath = [] {
            CTierPvP* tier = CTierPvP::GetInstance();
            const bool death = tier && tier->GetPvPDeath();
            // Reading the mark also clears it, so one death is reported once.
            if (tier) tier->ClearPvPDeath();
            return death;
        };
        hooks.pfnHasLastPvP = [] {
            CTierPvP* tier = CTierPvP::GetInstance();
            return tier && tier->GetLastPvP() != nullptr;
        };
        hooks.pfnRegisterWanted = [] {
            CTierPvP* tier = CTierPvP::GetInstance();
            CPvPInfo* record = tier ? tier->GetLastPvP() : nullptr;
            if (!record) return;
            // Marked at once, without waiting for an answer to the request.
            record->m_bWanted = true;
            CNetMsgTier::GetInstance()->SendTierWantedRegister(record->m_strName,
                                                               static_cast<unsigned long long>(record->m_nTime));
        };
        hooks.pfnHelpCall = [](bool first) { CNetMsgTier::GetInstance()->SendTierHelpCall(first); };
        SetLoginBlockReader(ELoginBlock::kTierPvP, [](CAr& ar) {
            CTierPvP* tier = CTierPvP::GetInstance();
            return tier && tier->SerializeClient(ar);
        });
    }
}
