/*
 * Holds the entries used, the invite list and the timing of the current run, and feeds them to the
 * special dungeon's windows. CallFriendInfo gathers candidate ids and sends them; the answer comes
 * back through OnSpecialDungeonInviteList, which stores the permitted ids and rebuilds the invite
 * page. SetSpecialDungeonStageInfo stamps the run with the client clock, and the HUD takes its
 * remaining time from that stamp, so it must be called before CreateIngameHud.
 */
#include "dungeon/SpecialDungeon.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "guild/Guild.h"
#include "menus/WndConvenientMenu.h"
#include "social/Friends.h"
#include "world/LoginRecordBlocks.h"
#include "world/User.h"

CSpecialDungeon* CSpecialDungeon::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CSpecialDungeon)

bool CSpecialDungeon::SerializeClient(CAr& ar) {
    // Init resets only the entry count; the invite list and the run's stage and times survive a
    // new login block.
    Init();
    if (ar.GetBytesLeft() < 1) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon: the login block is cut");
        ar.RefuseRest();
        return false;
    }
    m_nEnterCnt = ar.GetByte();
    return true;
}

int CSpecialDungeon::GetRemainTime() const {
    // Unsigned arithmetic keeps the sums from overflowing as signed ones, and the cast brings the
    // sign back. Limit 600 stamped at 1000 gives 500 at 1100 and -100 at 1700.
    const uint32_t left = static_cast<uint32_t>(m_nLimitTime) + static_cast<uint32_t>(m_tStageInfo) -
                          static_cast<uint32_t>(CLabyrinth::ClockNow());
    return static_cast<int32_t>(left);
}

void CSpecialDungeon::CallFriendInfo() {
    const int32_t now = CLabyrinth::ClockNow();
    // A stamp of 0 means no request yet. After one at 100, a call at 105 still uses the stored
    // list and one at 106 asks again.
    if (m_tCallFriendInfo + kCallFriendGap >= now && m_tCallFriendInfo != 0) {
        RebuildInvitePage();
        return;
    }
    m_tCallFriendInfo = now;
    // Keyed by user id, so a friend who is also a guild member is sent once.
    std::map<uint64_t, uint64_t> ids;
    for (const CFriends::Friend& entry : CFriends::GetInstance()->GetFriendList())
        if (entry.bOnline) ids[entry.nId] = entry.nId;
    const uint64_t self = User::GetUserId();
    if (CGuild* guild = CGuild::GetGuild())
        for (const auto& member : guild->GetMembers())
            if (member && member->m_bOnline && member->m_idUser != self) ids[member->m_idUser] = member->m_idUser;
    CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonInviteList(ids);
}

void CSpecialDungeon::OnSpecialDungeonInviteList(CAr& ar) {
    if (ar.GetBytesLeft() < 3) {
        CLogText::LogMobile(plat::core::kInfo, "special dungeon invite list: %llu bytes, 3 wanted", ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    const bool replace = ar.GetBool();
    const unsigned count = ar.GetWord();
    if (replace) {
        // The check comes before the clear, so a refused list leaves the stored one intact.
        if (!ar.CountFits(count, 8, "special dungeon invite list", "ids", true)) return;
        m_mapInviteData.clear();
        for (unsigned i = 0; i < count; ++i) {
            const uint64_t id = ar.GetUInt64();
            m_mapInviteData[id] = id;
        }
    }
    RebuildInvitePage();
}

void CSpecialDungeon::SetSpecialDungeonStageInfo(int stage, int limitSeconds) {
    m_nStage = stage;
    m_nLimitTime = limitSeconds;
    m_tStageInfo = CLabyrinth::ClockNow();
}

void CSpecialDungeon::RebuildInvitePage() {
    // The invite page hangs from the info page: with it closed the list is only stored.
    if (CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance()) info->CreateInviteInfo();
}

void CSpecialDungeon::CreateIngameHud() {
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    if (!menu) return;
    // An earlier HUD goes first, so that the menu does not carry two.
    if (CWndMainSpecialDungeonIngameHud* open = CWndMainSpecialDungeonIngameHud::GetInstance())
        CFrameLayer::DeleteSubFrame(menu, open);
    if (auto* hud = dynamic_cast<CWndMainSpecialDungeonIngameHud*>(
            CFrameLayer::CreateSubFrame("CWndMainSpecialDungeonIngameHud", menu, true)))
        hud->InitInfo(m_nStage, GetRemainTime());
}

// ---- Installed by the floor list.
void InstallSpecialDungeon() {
    SetLoginBlockReader(ELoginBlock::kSpecialDungeon, [](CAr& ar) {
        CSpecialDungeon* state = CSpecialDungeon::GetInstance();
        return state && state->SerializeClient(ar);
    });
}
