/*
 * Replaces the four giant-dungeon use counts together from one server message.
 */
#include "dungeon/GiantDungeonMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"

CGiantDungeonMgr* CGiantDungeonMgr::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CGiantDungeonMgr)

void CGiantDungeonMgr::SerializeClient(CAr& ar) {
    // A short body leaves the counts as they were.
    if (ar.GetBytesLeft() < 8) {
        CLogText::LogMobile(plat::core::kInfo, "giant dungeon use counts: %llu bytes, 8 needed: dropped",
                            ar.GetBytesLeft());
        return;
    }
    // Four 2-byte words are the 8 bytes checked above; they are gathered here before the old
    // counts are overwritten.
    int counts[4];
    for (int& count : counts) count = ar.GetWord();
    for (int i = 0; i < 4; ++i) m_nUseCount[i] = counts[i];
}
