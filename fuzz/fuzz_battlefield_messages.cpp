// The battlefield message handlers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them, with the player in a battlefield zone and a tower of id 0x701
// registered (so side changes, handling changes and capture bars reach it). The first byte picks the
// code (modulo the list's size) and, when odd, addresses the tower; the rest is the body, read twice:
// by the handler, then as a frame through the game connection's receive path (walked with the receive
// key, but for the two codes that travel plain), starting from what the first read left: a bar shown,
// ranking rows kept. The ranking lists hold no more rows than the bytes could carry, and the tower keeps
// at most one bar.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/PanelProgressBar.h"
#include "ui/RootLayer.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {2733, 2734, 2737, 2738, 2739, 2740, 2742, 2743, 2745, 2747,
                                     2748, 2751, 2752, 2755, 2756, 2757, 2758, 2759, 2760, 2761};
constexpr unsigned kTowerId = 0x701;
constexpr unsigned kRankingRowBytes = 6 * 4 + 2 + 8 + 4;

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgBattleField>();
    CZone2D zone;
    zone.SetZoneId(CBattleFieldManager::kZoneA);
    CUser2D player;
    player.SetUserId(0x5E1F);
    player.ApplyActiveObj();
    player.SetZone(&zone);
    CWorld::GetInstance()->SetActZone(&zone);
    auto* tower = static_cast<CBattleFieldTower*>(CFactory::CreateObj(CBattleFieldTower::kClassType));
    tower->SetId(kTowerId);
    CIdMgr::GetInstance()->Add(tower);

    const unsigned short code = fuzzsupport::PickCode(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        CNetGameBase::GetHandler(code).Call(ar, fuzzsupport::PickAddressee(data[0], nullptr, tower));
    });
    // Again as the server sends it: a frame through the game connection's receive path, its body walked
    // with the receive key unless the code travels plain.
    fuzzsupport::FedGameConnection().Receive(code, data + 1, size - 1);
    Check(g_BattleFieldManager.m_vecRanking.size() * kRankingRowBytes <= size, "more ranking rows than the bytes held");
    Check(g_BattleFieldManager.m_vecRankingSub.size() * kRankingRowBytes <= size, "more second-list rows than the bytes held");
    Check(tower->m_nSide >= 0 && tower->m_nSide <= 255, "a side outside a byte");
    const auto& children = tower->getChildren();
    Check(std::count_if(children.begin(), children.end(),
                        [](plat::scene::Node* node) { return dynamic_cast<CPanelProgressBar*>(node) != nullptr; }) <= 1,
          "two capture bars");
    if (CPanelProgressBar* bar = tower->GetProgressBar())
        Check(bar->GetProgress() >= 0 && bar->GetProgress() <= 100, "a bar outside 0..100");

    CIdMgr::GetInstance()->RemoveKey(kTowerId);
    tower->release();
    Check(g_BattleFieldManager.GetTower() == nullptr, "the battlefield keeps a tower gone");
    if (CRootLayer* root = CRootLayer::GetInstance()) {
        root->DeleteFrame("CWndBattleFieldResult");
        root->DeleteFrame("CWndBattleFieldGameJoinPopUp");
        root->DeleteFrame("CWndBattleFieldNotice");
    }
    plat::core::PoolManager::drain();
    g_BattleFieldManager.ResetState();
    CBattleFieldNoticeManager::DestroyInstance();
    CWorld::GetInstance()->SetActZone(nullptr);
    CObj2D::ClearActiveObj();
    player.SetZone(nullptr);
    return 0;
}
