#include "pvp/AgitWarManager.h"

#include <new>

#include "core/DestroyInstance.h"
#include "core/Ar.h"
#include "guild/Guild.h"
#include "world/LoginRecordBlocks.h"

CAgitWarManager* CAgitWarManager::m_pInstance = nullptr;

namespace {

// The least bytes of a holding guild: its name empty (a u16 length).
constexpr unsigned kWinGuildBytes = 4 + 8 + 4 + 2;

} // namespace

void CAgitWinGuild::SerializeClient(CAr& ar) {
    nValueA = ar.GetInt();
    idGuild = ar.GetId64();
    nValueB = ar.GetInt();
    strName = ar.GetString();
}

CAgitWarManager* CAgitWarManager::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CAgitWarManager;
        if (m_pInstance) AddDestroyInstance(&CAgitWarManager::DestroyInstance);
    }
    return m_pInstance;
}

void CAgitWarManager::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

bool CAgitWarManager::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return true;
    m_nStatus = ar.GetByte();
    const bool read = SerializeAgitWinGuild(ar);
    OnUpdateStatus();
    return read;
}

bool CAgitWarManager::SerializeAgitWinGuild(CAr& ar) {
    m_vecWinGuild.clear();
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kWinGuildBytes, "territory war", "holding guilds", true)) return false;
    for (unsigned i = 0; i < count; ++i) {
        CAgitWinGuild guild;
        guild.SerializeClient(ar);
        m_vecWinGuild.push_back(guild);
    }
    return true;
}

void CAgitWarManager::SetStatus(int status) {
    m_nStatus = status;
    if (status != kStatusStart) SetPossibleEnterAgitWar(false);
}

void CAgitWarManager::SetPossibleEnterAgitWar(bool possible) {
    m_bPossibleEnter = possible;
    OnUpdateStatus();
}

// The territory war reads its block of the player's login record, and hears from the guild's whether
// the guild may enter the running war.
namespace {
struct CAgitWarGuildHook {
    CAgitWarGuildHook() {
        SetAgitWarEnterHook([](bool possible) {
            if (CAgitWarManager* agit = CAgitWarManager::GetInstance()) agit->SetPossibleEnterAgitWar(possible);
        });
    }
} g_agitWarGuildHook;
struct CAgitWarLoginBlock {
    CAgitWarLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kTerritoryWar, [](CAr& ar) {
            CAgitWarManager* agit = CAgitWarManager::GetInstance();
            return agit && agit->SerializeClient(ar);
        });
    }
} g_agitWarLoginBlock;
} // namespace
