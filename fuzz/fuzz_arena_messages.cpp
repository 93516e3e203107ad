// The arena's message handlers, its login block and the ranking body's reader over arbitrary bytes, read
// through an armed archive as the game connection's dispatch reads them, addressed to the player (or, when
// the first byte is odd, to nothing). The first byte picks the code (modulo the list's size; the last two
// entries are the login block and the ranking reader); the rest is the body. Both records must stay (the
// own one exists from the start) and their strings come from the input; a ranking keeps no more rows
// than the input holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"
#include "pvp/WndBattleRanking.h"
#include "ui/RootLayer.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

namespace {

// 1: the login block; 2: the ranking body as its window reads it.
constexpr unsigned short kCodes[] = {2600, 2601, 2608, 2609, 2610, 2612, 2614, 2616, 2617, 2618, 1, 2};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgBattleMatch>();
    CUser2D player;
    player.ApplyActiveObj();
    const unsigned short code = fuzzsupport::PickCode(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        if (code == 1) {
            ReadLoginBlock(ELoginBlock::kBattleMatchWindow, ar);
        } else if (code == 2) {
            int race = 0;
            std::vector<BattleRankRow> rows;
            const bool read = ReadBattleRankList(ar, race, rows);
            Check(read || rows.empty(), "a refused ranking kept rows");
            Check(rows.size() * CWndBattle03RankingInfo::kRowBytes <= size, "more ranking rows than the input holds");
            Check(race >= 0 && race <= 255 && rows.size() <= 255, "a ranking header out of its byte");
        } else
            CNetGameBase::GetHandler(code).Call(ar, fuzzsupport::PickAddressee(data[0], &player, nullptr));
    });
    const BattleUserInfo* mine = g_BattleMatchMgr.GetMyBattleMatchInfo();
    const BattleUserInfo* other = g_BattleMatchMgr.GetOtherBattleMatchInfo();
    Check(mine && other, "an arena record lost");
    Check(mine->m_strName.size() + mine->m_strExtra.size() <= size, "own record's texts longer than the input");
    Check(other->m_strName.size() + other->m_strExtra.size() <= size, "opponent's texts longer than the input");
    Check(g_BattleMatchMgr.GetRemainCount() >= 0, "entries left below 0");

    if (CRootLayer* root = CRootLayer::GetInstance()) {
        root->DeleteFrame("CWndBattleResultWin");
        root->DeleteFrame("CWndBattleResultLose");
        root->DeleteFrame("CWndBattle03Ranking");
    }
    plat::core::PoolManager::drain();
    g_BattleMatchMgr.ResetState();
    CObj2D::ClearActiveObj();
    fuzzsupport::EndTheInput();
    return 0;
}
