// The battlefield message handlers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them, with the player in a battlefield zone and a tower of id 0x701
// registered (so side changes, handling changes and capture bars reach it). The first byte's upper
// seven bits pick the code (modulo the list's size) and their quotient by the list's size a screen of
// kScreens; the byte, when odd, addresses the tower. The rest is the body, read twice: by the handler,
// then as a frame through the game connection's receive path (walked with the receive key, but for the
// two codes that travel plain), starting from what the first read left: a bar shown, ranking rows
// kept; then the windows update one frame. The battlefield's windows stand open as in a battle and in
// the lobby (the in-war HUD, the live top six, the macro bar, the lobby), so that the messages reach
// them; the screen picks the lobby's page, a capture bar already over the tower, and the result window
// and the entry countdown already open. The ranking lists and the result hold no more rows than the
// bytes could carry, and the tower keeps at most one bar.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "controls/ProgressBar.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BattleFieldWindows.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleField.h"
#include "pvp/WndBattleFieldChat.h"
#include "pvp/WndBattleFieldInfo.h"
#include "pvp/WndBattleFieldRanking.h"
#include "social/ChatManager.h"
#include "support/BattleFieldLayouts.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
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
constexpr unsigned kResultRowBytes = 1 + 5 * 4 + 2 + 8 + 2 * 4; // its two texts empty

using fuzzsupport::Check;

std::unique_ptr<umbtest::WindowStage> stage;

plat::host::Host& Once() {
    static umbtest::TempDir dir;
    static plat::host::Host host;
    static bool once = [] {
        plat::core::Clock::useStepped();
        if (!host.launch(nullptr, {dir.path(), "", ""})) __builtin_trap();
        stage = std::make_unique<umbtest::WindowStage>(host, dir.path(), umbtest::BattleFieldLayouts(),
                                                       umbtest::BattleFieldStageFiles());
        SetResourcePath(dir.path().c_str());
        return true;
    }();
    (void)once;
    return host;
}

// What stands on the screen before the message comes.
struct Screen {
    int lobbyTab;
    bool bar;    // a capture bar over the tower
    bool popups; // the result window and the entry countdown
};
constexpr Screen kScreens[] = {
    {CWndBattleField::kTabInfo, false, false}, {CWndBattleField::kTabRanking, false, false},
    {CWndBattleField::kTabShop, false, false}, {CWndBattleField::kTabInfo, true, false},
    {CWndBattleField::kTabInfo, false, true},  {CWndBattleField::kTabRanking, true, true},
    {CWndBattleField::kTabShop, true, true},
};

const Screen& PickScreen(uint8_t first) {
    return kScreens[(first >> 1) / std::size(kCodes) % std::size(kScreens)];
}

// The windows that stand open through a battle, opened once and left to finish their opening.
void OpenStandingWindows(umbtest::WindowStage& stage) {
    CRootLayer* root = CRootLayer::GetInstance();
    bool opened = false;
    for (const char* name :
         {"CWndBattleField", "CWndBattleFieldInfo", "CWndBattleFieldRanking", "CWndBattleFieldChatMacro"})
        if (!root->FindFrame(name)) opened = root->OpenUIFrame(name, 0, false, false) != nullptr || opened;
    if (opened) stage.Settle();
    Check(CWndBattleFieldInfo::GetInstance() && CWndBattleFieldRanking::GetInstance(),
          "the battlefield's windows did not open");
}

void OpenPopups(const Screen& screen) {
    if (!screen.popups) return;
    CRootLayer* root = CRootLayer::GetInstance();
    root->OpenUIFrame("CWndBattleFieldResult", 0, true, true);
    root->OpenUIFrame("CWndBattleFieldGameJoinPopUp", 0, true, true);
    Check(CWndBattleFieldResult::GetInstance() && CWndBattleFieldGameJoinPopUp::GetInstance(),
          "the result window or the entry countdown did not open");
    CWndBattleFieldGameJoinPopUp::GetInstance()->SetJoinCountDown(9);
}

// Shows the lobby's page the screen asks for, by a tap on its tab as the player switches pages.
void ShowLobbyPage(plat::host::Host& host, int tab) {
    CWndBattleField* lobby = CWndBattleField::GetInstance();
    Check(lobby != nullptr, "the battlefield lobby did not open");
    const auto shown = [tab] {
        return tab == CWndBattleField::kTabInfo      ? CTabBattleFieldInfo::GetInstance() != nullptr
               : tab == CWndBattleField::kTabRanking ? CTabBattleFieldRanking::GetInstance() != nullptr
                                                     : CTabBattleFieldShop::GetInstance() != nullptr;
    };
    if (shown()) return;
    stage->Tap(lobby->GetControlAt(static_cast<unsigned>(tab)));
    host.frame(1.0f / 30);
    Check(shown(), "the lobby's tab did not show its page");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The handlers first: the windows' folder is then the resource root.
    fuzzsupport::RegisterOnce<CNetMsgBattleField>();
    plat::host::Host& host = Once();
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
    const Screen& screen = PickScreen(data[0]);
    OpenStandingWindows(*stage);
    const std::set<std::string> openBefore = fuzzsupport::OpenWindowNames();
    // The page first: the popups, modal, would take the tap on the lobby's tab.
    ShowLobbyPage(host, screen.lobbyTab);
    OpenPopups(screen);
    if (screen.popups) host.frame(1.0f / 30); // the popups begin their opening
    if (screen.bar) {
        CPanelProgressBar* bar = CPanelProgressBar::create();
        bar->InitBattleFieldProgressBar(1);
        bar->SetProgressBar(40.0f, true, false);
        tower->SetProgressBar(bar);
    }

    const unsigned short code = fuzzsupport::PickCode(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        CNetGameBase::GetHandler(code).Call(ar, fuzzsupport::PickAddressee(data[0], nullptr, tower));
    });
    // Again as the server sends it: a frame through the game connection's receive path, its body walked
    // with the receive key unless the code travels plain.
    fuzzsupport::FedGameConnection().Receive(code, data + 1, size - 1);
    host.frame(1.0f / 30); // the windows update from what came
    Check(g_BattleFieldManager.m_vecRanking.size() * kRankingRowBytes <= size, "more ranking rows than the bytes held");
    Check(g_BattleFieldManager.m_vecRankingSub.size() * kRankingRowBytes <= size,
          "more second-list rows than the bytes held");
    Check(tower->m_nSide >= 0 && tower->m_nSide <= 255, "a side outside a byte");
    const auto& children = tower->getChildren();
    Check(std::count_if(children.begin(), children.end(),
                        [](plat::scene::Node* node) { return dynamic_cast<CPanelProgressBar*>(node) != nullptr; }) <= 1,
          "two capture bars");
    if (CPanelProgressBar* bar = tower->GetProgressBar())
        if (const CProgressBar* gauge = bar->GetGauge())
            Check(gauge->GetValue() >= 0 && gauge->GetValue() <= gauge->GetMax(), "a bar outside its time");

    if (CWndBattleFieldResult* result = CWndBattleFieldResult::GetInstance())
        Check((result->GetRedList().size() + result->GetBlueList().size()) * kResultRowBytes <= size,
              "a result of more players than the bytes held");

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
    // The next input starts from the screen this one did: the lobby's first page, no countdown, no
    // rows in the live top six, no chat lines, and none of the windows the messages opened (a
    // notice). Carried over, what this input made would be freed by the next one, and the fuzzer
    // would scan the heap for a leak after it.
    ShowLobbyPage(host, CWndBattleField::kTabInfo);
    CWndBattleFieldInfo::GetInstance()->ClearCountDown();
    std::vector<BattleFieldUser> nobody;
    CWndBattleFieldRanking::GetInstance()->SetRankWithSort(nobody);
    if (CChatGruop* chat = CChatGruop::m_pInstance) chat->ClearListAll();
    fuzzsupport::CloseWindowsOpenedSince(openBefore);
    CWorld::GetInstance()->SetActZone(nullptr);
    CObj2D::ClearActiveObj();
    player.SetZone(nullptr);
    fuzzsupport::EndTheInput();
    return 0;
}
