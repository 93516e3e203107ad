// The five-battle message handlers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them (the ranking page, 3249, as the open page reads it). The first byte
// picks the code (modulo the list's size); the rest is the body. The party and the matched game hold no
// more players than the bytes could carry (nor the matched game more than its ten places), a loading
// matched game always has the matching state 3, and the page lists no more rows than the input holds.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "controls/ListControl.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/WndFiveBattleRanking.h"
#include "ui/RootLayer.h"

namespace {

constexpr unsigned short kCodes[] = {3248, 3249, 3251, 3252, 3254, 3255, 3256, 3257};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool once = [] {
        CNetMsgFiveBattleMatch::GetInstance()->AddMessage();
        return true;
    }();
    (void)once;
    const unsigned short code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    // Two reads of the same body: the second starts from what the first left (a member change adds).
    for (int pass = 0; pass < 2; ++pass) {
        CArException guard("fuzz");
        CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
        ar.SetException(&guard);
        try {
            if (code == 3249) {
                // A page of its own, not built: the rows are read and kept nowhere. It goes also when the
                // read throws.
                struct Page {
                    CWndFiveBattleRankingInfo* window =
                        static_cast<CWndFiveBattleRankingInfo*>(CWndFiveBattleRankingInfo::CreateObject());
                    ~Page() {
                        CWndFiveBattleRankingInfo::ClearInstance();
                        window->release();
                    }
                } page;
                page.window->InitInfo(ar);
            } else {
                CNetGameBase::GetHandler(code).Call(ar, nullptr);
            }
        } catch (CArException*) {}
    }
    const CFiveBattleMatchMgr& mgr = g_FiveBattleMatchMgr;
    Check(mgr.GetSameRaceMatchInfo().size() * CFiveBattleMatchMgr::kUserBytes <= 2 * size,
          "more members than the bytes held");
    Check(mgr.GetAllUserMatchInfo().size() * CFiveBattleMatchMgr::kUserBytes <= size,
          "more players than the bytes held");
    Check(mgr.GetAllUserMatchInfo().size() <= CFiveBattleMatchMgr::kMaxMatchUsers, "more players than the places");
    Check(mgr.GetText().size() <= size, "a party text longer than the input");
    Check(!mgr.IsBattleLoading() || mgr.GetMatchingState() == 3, "a matched game without the matching state");

    if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndAlert");
    plat::core::PoolManager::drain();
    g_FiveBattleMatchMgr.ResetState();
    return 0;
}
