#include "dungeon/GiantDungeonMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/DestroyInstance.h"
#include "core/LogText.h"

CGiantDungeonMgr* CGiantDungeonMgr::m_pInstance = nullptr;

CGiantDungeonMgr* CGiantDungeonMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CGiantDungeonMgr;
        static bool registered = false;
        if (m_pInstance && !registered) {
            registered = true;
            AddDestroyInstance(&CGiantDungeonMgr::DestroyInstance);
        }
    }
    return m_pInstance;
}

void CGiantDungeonMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CGiantDungeonMgr::SerializeClient(CAr& ar) {
    // A short body leaves the counts as they were.
    if (ar.GetBytesLeft() < 8) {
        CLogText::LogMobile(plat::core::kInfo, "giant dungeon use counts: %llu bytes, 8 needed: dropped",
                            ar.GetBytesLeft());
        return;
    }
    int counts[4];
    for (int& count : counts) count = ar.GetWord();
    for (int i = 0; i < 4; ++i) m_nUseCount[i] = counts[i];
}
